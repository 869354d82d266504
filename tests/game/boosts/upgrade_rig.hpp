#pragma once
// A small room for the timed-upgrade tests: the wallet, the dialogs with their popups, a unit
// controller, recording stand-ins for the shared services (sound, analytics, achievements), and
// stand-ins for the roles whose real components live elsewhere. The wall clock is fake, the
// random numbers seeded, and files go to a fresh data folder that outlives a restart.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "backends/headless/runner.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/boosts/timed_upgrade.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/save_data.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/food_manager.hpp"
#include "game/production/manager_controller.hpp"
#include "game/production/vet_controller.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/ui_handler.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace brindlewick::upgrade_test {

struct RecordingSound final : SoundManager {
    std::vector<std::string> played;  // by name, in order
    void PlayEarningsSound() override {}
    void PlayUnlockSound() override { played.emplace_back("Unlock"); }
    void PlayBtnPressSound() override { played.emplace_back("BtnPress"); }
    void PlayUpgradeCompleteSound() override { played.emplace_back("UpgradeComplete"); }
    void PlayFoodMachineSound() override {}
    void PlayTruckMovingSound() override {}
    void PlayLifterHornSound() override {}
    void PlayChestOpeningSound() override { played.emplace_back("ChestOpening"); }
    void PlayPopupSound() override { played.emplace_back("Popup"); }
    int Count(std::string_view name) const { return static_cast<int>(std::count(played.begin(), played.end(), name)); }
};

struct RecordingAds final : AdsManager {
    std::vector<AnalyticsEvents> events;
    void AddEvent(AnalyticsEvents e) override { events.push_back(e); }
};

struct RecordingAchievements final : AchievementsManager {
    std::vector<std::pair<std::string, int>> reports;
    void UpdateAchievementsProgress(const std::string& key, int count) override { reports.emplace_back(key, count); }
};

// A component of another role's class with every engine hook silenced, so only what the test
// sets and calls on it happens, whatever the real component does.
template <class Base>
struct Silenced : Base {
protected:
    void Awake() override {}
    void OnEnable() override {}
    void Start() override {}
    void Update() override {}
    void OnTriggerEnter2D(engine::GameObject& /*other*/) override {}
    void OnDisable() override {}
    void OnApplicationPause(bool /*paused*/) override {}
    void OnApplicationQuit() override {}
    void OnDestroy() override {}
};

// A role with a timed upgrade over its own small record.
template <class Role>
struct StandInRole final : Silenced<Role> {
    int level = 1;
    int maxLevel = 50;
    int minutes = 15;
    bool upgrading = false;
    DateTime end;
    int completions = 0;
    engine::Image* fill = nullptr;
    engine::GameObject* backdrop = nullptr;
    BtnDisabler* button = nullptr;

    std::optional<TimedUpgrade> GetTimedUpgrade() override {
        return TimedUpgrade{upgrading, end, level, maxLevel, minutes, fill, backdrop, button};
    }
    void UpgradeComplete() override {
        if (!GetTimedUpgrade()->Finish()) return;
        ++completions;
        level = std::min(level + 1, maxLevel);
    }
    void DetectTime() override { (void)GetTimedUpgrade()->Shorten(); }
    UpgradeStart Begin(const CurrencyUnit& price) { return GetTimedUpgrade()->Begin(price); }
};

// The manager as the vet reads it: its level and vet flag, and how often it was saved.
struct StandInManager final : Silenced<ManagerController> {
    int saves = 0;
    void SaveDataParams() override { ++saves; }
    void GetDataParams() override {}
};

class UpgradeRig {
public:
    engine::testing_support::TempDir dir;
    engine::DataFolder data{dir.path()};
    engine::FakeClock clock{engine::DateTime::FromTicks(engine::kFixedStartTicks, engine::DateTimeKind::Utc), 60};
    engine::SeededRandom random{11};
    engine::MemoryLog log;
    engine::MemoryPreferences prefs;
    std::unique_ptr<engine::headless::Runner> runner;

    bool withAds = true;
    CurrencyUnit startingCoins{1.0f, Notations::M};
    int startingCash = 10;

    engine::Ref<CurrencyManager> wallet;
    engine::Ref<DialogPanelHandler> dialogs;
    engine::Ref<RecordingSound> sound;
    engine::Ref<RecordingAds> ads;
    engine::Ref<RecordingAchievements> achievements;
    engine::Ref<UnitController> unit;

    UpgradeRig() {
        (void)data.EnsureExists();
        UIHandler::DeveloperOverride = false;
        SaveData::isReseting = false;
    }
    ~UpgradeRig() {
        runner.reset();
        UIHandler::DeveloperOverride = false;
    }

    // Builds the room's surroundings; the test adds its roles, then runs the first frame.
    void Launch() {
        runner.reset();  // the old world goes while its own services are still installed
        ads.reset();
        runner = std::make_unique<engine::headless::Runner>(Services(), &clock);
        Build(runner->world());
    }
    // The game quits (everything saves), `awaySeconds` pass on the clock, and it starts again.
    void Restart(double awaySeconds) {
        runner->Quit();
        runner.reset();
        clock.Advance(awaySeconds);
        Launch();
    }
    void Frames(std::uint64_t n) { runner->RunFrames(n); }
    engine::World& world() { return runner->world(); }

    DateTime Now() const { return clock.NowLocal(); }
    CurrencyUnit Coins() const { return *wallet->currencyModel.CurrentAmount; }
    int Cash() const { return wallet->currencyModel.CurrentCash; }
    bool Shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeSelf(); }
    std::size_t LogLines(std::string_view fragment) const {
        std::size_t n = 0;
        for (const auto& e : log.Entries()) n += e.line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    // A role of the unit with its progress fill, backdrop and button look.
    template <class Role>
    StandInRole<Role>& AddRole(engine::Ref<Role> UnitController::*slot) {
        engine::GameObject& o = unit->gameObject().AddChild("role");
        auto& role = o.AddComponent<StandInRole<Role>>();
        engine::GameObject& backdrop = o.AddChild("backdrop");
        backdrop.SetActive(false);
        engine::GameObject& button = o.AddChild("button");
        auto& look = button.AddComponent<BtnDisabler>();
        look.btn = &button.AddComponent<engine::Button>();
        role.fill = &o.AddChild("fill").AddComponent<engine::Image>();
        role.backdrop = &backdrop;
        role.button = &look;
        (*unit).*slot = &role;
        return role;
    }
    StandInRole<DeliveryManager>& AddTruck() { return AddRole(&UnitController::deliveryManager); }

private:
    engine::Services Services() {
        engine::Services s;
        s.log = &log;
        s.clock = &clock;
        s.random = &random;
        s.prefs = &prefs;
        s.data = &data;
        return s;
    }

    static engine::GameObject& Hidden(engine::GameObject& parent, const char* name) {
        engine::GameObject& o = parent.AddChild(name);
        o.SetActive(false);
        return o;
    }

    void Build(engine::World& w) {
        engine::GameObject& services = w.CreateObject("services");
        sound = services.AddComponent<RecordingSound>();
        achievements = services.AddComponent<RecordingAchievements>();
        if (withAds) ads = services.AddComponent<RecordingAds>();

        auto& purse = w.CreateObject("wallet").AddComponent<CurrencyManager>();
        purse.currencyModel = CurrencyModel{Obj<CurrencyUnit>::Make(startingCoins), startingCash};
        wallet = purse;

        engine::GameObject& layer = w.CreateObject("dialogs");
        auto& d = layer.AddComponent<DialogPanelHandler>();
        engine::GameObject& popup = Hidden(layer, "upgrading");
        d.UpgradingPopup = popup;
        d.UpgradingSlider = popup.AddChild("slider").AddComponent<engine::Image>();
        d.UpgradingCash = popup.AddChild("cash").AddComponent<engine::Text>();
        d.RemainingTime = popup.AddChild("remaining").AddComponent<engine::Text>();
        d.foodUpgradedPopup = Hidden(layer, "foodUpgraded");
        d.DeliveryUpgradedPopup = Hidden(layer, "deliveryUpgraded");
        d.ManagerUpgradedPopup = Hidden(layer, "managerUpgraded");
        d.VetUpgradedPopup = Hidden(layer, "vetUpgraded");
        d.BuyMoreCoinPopup = Hidden(layer, "noCoins");
        d.BuyMoreCashPopup = Hidden(layer, "noCash");
        d.WatchAdsPopup = Hidden(layer, "watchAds");
        dialogs = d;

        unit = w.CreateObject("room").AddComponent<UnitController>();
    }
};

}  // namespace brindlewick::upgrade_test
