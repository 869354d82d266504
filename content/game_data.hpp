#pragma once
// The game's balance and layout data, read once at start from a data folder:
//   animals.json  the 25 animal kinds in room order (warehouse list, base prices, grow times)
//   rooms.json    per-room unit parameters, the tutorial room and the per-component limits
//   wallet.json   the wallet of a new game
//   map.json      the five map areas and the loading images
//   remote.json   the remote switches' addresses, the build number, the video networks'
//                 identifiers and the sponsor break's length
//   daily.json    the daily reward list and its icons
//   achievements.json  the achievement definitions, every fixed key among them
//   store.json    the store's coin offers, chest prices and contents, and free rewards
// LoadGameContent either returns a complete, validated GameContent or one error line naming
// the file and the field ("data/rooms.json: rooms[3].FeildInitGrowTime[2]: must be > 0, got 0");
// nothing is ever half-loaded. The files are never written by the game.
// Amounts are kept as plain {value, notation} so this header needs no game type.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.hpp"
#include "game/rewards/store_offers.hpp"  // plain values only

namespace content {

inline constexpr int kKindCount = 25;
inline constexpr int kRoomCount = 25;
inline constexpr int kFieldsPerRoom = 5;
inline constexpr int kAreaCount = 5;
inline constexpr int kRoomsPerArea = 5;
inline constexpr int kNotationCount = 35;

// The kinds in their fixed order; room i manages kind i.
extern const std::array<std::string_view, kKindCount> kKindNames;
// Notation names, index = notation value ("s", "K", ..., "fQ").
extern const std::array<std::string_view, kNotationCount> kNotationNames;

// -1 when the name is not a notation.
int NotationIndex(std::string_view name);

struct Amount {
    float value = 0.0f;
    int notation = 0;  // 0 ("s") to 34 ("fQ")
};

// Same numbering as the warehouse's category tabs; All is never a kind's category.
enum class AnimalCategory { All = 0, Pet = 1, Wild = 2, Farm = 3, Bird = 4, Water = 5 };

struct AnimalKind {
    std::string animalName;
    AnimalCategory category = AnimalCategory::Pet;
    int initCapacity = 0;  // stock capacity while the unit's manager is at level 1
    int count = 0;         // stock of a new game
    bool isLocked = true;  // until the unit's manager is unlocked
    Amount initPrice;      // one animal costs a tenth of it
    int growTime = 0;      // seconds, > 0
};

struct DeliveryModelInit {
    int currentLevel = 1;
    int TruckReturnTime = 0;      // seconds away once full, > 0
    bool isArrived = true;
    int ReturnRemainingTime = 0;  // 0..TruckReturnTime
};

struct FoodModelInit {
    int currentLevel = 1;
    float currentFood = 0.0f;
};

struct RoomParams {
    std::string animalManaging;
    bool isTutorialUnit = false;
    bool isRoomUnlocked = false;
    Amount RoomPrice;

    Amount AnimalSellAmount{150.0f, 0};
    Amount ManagerInitLevelUpgradeAmount;
    int ManagerInitialUnlockTime = 15;  // wall-clock minutes an upgrade takes, per level
    Amount VetunlockAmount;
    Amount VetInitLevelUpgradeAmount;
    int VetInitialUnlockTime = 15;  // wall-clock minutes per level
    float vetInitDeathRate = 0.0f;  // percent

    DeliveryModelInit InitialDeliveryModel;
    Amount DeliveryInitLevelUpgradeAmount;
    int DeliveryInitialUnlockTime = 15;  // wall-clock minutes per level
    int DeliveryInitialCapacity = 2;

    FoodModelInit InitialFoodModel;
    float InitialFood = 1.0f;  // feed per second per food level
    Amount FoodInitLevelUpgradeAmount;
    int FoodInitialUnlockTime = 15;  // wall-clock minutes per level
    int FoodInitialStorage = 2;

    std::array<Amount, kFieldsPerRoom> FeildUnlockAmount{};
    std::array<Amount, kFieldsPerRoom> FeildInitLevelUpgradeAmount{};
    std::array<float, kFieldsPerRoom> FeildInitGrowTime{};  // seconds at field levels 1 to 4

    int PickerInitBasketSize = 1;
    int FeederInitBasketSize = 1;
    float feederInitMoveSpeed = 1.0f;  // before the worker's own x2.7
    float pickerInitMoveSpeed = 1.0f;
};

// Per-component limits shared by every unit.
struct UnitLimits {
    int fieldMaxLevels = 20;
    int maxAnimalsInPlate = 5;
    int foodMaxLevels = 50;
    int MaxFeeders = 5;
    int deliveryMaxLevels = 50;
    int maxPicker = 5;
    int managerMaxLevels = 12;
    int vetMaxLevels = 10;
    int vetUnlockLevel = 3;
};

struct StartingWallet {
    Amount CurrentAmount;
    int CurrentCash = 0;
};

struct MapArea {
    std::string name;
    AnimalCategory category = AnimalCategory::Pet;
    int firstRoom = 0;
    int roomCount = kRoomsPerArea;
    std::array<float, 3> position{};  // local position of the map content for this area
};

// The video gateway's and the tutorial switch's settings. Addresses are empty or allowed by
// engine::CheckRemoteAddress (https anywhere, http to this machine, file: inside the content
// folder); identifiers are letters, digits and "-_/:.".
struct AdsSettings {
    std::string AdsEnabledlink;
    std::string RewardedLink;  // an address, or the ad unit itself when AdsEnabledlink is empty
    std::string AdsProritiesLink;
    std::vector<int> AdsProrities;  // network numbers 1-5
    std::string androidRewarded;
    std::string androidAppID;
    std::string iosAppID;
    std::string placementID;
    std::string placementGameID;
    std::string zoneAppID;
    std::string zoneID;
    std::string testDeviceID;  // may be empty
};

struct RemoteSettings {
    int buildNo = 0;
    double sponsorBreakSeconds = 15.0;
    AdsSettings ads;
    std::string tutorialsLink;  // the tutorial switch's address
    std::string rateUsURL;      // the store page rate-us opens: empty or https://
};

// One day of the daily list: a kind by its name (cash "Currency1"-"Currency3" or a chest
// "SilverChest", "GoldChest", "PlatiniumChest", "DiamondChest") and its amount.
struct DailyReward {
    std::string reward;
    int rewardAmount = 0;
};

struct DailyRewards {
    bool loopRewards = true;
    std::vector<DailyReward> rewards;
    std::vector<std::string> rewardIcons;  // picture names, one per kind, named as the kind
};

struct AchievementDef {
    std::string name;
    std::string icon;
    std::string descriptionPrefix;
    std::string descriptionPostfix;
    int totalRecursions = 0;
    int initRewardAmount = 1;
    bool useValueInDescription = true;
    std::vector<int> countsToDo;  // at least two, rising, all > 0
};

struct Achievements {
    bool resetCountsOnCompletion = false;
    std::vector<AchievementDef> achievements;
};

// The keys the game reports achievement progress under; achievements.json defines each.
extern const std::array<std::string_view, 11> kAchievementKeys;

struct GameContent {
    std::vector<AnimalKind> animals;  // kKindCount, room order
    std::vector<RoomParams> rooms;    // kRoomCount, room i manages animals[i]
    RoomParams tutorialRoom;          // the cat room of the first-time tutorial
    UnitLimits limits;
    StartingWallet startingWallet;
    std::vector<MapArea> mapAreas;          // kAreaCount, in room order
    std::vector<std::string> loadingImages;  // the first is shown after the intro
    RemoteSettings remote;
    DailyRewards daily;
    Achievements achievements;
    brindlewick::StoreOffers store;

    // The map area holding room, or nullptr for a room outside 0..kRoomCount-1.
    const MapArea* AreaOfRoom(int room) const;
};

// Reads and validates every file under dataDir.
engine::Result<GameContent> LoadGameContent(const std::filesystem::path& dataDir);

}  // namespace content
