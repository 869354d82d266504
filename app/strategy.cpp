#include "app/strategy.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "app/scene_tree.hpp"
#include "app/sim_recorder.hpp"
#include "engine/game_object.hpp"
#include "engine/object_path.hpp"
#include "engine/platform/random.hpp"
#include "engine/world.hpp"
#include "game/boosts/timed_upgrade.hpp"
#include "game/boosts/upgrade_of.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/formulae_manager.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/manager_controller.hpp"
#include "game/production/vet_controller.hpp"
#include "game/rewards/store_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace app {

namespace {

class Idle final : public Strategy {
public:
    std::string Next(const engine::World&) override { return ""; }
};

class RandomTaps final : public Strategy {
public:
    static constexpr std::string_view kDeveloperOverride = "Canvas/SettingsPanel/Card/Override";

    // Its own numbers, apart from the game's: a replayed script draws none.
    explicit RandomTaps(std::uint64_t seed) : random_(seed ^ 0x6d6f6e6b6579ULL) {}

    std::string Next(const engine::World& world) override {
        std::string lines;
        if (started_) {
            // Only what a finger would reach: a button under a playing video or an open dialog
            // is not clicked by a tap on it.
            std::vector<std::string> tappable = ReachableButtons(world);
            // Not the developer override: with it on every room starts from nothing on its next
            // showing (its records are not read) while the shared stock keeps its animals, a
            // state no player's build can reach.
            std::erase(tappable, std::string(kDeveloperOverride));
            if (!tappable.empty()) lines += "tap " + tappable[random_.NextBelow(tappable.size())] + "\n";
        }
        started_ = true;
        // Tenths of a second, written exactly, so the replay waits as long.
        const auto tenths = static_cast<int>(10 + random_.NextBelow(51));
        lines += "wait " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "\n";
        return lines;
    }

private:
    engine::SeededRandom random_;
    bool started_ = false;
};

// The player model of data/README.md, played by taps only. At each look (every two game
// seconds) it does the first of these that applies:
// - answers what is on screen: collects offline earnings (doubling them by video with the
//   video chance), accepts a video it asked for, waits out a playing one, claims an opened
//   chest, closes guides and upgrade notes, buys on an open unlock dialog;
// - keeps the stock: below a quarter of the room's capacity it buys the largest of Max, x10,
//   x1 it can pay;
// - unlocks the next room once the wallet holds its price (through the map and its dialog),
//   which also moves there;
// - keeps every timed role upgrading (manager, food machine, truck, then the vet once bought),
//   and once for each upgrade watches a video that shortens it, with the video chance,
//   buys the vet when the manager allows, opens the next field as soon as the manager allows,
//   then the cheapest field level; all of these together may take at most half the coins
//   taken so far;
// - every five game minutes: claims daily rewards and achievements, and the store's free coins
//   and chest once they are free.
// In the last seconds before it leaves for an absence it fills every open kind's stock, the
// newest rooms first, as far as its coins go: offline earnings pay only for animals in stock,
// and the rooms not shown use theirs up within a minute of play. In the 40 seconds before it
// starts nothing that could still be playing then (a video, the map, the rewards' screens), and
// in the five minutes before it buys no room, which would leave no coins for the stock.
class Greedy final : public Strategy {
public:
    Greedy(std::uint64_t seed, double videoChance) : random_(seed ^ 0x677265656479ULL), videoChance_(videoChance) {}

    std::string WaitingFor() const override { return waitingFor_; }
    void LeavingIn(double seconds) override { leavingIn_ = seconds; }

    std::string Next(const engine::World& world) override {
        using namespace brindlewick;
        const UnitController* unit = UnitController::instance.get();
        const ManagerController* manager = unit ? unit->managerController.get() : nullptr;
        if (!unit || !manager || !CurrencyManager::Instance) return kLook;
        const double coins = Coins();
        if (!started_) {
            started_ = true;
            lastCoins_ = coins;
        }
        lastCoins_ = coins;
        if (auto lines = Screens(world)) return *lines;
        // About to leave: nothing that takes several looks or plays a video, then the stock.
        const bool leavingSoon = leavingIn_ <= kQuietLead;
        if (!leavingSoon) {
            stockedUp_ = false;
        } else if (leavingIn_ <= kStockUpLead && !stockedUp_ &&
                   Tappable(world, "Canvas/BottomBar/Buttons/WarehouseButton")) {
            stockedUp_ = true;
            stockUpAll_ = true;
            return "tap Canvas/BottomBar/Buttons/WarehouseButton\nwait 0.5\n";
        }

        const std::string& kind = unit->animalManaging;
        const std::string room = "Canvas/RoomView/RoomContainer/Room_" + kind + "/";
        // Stock first: a room without animals earns nothing.
        if (StockLow(kind) && Affordable(AnimalPrice(kind))) {
            return "tap Canvas/BottomBar/Buttons/WarehouseButton\nwait 0.5\n";
        }
        if (!leavingSoon) {
            // A room bought just before leaving would leave no coins to stock the rooms with.
            if (leavingIn_ > kRoomLead) {
                if (auto lines = NextRoom(world)) return *lines;
            }
            if (world.time().time >= nextRewards_) {
                nextRewards_ = world.time().time + kRewardsEvery;
                rewardsStep_ = 1;
            }
        }
        if (auto lines = Rewards(world)) return *lines;  // a round begun goes to its end

        // The cheapest thing it would buy but cannot yet, for what it waits for.
        std::optional<double> blockedPrice;
        bool anyRunning = false;
        const auto consider = [&](const std::string& path, const CurrencyUnit& price) -> std::optional<std::string> {
            const double p = PlainCoins(price);
            if (Affordable(price) && UpgradeBudget() >= p && Tappable(world, room + path)) {
                upgradeSpent_ += p;
                spent_ += p;
                waitingFor_ = "";
                return "tap " + room + path + "\n" + std::string(kLook);
            }
            if (!blockedPrice || p < *blockedPrice) blockedPrice = p;
            return std::nullopt;
        };
        const struct {
            UpgradeOf role;
            const char* path;
            const char* upgrading;  // its running upgrade's look, which opens the upgrade's popup
            CurrencyUnit (*price)(int, const CurrencyUnit&);
            CurrencyUnit initial;
        } roles[] = {
            {UpgradeOf::manager, "Offices/Manager/Unlocked/ManagerBtn", "Offices/Manager/Unlocked/UpgradingBG",
             FormulaeManager::CalculateManagerLevelUpgradeAmount, unit->ManagerInitLevelUpgradeAmount},
            {UpgradeOf::food, "Machines/FoodMachine/Unlocked/FoodMachineBtn", "Machines/FoodMachine/Unlocked/Upgrading",
             FormulaeManager::CalculateFeedLevelUpgradeAmount, unit->FoodInitLevelUpgradeAmount},
            {UpgradeOf::delivery, "Machines/Truck/Unlocked/TruckBtn", "Machines/Truck/Unlocked/TruckUpgrading",
             FormulaeManager::CalculateDeliveryLevelUpgradeAmount, unit->DeliveryInitLevelUpgradeAmount},
            {UpgradeOf::vet, "Offices/Vet/Unlocked/VetBtn", "Offices/Vet/Unlocked/VetUpgrading",
             FormulaeManager::CalculateVetLevelUpgradeAmount, unit->VetInitLevelUpgradeAmount},
        };
        for (const auto& r : roles) {
            UpgradeRole* role = CurrentUnitRole(r.role);
            const std::optional<TimedUpgrade> upgrade = role ? role->GetTimedUpgrade() : std::nullopt;
            if (!upgrade || upgrade->level >= upgrade->maxLevels) continue;
            if (upgrade->isUpgrading) {
                anyRunning = true;
                // Once for each upgrade: a video to shorten it, with the video chance.
                const std::string key = kind + r.path + std::to_string(upgrade->level);
                if (key != lastVideoAsk_[static_cast<std::size_t>(r.role)]) {
                    lastVideoAsk_[static_cast<std::size_t>(r.role)] = key;
                    if (!leavingSoon && Chance() && Tappable(world, room + r.upgrading)) {
                        upgradeVideo_ = true;
                        return "tap " + room + r.upgrading + "\nwait 0.5\n";
                    }
                }
                continue;
            }
            if (auto lines = consider(r.path, r.price(upgrade->level, r.initial))) return *lines;
        }
        if (const VetController* vet = unit->vetController.get(); vet && vet->isLocked && !vet->isDisabled) {
            if (auto lines = consider("Offices/Vet/Locked/VetUnlockBtn", unit->VetunlockAmount)) return *lines;
        }
        // The next field, as soon as the manager allows it.
        bool fieldWaits = false;
        for (const auto& field : manager->fields) {
            if (!field || !field->isLocked) continue;
            const auto n = static_cast<std::size_t>(field->fieldNo - 1);
            if (field->CanFieldUnlock() && n < unit->FeildUnlockAmount.size()) {
                const std::string path = "Fields/Field" + std::to_string(field->fieldNo) + "/Locked/UnlockBtn";
                if (auto lines = consider(path, unit->FeildUnlockAmount[n])) return *lines;
            } else {
                fieldWaits = true;
            }
            break;
        }
        if (const auto cheapest = CheapestField(*unit, *manager)) {
            if (auto lines = consider(cheapest->first, cheapest->second)) return *lines;
        }
        if (blockedPrice) {
            waitingFor_ = *blockedPrice > coins ? "coins" : "the half of the coins upgrades may take";
        } else if (anyRunning) {
            waitingFor_ = "upgrade running";
        } else if (fieldWaits) {
            waitingFor_ = "the manager's level";
        } else {
            waitingFor_ = "coins for the next room";
        }
        return kLook;
    }

private:
    static constexpr const char* kLook = "wait 2\n";
    static constexpr const char* kRows = "Canvas/WarehouseScreen/Panel/Page_All/Rows/Row_";
    static constexpr double kRewardsEvery = 300.0;
    // Late enough that the rooms not shown keep most of what it buys (a kind's stock runs down
    // by one animal a second), early enough for the screen to open and the rows to be bought;
    // before that a quiet spell in which it starts no video (one plays for about ten seconds).
    static constexpr double kStockUpLead = 6.0;
    static constexpr double kQuietLead = 40.0;
    static constexpr double kRoomLead = 300.0;

    bool Chance() { return static_cast<double>(random_.NextBelow(1000)) < videoChance_ * 1000.0; }

    double UpgradeBudget() const { return 0.5 * (lastCoins_ + spent_) - upgradeSpent_; }

    // What is open on screen, answered; nullopt when nothing is.
    std::optional<std::string> Screens(const engine::World& world) {
        if (Shown(world, "Canvas/SponsorBreak/Screen")) return std::string("wait 1\n");
        if (Shown(world, "Canvas/Dialogs/WatchAdsPopup")) {
            return TapIf(world, wantVideo_ ? "Canvas/Dialogs/WatchAdsPopup/Card/WatchBtn"
                                           : "Canvas/Dialogs/WatchAdsPopup/Card/NotNowBtn");
        }
        if (Shown(world, "Canvas/Dialogs/UpgradingPopup") && upgradeVideo_) {
            upgradeVideo_ = false;
            wantVideo_ = true;
            if (Tappable(world, "Canvas/Dialogs/UpgradingPopup/Card/VideoBtn")) {
                return std::string("tap Canvas/Dialogs/UpgradingPopup/Card/VideoBtn\nwait 0.5\n");
            }
        }
        if (Shown(world, "Canvas/OfflineEarningPopup")) {
            const brindlewick::GameStateController* state = brindlewick::GameStateController::instance.get();
            if (!offlineDecided_) {
                offlineDecided_ = true;
                wantVideo_ = Chance();
                if (wantVideo_ && state && !state->isOfflineEarningDoubled) {
                    return TapIf(world, "Canvas/OfflineEarningPopup/Card/DoubleBtn");
                }
            }
            offlineDecided_ = false;
            return TapIf(world, "Canvas/OfflineEarningPopup/Card/CollectBtn");
        }
        // An opened chest covers the screen (its backdrop is a button that swallows taps) until
        // its claim button shows, a few seconds later.
        if (const engine::GameObject* chests = Find(world, "Canvas/ChestParent"); chests && chests->childCount() > 0) {
            const std::vector<std::string> claims = TappableUnder(world, "Canvas/ChestParent", "/Claim");
            if (!claims.empty()) return "tap " + claims.front() + "\n" + std::string(kLook);
            if (!TappableUnder(world, "Canvas/ChestParent", "").empty()) return std::string("wait 1\n");
        }
        if (Shown(world, "Canvas/WarehouseScreen")) return Restock(world);
        if (Shown(world, "Canvas/UnlockAnimalDialog")) {
            if (roomBought_) return TapIf(world, "Canvas/UnlockAnimalDialog/Card/NotNow");
            roomBought_ = true;
            return TapIf(world, "Canvas/UnlockAnimalDialog/Card/Unlock", "wait 2\n");
        }
        if (Shown(world, "Canvas/MapScreen")) {
            if (mapRoom_.empty()) return TapIf(world, "Canvas/MapScreen/Panel/Close");
            std::string path = std::move(mapRoom_);
            mapRoom_.clear();
            return TapIf(world, path, "wait 0.5\n");
        }
        for (const char* popup : {"Canvas/FieldUnlockGuide/Card/Ok", "Canvas/VetUnlockGuide/Card/Ok",
                                  "Canvas/Dialogs/FoodUpgradedPopup/Card/OkBtn",
                                  "Canvas/Dialogs/DeliveryUpgradedPopup/Card/OkBtn",
                                  "Canvas/Dialogs/ManagerUpgradedPopup/Card/OkBtn",
                                  "Canvas/Dialogs/VetUpgradedPopup/Card/OkBtn", "Canvas/Dialogs/PurchasePopup/Card/OkBtn",
                                  "Canvas/Dialogs/AdsNotAvailablePopup/Card/OkBtn",
                                  "Canvas/Dialogs/UpgradingPopup/Card/CloseBtn", "Canvas/Dialogs/NoCoinsPopup/Card/CloseBtn",
                                  "Canvas/Dialogs/BuyMoreCashPopup/Card/CloseBtn",
                                  "Canvas/Dialogs/PowerupPopup/Card/CloseBtn", "Canvas/RateusDialog/Card/Later",
                                  "Canvas/TutorialPopup/Card/Next"}) {
            if (Tappable(world, popup)) return "tap " + std::string(popup) + "\n" + std::string(kLook);
        }
        return std::nullopt;
    }

    // The next locked room, bought as soon as the wallet holds its price.
    std::optional<std::string> NextRoom(const engine::World& world) {
        const brindlewick::GameStateController* state = brindlewick::GameStateController::instance.get();
        const brindlewick::WarehouseManager* warehouse = brindlewick::WarehouseManager::Instance.get();
        if (!state || !warehouse || !state->gameStateModel.RoomStates) return std::nullopt;
        const auto& rooms = *state->gameStateModel.RoomStates;
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            if (!rooms[i] || rooms[i]->isRoomUnlocked) continue;
            if (!rooms[i]->RoomPrice || !Affordable(*rooms[i]->RoomPrice) || i >= warehouse->animalsInGame.size()) {
                return std::nullopt;
            }
            const std::string name = "Room_" + warehouse->animalsInGame[i].animalName.str();
            const engine::GameObject* map = Find(world, "Canvas/MapScreen/Panel/View/Map");
            const std::vector<std::string> found =
                map ? PathsUnder(*map, true, [&](const engine::GameObject& o) { return o.name == name; })
                    : std::vector<std::string>();
            if (found.empty()) return std::nullopt;
            mapRoom_ = found.front();
            spent_ += PlainCoins(*rooms[i]->RoomPrice);
            roomBought_ = false;
            return TapIf(world, "Canvas/BottomBar/Buttons/MapButton", "wait 0.5\n");
        }
        return std::nullopt;
    }

    // Daily rewards, achievements, the store's free coins and chest: one screen a look.
    std::optional<std::string> Rewards(const engine::World& world) {
        const brindlewick::StoreManager* store = brindlewick::StoreManager::Instance.get();
        switch (rewardsStep_) {
            case 1:
                ++rewardsStep_;
                if (Shown(world, "Canvas/DailyRewardsScreen") || Tappable(world, "Canvas/TopBar/DailyButton")) {
                    std::string lines = Shown(world, "Canvas/DailyRewardsScreen") ? "" : "tap Canvas/TopBar/DailyButton\n";
                    return lines + "wait 0.5\n";
                }
                [[fallthrough]];
            case 2: {
                ++rewardsStep_;
                std::string lines;
                if (Tappable(world, "Canvas/DailyRewardsScreen/Panel/Claim")) lines += "tap Canvas/DailyRewardsScreen/Panel/Claim\n";
                if (Tappable(world, "Canvas/DailyRewardsScreen/Panel/Exit")) lines += "tap Canvas/DailyRewardsScreen/Panel/Exit\n";
                if (Tappable(world, "Canvas/TopBar/AchievementsButton")) lines += "tap Canvas/TopBar/AchievementsButton\n";
                return lines + "wait 0.5\n";
            }
            case 3: {
                ++rewardsStep_;
                std::string lines;
                for (const std::string& claim : TappableUnder(world, "Canvas/AchievementsScreen/Panel/View/Rows", "/Claim")) {
                    lines += "tap " + claim + "\n";
                }
                if (Tappable(world, "Canvas/AchievementsScreen/Panel/Close")) lines += "tap Canvas/AchievementsScreen/Panel/Close\n";
                if (store && (store->storeModel.isCoinAvailable || store->storeModel.isChestAvailable) &&
                    Tappable(world, "Canvas/BottomBar/Buttons/StoreButton")) {
                    lines += "tap Canvas/BottomBar/Buttons/StoreButton\n";
                    wantVideo_ = true;  // the free rewards are videos
                } else {
                    rewardsStep_ = 0;
                }
                return lines + "wait 0.5\n";
            }
            case 4: {
                ++rewardsStep_;
                std::string lines;
                const char* free = store && store->storeModel.isCoinAvailable ? "Canvas/StoreScreen/Panel/Page_Coins/Rows/Offer1/Buy"
                                   : store && store->storeModel.isChestAvailable
                                       ? "Canvas/StoreScreen/Panel/Page_Chests/Rows/Chest1/Buy"
                                       : nullptr;
                if (free && !Tappable(world, free) && Tappable(world, "Canvas/StoreScreen/Panel/Tabs/Tab_Chests")) {
                    lines += "tap Canvas/StoreScreen/Panel/Tabs/Tab_Chests\n";
                }
                if (free && (Tappable(world, free) || !lines.empty())) lines += "tap " + std::string(free) + "\n";
                return lines + "wait 0.5\n";
            }
            case 5:
                rewardsStep_ = 0;
                if (Tappable(world, "Canvas/StoreScreen/Panel/Close")) return TapIf(world, "Canvas/StoreScreen/Panel/Close");
                return std::nullopt;
            default: return std::nullopt;
        }
    }

    // The warehouse is open: for the room's kind (and before an absence every open kind, the
    // newest first) the largest step of its row that can be paid, bought, and the screen closed.
    std::string Restock(const engine::World& world) {
        const brindlewick::UnitController* unit = brindlewick::UnitController::instance.get();
        const brindlewick::WarehouseManager* warehouse = brindlewick::WarehouseManager::Instance.get();
        std::string lines;
        if (unit && warehouse) {
            std::vector<std::string> kinds{unit->animalManaging};
            if (stockUpAll_) {
                const std::vector<std::string> open = warehouse->GetUnlockAnimals();
                const int shown = warehouse->GetAnimalIndex(unit->animalManaging);
                for (auto it = open.rbegin(); it != open.rend(); ++it) {
                    if (warehouse->GetAnimalIndex(*it) != shown) kinds.push_back(*it);
                }
            }
            stockUpAll_ = false;
            // The wallet pays each row in turn: what the rows before have taken is not there.
            double left = Coins();
            for (const std::string& kind : kinds) {
                const int missing = warehouse->GetMaxCapacity(kind, false) - warehouse->GetAnimalCount(kind);
                const std::string row = kRows + kind + "/";
                const std::pair<const char*, int> steps[] = {{"Max", missing}, {"X10", 10}, {"X1", 1}};
                for (const auto& [step, count] : steps) {
                    if (count > missing || count < 1) continue;
                    brindlewick::CurrencyUnit price = AnimalPrice(kind);
                    price.MultiplyCurrency(static_cast<float>(count));
                    const double paid = PlainCoins(price);
                    if (!Affordable(price) || paid > left * 0.999 || !Tappable(world, row + "Steps/" + step)) continue;
                    lines += "tap " + row + "Steps/" + step + "\ntap " + row + "BuyHolder/Buy\n";
                    spent_ += paid;
                    left -= paid;
                    break;
                }
            }
        }
        if (Tappable(world, "Canvas/WarehouseScreen/Panel/Close")) lines += "tap Canvas/WarehouseScreen/Panel/Close\n";
        return lines + std::string(kLook);
    }

    static std::optional<std::pair<std::string, brindlewick::CurrencyUnit>> CheapestField(
        const brindlewick::UnitController& unit, const brindlewick::ManagerController& manager) {
        const brindlewick::FieldController* cheapest = nullptr;
        brindlewick::CurrencyUnit best;
        for (const auto& field : manager.fields) {
            if (!field || field->isLocked || field->maxAnimalsAllowed >= field->maxLevels) continue;
            const auto n = static_cast<std::size_t>(field->fieldNo - 1);
            if (n >= unit.FeildInitLevelUpgradeAmount.size()) continue;
            brindlewick::CurrencyUnit price = brindlewick::FormulaeManager::CalculateFieldLevelUpgradeAmount(
                field->maxAnimalsAllowed, unit.FeildInitLevelUpgradeAmount[n]);
            using brindlewick::CurrencyCompare;
            if (!cheapest || brindlewick::CurrencyManager::CompareCurrency(price, best) == CurrencyCompare::less) {
                cheapest = field.get();
                best = price;
            }
        }
        if (!cheapest) return std::nullopt;
        return std::make_pair("Fields/Field" + std::to_string(cheapest->fieldNo) + "/Plates/Bottom/UpgradeBtn", best);
    }

    static bool StockLow(const std::string& kind) {
        const brindlewick::WarehouseManager* warehouse = brindlewick::WarehouseManager::Instance.get();
        if (!warehouse || !warehouse->isStockLoaded) return false;
        return warehouse->GetAnimalCount(kind) * 4 < warehouse->GetMaxCapacity(kind, false);
    }

    static brindlewick::CurrencyUnit AnimalPrice(const std::string& kind) {
        const brindlewick::WarehouseManager* warehouse = brindlewick::WarehouseManager::Instance.get();
        const auto i = static_cast<std::size_t>(warehouse->GetAnimalIndex(kind));
        brindlewick::CurrencyUnit price = i < warehouse->initPrices.size() ? warehouse->initPrices[i]
                                                                           : brindlewick::CurrencyUnit::Zero();
        price.MultiplyCurrency(0.1F);  // one animal
        return price;
    }

    static double Coins() {
        const brindlewick::CurrencyManager* wallet = brindlewick::CurrencyManager::Instance.get();
        return wallet && wallet->currencyModel.CurrentAmount ? PlainCoins(*wallet->currencyModel.CurrentAmount) : 0.0;
    }
    static bool Affordable(const brindlewick::CurrencyUnit& price) {
        return brindlewick::CurrencyManager::Instance->CompareCurrency(brindlewick::CurrencyUnit(price)) !=
               brindlewick::CurrencyCompare::less;
    }
    static const engine::GameObject* Find(const engine::World& world, const std::string& path) {
        engine::Result<engine::ObjectPath> parsed = engine::ParseObjectPath(path);
        if (!parsed) return nullptr;
        engine::Result<engine::GameObject*> found = engine::FindByPath(world, *parsed);
        return found ? *found : nullptr;
    }
    static bool Shown(const engine::World& world, const std::string& path) {
        const engine::GameObject* o = Find(world, path);
        return o && o->activeInHierarchy();
    }
    static bool Tappable(const engine::World& world, const std::string& path) {
        const engine::GameObject* o = Find(world, path);
        return o && TapStateOf(*o) == TapState::Tappable;
    }
    // The tappable buttons shown under `root` whose paths end with `suffix`.
    static std::vector<std::string> TappableUnder(const engine::World& world, const std::string& root,
                                                  std::string_view suffix) {
        const engine::GameObject* top = Find(world, root);
        if (!top) return {};
        std::vector<std::string> paths =
            PathsUnder(*top, false, [](const engine::GameObject& o) { return TapStateOf(o) == TapState::Tappable; });
        std::erase_if(paths, [&](const std::string& p) { return !p.ends_with(suffix); });
        return paths;
    }
    static std::string TapIf(const engine::World& world, const std::string& path, const char* then = kLook) {
        return (Tappable(world, path) ? "tap " + path + "\n" : std::string()) + then;
    }

    engine::SeededRandom random_;
    double videoChance_;
    bool started_ = false;
    double lastCoins_ = 0.0;
    double spent_ = 0.0;         // everything it paid for
    double upgradeSpent_ = 0.0;  // of which upgrades, vet and fields
    std::string waitingFor_;
    std::string mapRoom_;  // the map's button of the room being bought
    bool roomBought_ = false;
    bool offlineDecided_ = false;
    bool wantVideo_ = false;
    bool upgradeVideo_ = false;                 // the upgrade popup it opened is for a video
    std::array<std::string, 4> lastVideoAsk_;  // by role: the upgrade last drawn for
    double leavingIn_ = std::numeric_limits<double>::infinity();
    bool stockedUp_ = false;   // for the absence now due
    bool stockUpAll_ = false;  // the warehouse it opens is for every kind
    double nextRewards_ = 60.0;
    int rewardsStep_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> MakeStrategy(std::string_view name, std::uint64_t seed, double videoChance) {
    if (name == "idle") return std::make_unique<Idle>();
    if (name == "random") return std::make_unique<RandomTaps>(seed);
    if (name == "greedy") return std::make_unique<Greedy>(seed, videoChance);
    return nullptr;
}

}  // namespace app
