#include "game/core/save/schema.hpp"

#include <array>
#include <string>

#include "nrbf/collections.hpp"
#include "nrbf/schema.hpp"

namespace brindlewick {

namespace {

using nrbf::MemberSchema;
using nrbf::MemberType;

constexpr std::string_view kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::string Game(std::string_view cls) { return "Brindlewick." + std::string(cls); }

MemberSchema M(std::string name, MemberType type) { return MemberSchema{std::move(name), std::move(type), false}; }
MemberSchema I32(std::string name) { return M(std::move(name), MemberType::Int32()); }
MemberSchema Bool(std::string name) { return M(std::move(name), MemberType::Boolean()); }
MemberSchema F32(std::string name) { return M(std::move(name), MemberType::Single()); }
MemberSchema Time(std::string name) { return M(std::move(name), MemberType::DateTime()); }
MemberSchema Str(std::string name) { return M(std::move(name), MemberType::String()); }
MemberSchema Cls(std::string name, std::string_view cls) { return M(std::move(name), MemberType::Class(Game(cls))); }

nrbf::Schema BuildSchema() {
    nrbf::Schema s{std::string(kLibrary)};
    s.AddEnum(Game("Notations"));
    s.AddEnum(Game("WarehouseManager+AnimalCategory"));

    s.AddClass(Game("CurrencyUnit"), {F32("Value"), Cls("Notation", "Notations")});
    s.AddClass(Game("CurrencyModel"), {Cls("CurrentAmount", "CurrencyUnit"), I32("CurrentCash")});

    s.AddClass(Game("RoomState"), {Bool("isRoomUnlocked"), Cls("RoomPrice", "CurrencyUnit")});
    nrbf::AddList(s, Game("RoomState"));
    s.AddClass(Game("GameStateModel"),
               {I32("currentRoomNo"), I32("UnlockedRooms"), Bool("isTutorialCompleted"),
                M("TutorialsDone", MemberType::PrimitiveArrayOf(nrbf::PrimitiveType::Boolean)),
                Time("CloseDateTime"),
                M("RoomStates", MemberType::SystemClass(nrbf::ListTypeName(s, Game("RoomState"))))});

    nrbf::AddStringDictionary(s, Game("CurrencyUnit"));

    s.AddClass(Game("DeliveryModel"),
               {I32("currentLevel"), I32("TruckReturnTime"), Bool("isArrived"), Bool("isUpgrading"),
                Bool("indicationEnabled"), Time("UpgradeEndTime"), I32("ReturnRemainingTime")});
    s.AddClass(Game("FoodModel"),
               {I32("currentLevel"), Bool("isUpgrading"), Time("UpgradeEndTime"), F32("currentFood")});
    s.AddClass(Game("ManagerModel"), {I32("currentLevel"), I32("fieldsUnlocked"), Bool("isVetLocked"),
                                      Bool("isUpgrading"), Time("UpgradeEndTime")});
    s.AddClass(Game("VetModel"), {I32("currentLevel"), Bool("isUpgrading"), Time("UpgradeEndTime")});
    s.AddClass(Game("FieldModel"), {I32("currentLevel"), Bool("indicationEnabled")});
    s.AddClass(Game("FeederModel"), {I32("currentLevel")});
    s.AddClass(Game("PickerModel"), {I32("currentLevel")});
    for (std::string_view powerup : {"BellModel", "DoublerModel"})
        s.AddClass(Game(powerup),
                   {F32("MaxTime"), F32("totalTime"), F32("timeElapsed"), Bool("isEnabled"), Time("time")});

    s.AddClass(Game("WarehouseAnimalsModel"),
               {Str("animalName"), I32("initCapacity"), I32("count"), Bool("isLocked"),
                Cls("category", "WarehouseManager+AnimalCategory")});
    nrbf::AddList(s, Game("WarehouseAnimalsModel"));
    s.AddClass(Game("WarehouseModel"),
               {M("animalStock", MemberType::SystemClass(nrbf::ListTypeName(s, Game("WarehouseAnimalsModel"))))});

    s.AddClass("StoreModel", {Time("freeCoinsTime"), Time("freeChestTime"), Time("closeTime"),
                              Bool("isCoinAvailable"), Bool("isChestAvailable")});

    s.AddClass(Game("AchievementSaveModel"), {Str("name"), I32("recursionsDone"), I32("countsTodo"),
                                              I32("countsDone"), Bool("rewardClaimed"), I32("claimAmount")});
    nrbf::AddList(s, Game("AchievementSaveModel"));

    s.AddClass(Game("RewardSaveModel"), {I32("claimedRewardsCount"), Time("lastClaimed")});
    return s;
}

struct TypeNames {
    SaveRecordType type;
    std::string_view name;
    std::string root;
};

const std::array<TypeNames, 16>& Names() {
    static const std::array<TypeNames, 16> names = [] {
        const nrbf::Schema& s = SaveSchema();
        return std::array<TypeNames, 16>{{
            {SaveRecordType::CurrencyModel, "CurrencyModel", Game("CurrencyModel")},
            {SaveRecordType::GameStateModel, "GameStateModel", Game("GameStateModel")},
            {SaveRecordType::OfflineEarning, "OfflineEarning",
             nrbf::StringDictionaryTypeName(s, Game("CurrencyUnit"))},
            {SaveRecordType::DeliveryModel, "DeliveryModel", Game("DeliveryModel")},
            {SaveRecordType::FoodModel, "FoodModel", Game("FoodModel")},
            {SaveRecordType::ManagerModel, "ManagerModel", Game("ManagerModel")},
            {SaveRecordType::VetModel, "VetModel", Game("VetModel")},
            {SaveRecordType::FieldModel, "FieldModel", Game("FieldModel")},
            {SaveRecordType::FeederModel, "FeederModel", Game("FeederModel")},
            {SaveRecordType::PickerModel, "PickerModel", Game("PickerModel")},
            {SaveRecordType::BellModel, "BellModel", Game("BellModel")},
            {SaveRecordType::DoublerModel, "DoublerModel", Game("DoublerModel")},
            {SaveRecordType::WarehouseModel, "WarehouseModel", Game("WarehouseModel")},
            {SaveRecordType::StoreModel, "StoreModel", "StoreModel"},
            {SaveRecordType::AchievementList, "AchievementList", nrbf::ListTypeName(s, Game("AchievementSaveModel"))},
            {SaveRecordType::RewardSaveModel, "RewardSaveModel", Game("RewardSaveModel")},
        }};
    }();
    return names;
}

}  // namespace

const nrbf::Schema& SaveSchema() {
    static const nrbf::Schema schema = BuildSchema();
    return schema;
}

std::string_view RootClassName(SaveRecordType type) {
    for (const auto& n : Names())
        if (n.type == type) return n.root;
    return {};
}

std::optional<SaveRecordType> RecordTypeOfRootClass(std::string_view className) {
    // Other versions of our library inside a generic name still name the same root.
    if (const nrbf::ClassSchema* c = SaveSchema().Resolve(className)) className = c->name;
    for (const auto& n : Names())
        if (n.root == className) return n.type;
    return std::nullopt;
}

std::string_view RecordTypeName(SaveRecordType type) {
    for (const auto& n : Names())
        if (n.type == type) return n.name;
    return {};
}

std::optional<SaveRecordType> RecordTypeFromName(std::string_view name) {
    for (const auto& n : Names())
        if (n.name == name) return n.type;
    return std::nullopt;
}

}  // namespace brindlewick
