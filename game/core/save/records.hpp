#pragma once
// The records the game keeps in its save files, each written once: the struct, fields in stored
// order, and right after it its SaveClass, the stored class name and the members. The encoder,
// the decoder, the schema and any other walker (dumps, the save tool) visit the same SaveClass,
// so nothing else describes a record. SaveRecords, at the end, lists the records that are files
// of their own; the record names and the codec's dispatch come from that list.
//
// SaveClass<T>::Members(v, m) calls, for each member of m in stored order, one of
//   v.Int32(name, x)  v.Boolean(name, x)  v.Single(name, x)  v.DateTime(name, x)
//   v.String(name, NetString&)  v.Enum(name, enumClassName, x)
//   v.Object(name, Obj<T>&)  v.BoolArray(name, Obj<std::vector<bool>>&)
//   v.List(name, Obj<NetList<Obj<T>>>&)
// with m const or not, as the visitor needs. Objects and Lists name their element class
// through SaveClass<Element>::kClass. Class-typed members are shared, nullable references
// (Obj) because the files record nulls and shared instances; see net_types.hpp.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/platform/clock.hpp"
#include "game/core/currency_unit.hpp"
#include "game/core/save/net_types.hpp"

namespace brindlewick {

using DateTime = engine::DateTime;

template <class T>
struct SaveClass;  // only the stored classes have one

inline constexpr std::string_view kNotationsClass = "Brindlewick.Notations";
inline constexpr std::string_view kAnimalCategoryClass = "Brindlewick.WarehouseManager+AnimalCategory";

// Stored as the warehouse's nested category enumeration.
enum class AnimalCategory : std::int32_t { All = 0, Pet = 1, Wild = 2, Farm = 3, Bird = 4, Water = 5 };

template <>
struct SaveClass<CurrencyUnit> {
    static constexpr std::string_view kClass = "Brindlewick.CurrencyUnit";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Single("Value", m.Value);
        v.Enum("Notation", kNotationsClass, m.Notation);
    }
};

struct CurrencyModel {
    Obj<CurrencyUnit> CurrentAmount;
    std::int32_t CurrentCash = 0;
};
template <>
struct SaveClass<CurrencyModel> {
    static constexpr std::string_view kClass = "Brindlewick.CurrencyModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Object("CurrentAmount", m.CurrentAmount);
        v.Int32("CurrentCash", m.CurrentCash);
    }
};

struct RoomState {
    bool isRoomUnlocked = false;
    Obj<CurrencyUnit> RoomPrice;
};
template <>
struct SaveClass<RoomState> {
    static constexpr std::string_view kClass = "Brindlewick.RoomState";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Boolean("isRoomUnlocked", m.isRoomUnlocked);
        v.Object("RoomPrice", m.RoomPrice);
    }
};

struct GameStateModel {
    std::int32_t currentRoomNo = 0;
    std::int32_t UnlockedRooms = 1;
    bool isTutorialCompleted = false;
    Obj<std::vector<bool>> TutorialsDone;
    DateTime CloseDateTime;
    Obj<NetList<Obj<RoomState>>> RoomStates;
};
template <>
struct SaveClass<GameStateModel> {
    static constexpr std::string_view kClass = "Brindlewick.GameStateModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentRoomNo", m.currentRoomNo);
        v.Int32("UnlockedRooms", m.UnlockedRooms);
        v.Boolean("isTutorialCompleted", m.isTutorialCompleted);
        v.BoolArray("TutorialsDone", m.TutorialsDone);
        v.DateTime("CloseDateTime", m.CloseDateTime);
        v.List("RoomStates", m.RoomStates);
    }
};

// Keys are animal names, values the unit's earning per second. Stored as the runtime's own
// dictionary of string to CurrencyUnit, so it has no SaveClass.
using OfflineEarningModel = NetDictionary<Obj<CurrencyUnit>>;

struct DeliveryModel {
    std::int32_t currentLevel = 0;
    std::int32_t TruckReturnTime = 0;
    bool isArrived = false;
    bool isUpgrading = false;
    bool indicationEnabled = false;
    DateTime UpgradeEndTime;
    std::int32_t ReturnRemainingTime = 0;
};
template <>
struct SaveClass<DeliveryModel> {
    static constexpr std::string_view kClass = "Brindlewick.DeliveryModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentLevel", m.currentLevel);
        v.Int32("TruckReturnTime", m.TruckReturnTime);
        v.Boolean("isArrived", m.isArrived);
        v.Boolean("isUpgrading", m.isUpgrading);
        v.Boolean("indicationEnabled", m.indicationEnabled);
        v.DateTime("UpgradeEndTime", m.UpgradeEndTime);
        v.Int32("ReturnRemainingTime", m.ReturnRemainingTime);
    }
};

struct FoodModel {
    std::int32_t currentLevel = 0;
    bool isUpgrading = false;
    DateTime UpgradeEndTime;
    float currentFood = 0;
};
template <>
struct SaveClass<FoodModel> {
    static constexpr std::string_view kClass = "Brindlewick.FoodModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentLevel", m.currentLevel);
        v.Boolean("isUpgrading", m.isUpgrading);
        v.DateTime("UpgradeEndTime", m.UpgradeEndTime);
        v.Single("currentFood", m.currentFood);
    }
};

struct ManagerModel {
    std::int32_t currentLevel = 0;
    std::int32_t fieldsUnlocked = 0;
    bool isVetLocked = false;
    bool isUpgrading = false;
    DateTime UpgradeEndTime;
};
template <>
struct SaveClass<ManagerModel> {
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

struct VetModel {
    std::int32_t currentLevel = 0;
    bool isUpgrading = false;
    DateTime UpgradeEndTime;
};
template <>
struct SaveClass<VetModel> {
    static constexpr std::string_view kClass = "Brindlewick.VetModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentLevel", m.currentLevel);
        v.Boolean("isUpgrading", m.isUpgrading);
        v.DateTime("UpgradeEndTime", m.UpgradeEndTime);
    }
};

struct FieldModel {
    std::int32_t currentLevel = 0;
    bool indicationEnabled = false;
};
template <>
struct SaveClass<FieldModel> {
    static constexpr std::string_view kClass = "Brindlewick.FieldModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentLevel", m.currentLevel);
        v.Boolean("indicationEnabled", m.indicationEnabled);
    }
};

struct FeederModel {
    std::int32_t currentLevel = 0;
};
template <>
struct SaveClass<FeederModel> {
    static constexpr std::string_view kClass = "Brindlewick.FeederModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentLevel", m.currentLevel);
    }
};

struct PickerModel {
    std::int32_t currentLevel = 0;
};
template <>
struct SaveClass<PickerModel> {
    static constexpr std::string_view kClass = "Brindlewick.PickerModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("currentLevel", m.currentLevel);
    }
};

// The bell and the doubler store the same shape under two class names.
struct PowerupModel {
    float MaxTime = 0;
    float totalTime = 0;
    float timeElapsed = 0;
    bool isEnabled = false;
    DateTime time;
};
struct BellModel : PowerupModel {};
struct DoublerModel : PowerupModel {};
struct PowerupMembers {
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
struct SaveClass<BellModel> : PowerupMembers {
    static constexpr std::string_view kClass = "Brindlewick.BellModel";
};
template <>
struct SaveClass<DoublerModel> : PowerupMembers {
    static constexpr std::string_view kClass = "Brindlewick.DoublerModel";
};

struct WarehouseAnimalsModel {
    NetString animalName;
    std::int32_t initCapacity = 0;
    std::int32_t count = 0;
    bool isLocked = false;
    AnimalCategory category = AnimalCategory::All;
};
template <>
struct SaveClass<WarehouseAnimalsModel> {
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

struct WarehouseModel {
    Obj<NetList<Obj<WarehouseAnimalsModel>>> animalStock;
};
template <>
struct SaveClass<WarehouseModel> {
    static constexpr std::string_view kClass = "Brindlewick.WarehouseModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.List("animalStock", m.animalStock);
    }
};

struct StoreModel {
    DateTime freeCoinsTime;
    DateTime freeChestTime;
    DateTime closeTime;
    bool isCoinAvailable = false;
    bool isChestAvailable = false;
};
template <>
struct SaveClass<StoreModel> {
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

struct AchievementSaveModel {
    NetString name;
    std::int32_t recursionsDone = 0;
    std::int32_t countsTodo = 0;
    std::int32_t countsDone = 0;
    bool rewardClaimed = false;
    std::int32_t claimAmount = 0;
};
template <>
struct SaveClass<AchievementSaveModel> {
    static constexpr std::string_view kClass = "Brindlewick.AchievementSaveModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.String("name", m.name);
        v.Int32("recursionsDone", m.recursionsDone);
        v.Int32("countsTodo", m.countsTodo);
        v.Int32("countsDone", m.countsDone);
        v.Boolean("rewardClaimed", m.rewardClaimed);
        v.Int32("claimAmount", m.claimAmount);
    }
};

// The file's root is the runtime's list itself.
using AchievementSaveList = NetList<Obj<AchievementSaveModel>>;

struct RewardSaveModel {
    std::int32_t claimedRewardsCount = 0;
    DateTime lastClaimed;
};
template <>
struct SaveClass<RewardSaveModel> {
    static constexpr std::string_view kClass = "Brindlewick.RewardSaveModel";
    template <class V, class M>
    static void Members(V& v, M& m) {
        v.Int32("claimedRewardsCount", m.claimedRewardsCount);
        v.DateTime("lastClaimed", m.lastClaimed);
    }
};

// ---------------------------------------------------------------------------------------------
// The records a save file may hold at its root: the only list of them. A root is a class with
// a SaveClass, a NetList<Obj<E>> or a NetDictionary<Obj<V>> of such classes.
template <class... T>
struct SaveRecordList {
    static constexpr std::size_t kSize = sizeof...(T);
};
using SaveRecords = SaveRecordList<CurrencyModel, GameStateModel, OfflineEarningModel, DeliveryModel, FoodModel,
                                   ManagerModel, VetModel, FieldModel, FeederModel, PickerModel, BellModel,
                                   DoublerModel, WarehouseModel, StoreModel, AchievementSaveList, RewardSaveModel>;

// The short name a record goes by in the save tool and the logs: its class name without the
// namespace ("GameStateModel", "StoreModel"). The roots that are collections are named here.
template <class T>
inline constexpr std::string_view kSaveRecordName = [] {
    constexpr std::string_view kFullName = SaveClass<T>::kClass;
    return kFullName.substr(kFullName.rfind('.') + 1);  // rfind gives npos, and npos + 1 is 0, without a dot
}();
template <>
inline constexpr std::string_view kSaveRecordName<OfflineEarningModel> = "OfflineEarning";
template <>
inline constexpr std::string_view kSaveRecordName<AchievementSaveList> = "AchievementList";

}  // namespace brindlewick
