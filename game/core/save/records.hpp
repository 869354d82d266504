#pragma once
// The records the game keeps in its save files, one plain struct per record, fields in the
// order they are stored. Class-typed members are shared, nullable references (Obj) because the
// files record nulls and shared instances; see net_types.hpp.
#include <cstdint>
#include <vector>

#include "engine/platform/clock.hpp"
#include "game/core/currency_unit.hpp"
#include "game/core/save/net_types.hpp"

namespace brindlewick {

using DateTime = engine::DateTime;

// Stored as the warehouse's nested category enumeration.
enum class AnimalCategory : std::int32_t { All = 0, Pet = 1, Wild = 2, Farm = 3, Bird = 4, Water = 5 };

struct CurrencyModel {
    Obj<CurrencyUnit> CurrentAmount;
    std::int32_t CurrentCash = 0;
};

struct RoomState {
    bool isRoomUnlocked = false;
    Obj<CurrencyUnit> RoomPrice;
};

struct GameStateModel {
    std::int32_t currentRoomNo = 0;
    std::int32_t UnlockedRooms = 1;
    bool isTutorialCompleted = false;
    Obj<std::vector<bool>> TutorialsDone;
    DateTime CloseDateTime;
    Obj<NetList<Obj<RoomState>>> RoomStates;
};

// Keys are animal names, values the unit's earning per second.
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

struct FoodModel {
    std::int32_t currentLevel = 0;
    bool isUpgrading = false;
    DateTime UpgradeEndTime;
    float currentFood = 0;
};

struct ManagerModel {
    std::int32_t currentLevel = 0;
    std::int32_t fieldsUnlocked = 0;
    bool isVetLocked = false;
    bool isUpgrading = false;
    DateTime UpgradeEndTime;
};

struct VetModel {
    std::int32_t currentLevel = 0;
    bool isUpgrading = false;
    DateTime UpgradeEndTime;
};

struct FieldModel {
    std::int32_t currentLevel = 0;
    bool indicationEnabled = false;
};

struct FeederModel {
    std::int32_t currentLevel = 0;
};

struct PickerModel {
    std::int32_t currentLevel = 0;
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

struct WarehouseAnimalsModel {
    NetString animalName;
    std::int32_t initCapacity = 0;
    std::int32_t count = 0;
    bool isLocked = false;
    AnimalCategory category = AnimalCategory::All;
};

struct WarehouseModel {
    Obj<NetList<Obj<WarehouseAnimalsModel>>> animalStock;
};

struct StoreModel {
    DateTime freeCoinsTime;
    DateTime freeChestTime;
    DateTime closeTime;
    bool isCoinAvailable = false;
    bool isChestAvailable = false;
};

struct AchievementSaveModel {
    NetString name;
    std::int32_t recursionsDone = 0;
    std::int32_t countsTodo = 0;
    std::int32_t countsDone = 0;
    bool rewardClaimed = false;
    std::int32_t claimAmount = 0;
};

using AchievementSaveList = NetList<Obj<AchievementSaveModel>>;

struct RewardSaveModel {
    std::int32_t claimedRewardsCount = 0;
    DateTime lastClaimed;
};

}  // namespace brindlewick
