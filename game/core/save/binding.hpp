/*
 * Binds each stored struct to a class name and a Members template that hands the struct's fields,
 * one call at a time, to a visitor. Nothing here reads or writes: the visitor decides what a call
 * does, and the sequence of calls becomes the sequence of members in the encoded object. For an
 * Obj or list field the visitor finds the inner description from the field's C++ type and walks
 * that in turn. The name strings are matched exactly on decoding, so they belong to the file
 * format, while the C++ field names do not.
 */
#pragma once
// The one description of each save record: its stored class name and its members in declared
// order. The encoder, the decoder and any other walker (dumps, schema checks) visit the same
// description, so reading and writing cannot drift apart.
//
// SaveRecord<T>::Members(v, m) calls, for each member of m in stored order, one of
//   v.Int32(name, x)  v.Boolean(name, x)  v.Single(name, x)  v.DateTime(name, x)
//   v.String(name, NetString&)  v.Enum(name, enumClassName, x)
//   v.Object(name, Obj<T>&)  v.BoolArray(name, Obj<std::vector<bool>>&)
//   v.List(name, Obj<NetList<Obj<T>>>&)
// with m const or not, as the visitor needs. Lists and Objects name their element class through
// SaveRecord<Element>::kClass.
#include <string_view>

#include "game/core/save/records.hpp"

namespace brindlewick {

// Enums have no SaveRecord, so their stored class names travel with the value. The decoder
// compares this name with the stored one and refuses a mismatch.
inline constexpr std::string_view kNotationsClass = "Brindlewick.Notations";
// The plus sign is how .NET type names mark a nested type, here AnimalCategory inside
// WarehouseManager; a dot would be a different name.
inline constexpr std::string_view kAnimalCategoryClass = "Brindlewick.WarehouseManager+AnimalCategory";

// Declared without a body, so using a type that has no specialization stops the build instead of
// visiting nothing.
template <class T>
struct SaveRecord;  // only the stored classes have one

template <>
struct SaveRecord<CurrencyUnit> {
    static constexpr std::string_view kClass = "Brindlewick.CurrencyUnit";
    // M is deduced as a const record when encoding and a plain one when decoding, so the same line
    // passes a value to read or a field to fill.
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Single("Value", m.Value);
        // Stored as an object of its own class holding value__, which is why it needs a class name
        // where Single does not.
        v.Enum("Notation", kNotationsClass, m.Notation);
    }
};

template <>
struct SaveRecord<CurrencyModel> {
    static constexpr std::string_view kClass = "Brindlewick.CurrencyModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        // The reference may be null, and it may be shared: two fields holding the same instance
        // become one stored object.
        v.Object("CurrentAmount", m.CurrentAmount);
        v.Int32("CurrentCash", m.CurrentCash);
    }
};

template <>
struct SaveRecord<RoomState> {
    static constexpr std::string_view kClass = "Brindlewick.RoomState";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Boolean("isRoomUnlocked", m.isRoomUnlocked);
        v.Object("RoomPrice", m.RoomPrice);
    }
};

template <>
struct SaveRecord<GameStateModel> {
    static constexpr std::string_view kClass = "Brindlewick.GameStateModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentRoomNo", m.currentRoomNo);
        v.Int32("UnlockedRooms", m.UnlockedRooms);
        v.Boolean("isTutorialCompleted", m.isTutorialCompleted);
        // The array is held by reference, so null and a zero-length array are stored as different
        // things.
        v.BoolArray("TutorialsDone", m.TutorialsDone);
        v.DateTime("CloseDateTime", m.CloseDateTime);
        // The list is an object too: besides its elements it carries a capacity and a change
        // counter, which must survive a round trip.
        v.List("RoomStates", m.RoomStates);
    }
};

template <>
struct SaveRecord<DeliveryModel> {
    static constexpr std::string_view kClass = "Brindlewick.DeliveryModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentLevel", m.currentLevel);
        v.Int32("TruckReturnTime", m.TruckReturnTime);
        v.Boolean("isArrived", m.isArrived);
        v.Boolean("isUpgrading", m.isUpgrading);
        v.Boolean("indicationEnabled", m.indicationEnabled);
        // Stays between a Boolean and an Int32 even though grouping by type would look tidier,
        // because the encoder appends members in the order of these calls.
        v.DateTime("UpgradeEndTime", m.UpgradeEndTime);
        v.Int32("ReturnRemainingTime", m.ReturnRemainingTime);
    }
};

template <>
struct SaveRecord<FoodModel> {
    static constexpr std::string_view kClass = "Brindlewick.FoodModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentLevel", m.currentLevel);
        v.Boolean("isUpgrading", m.isUpgrading);
        v.DateTime("UpgradeEndTime", m.UpgradeEndTime);
        v.Single("currentFood", m.currentFood);
    }
};

template <>
struct SaveRecord<ManagerModel> {
    static constexpr std::string_view kClass = "Brindlewick.ManagerModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentLevel", m.currentLevel);
        v.Int32("fieldsUnlocked", m.fieldsUnlocked);
        v.Boolean("isVetLocked", m.isVetLocked);
        v.Boolean("isUpgrading", m.isUpgrading);
        v.DateTime("UpgradeEndTime", m.UpgradeEndTime);
    }
};

template <>
struct SaveRecord<VetModel> {
    static constexpr std::string_view kClass = "Brindlewick.VetModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        // ManagerModel has these three members too, but with two others between the first and
        // second, so one shared list would break the stored order.
        v.Int32("currentLevel", m.currentLevel);
        v.Boolean("isUpgrading", m.isUpgrading);
        v.DateTime("UpgradeEndTime", m.UpgradeEndTime);
    }
};

template <>
struct SaveRecord<FieldModel> {
    static constexpr std::string_view kClass = "Brindlewick.FieldModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentLevel", m.currentLevel);
        v.Boolean("indicationEnabled", m.indicationEnabled);
    }
};

template <>
struct SaveRecord<FeederModel> {
    static constexpr std::string_view kClass = "Brindlewick.FeederModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentLevel", m.currentLevel);
    }
};

template <>
struct SaveRecord<PickerModel> {
    static constexpr std::string_view kClass = "Brindlewick.PickerModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        // The same single member as FeederModel; the class name alone tells the two apart when
        // decoding.
        v.Int32("currentLevel", m.currentLevel);
    }
};

// The bell and the doubler: one shape, two stored class names.
struct PowerupRecord {
    // Works for whichever record M is, provided it has these five fields. A member added here
    // changes the stored shape of both derived records.
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Single("MaxTime", m.MaxTime);
        v.Single("totalTime", m.totalTime);
        v.Single("timeElapsed", m.timeElapsed);
        v.Boolean("isEnabled", m.isEnabled);
        v.DateTime("time", m.time);
    }
};
template <>
struct SaveRecord<BellModel> : PowerupRecord {
    static constexpr std::string_view kClass = "Brindlewick.BellModel";
};
template <>
struct SaveRecord<DoublerModel> : PowerupRecord {
    static constexpr std::string_view kClass = "Brindlewick.DoublerModel";
};

template <>
struct SaveRecord<WarehouseAnimalsModel> {
    static constexpr std::string_view kClass = "Brindlewick.WarehouseAnimalsModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.String("animalName", m.animalName);
        v.Int32("initCapacity", m.initCapacity);
        v.Int32("count", m.count);
        v.Boolean("isLocked", m.isLocked);
        v.Enum("category", kAnimalCategoryClass, m.category);
    }
};

template <>
struct SaveRecord<WarehouseModel> {
    static constexpr std::string_view kClass = "Brindlewick.WarehouseModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.List("animalStock", m.animalStock);
    }
};

template <>
struct SaveRecord<StoreModel> {
    static constexpr std::string_view kClass = "StoreModel";  // the one record outside the namespace
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.DateTime("freeCoinsTime", m.freeCoinsTime);
        v.DateTime("freeChestTime", m.freeChestTime);
        v.DateTime("closeTime", m.closeTime);
        v.Boolean("isCoinAvailable", m.isCoinAvailable);
        v.Boolean("isChestAvailable", m.isChestAvailable);
    }
};

template <>
struct SaveRecord<AchievementSaveModel> {
    static constexpr std::string_view kClass = "Brindlewick.AchievementSaveModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        // Two records holding copies of one NetString share a single string node; equal text in
        // two separate instances makes two.
        v.String("name", m.name);
        v.Int32("recursionsDone", m.recursionsDone);
        v.Int32("countsTodo", m.countsTodo);
        v.Int32("countsDone", m.countsDone);
        v.Boolean("rewardClaimed", m.rewardClaimed);
        v.Int32("claimAmount", m.claimAmount);
    }
};

template <>
struct SaveRecord<RewardSaveModel> {
    static constexpr std::string_view kClass = "Brindlewick.RewardSaveModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("claimedRewardsCount", m.claimedRewardsCount);
        v.DateTime("lastClaimed", m.lastClaimed);
    }
};

// The element class of the lists the records hold (and of the achievements root list).
template <class T>
struct SaveListElement;
// Matches a NetList of Obj and yields the inner type, so NetList<Obj<AchievementSaveModel>> gives
// AchievementSaveModel. Another type falls to the undefined primary template and does not compile.
template <class E>
struct SaveListElement<NetList<Obj<E>>> {
    using type = E;
};

}  // namespace brindlewick
