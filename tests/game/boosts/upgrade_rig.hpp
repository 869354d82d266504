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

#include "engine/frame_loop.hpp"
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
#include "tests/support/stand_ins.hpp"
#include "tests/support/test_services.hpp"

namespace brindlewick::upgrade_test {

using stand_in::Played;
using stand_in::RecordingAchievements;
using stand_in::RecordingAds;
using stand_in::RecordingSound;
using stand_in::Silenced;
using stand_in::StandInManager;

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

inline engine::GameObject& Hidden(engine::GameObject& parent, const char* name) {
    engine::GameObject& o = parent.AddChild(name);
    o.SetActive(false);
    return o;
}

// The dialogs with every popup they open, each a hidden object of its own.
inline DialogPanelHandler& BuildDialogs(engine::World& w) {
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
    d.AdsNotAvailablePopup = Hidden(layer, "noAds");
    return d;
}

class UpgradeRig : public bwtest::TestServices {
public:
    std::unique_ptr<engine::FrameLoop> runner;

    bool withAds = true;
    CurrencyUnit startingCoins{1.0f, Notations::M};
    int startingCash = 10;

    engine::Ref<CurrencyManager> wallet;
    engine::Ref<DialogPanelHandler> dialogs;
    engine::Ref<RecordingSound> sound;
    engine::Ref<RecordingAds> ads;
    engine::Ref<RecordingAchievements> achievements;
    engine::Ref<UnitController> unit;

    UpgradeRig() : TestServices(60, 11) { (void)data.EnsureExists(); }
    ~UpgradeRig() { runner.reset(); }

    // Builds the room's surroundings; the test adds its roles, then runs the first frame.
    void Launch() {
        runner.reset();  // the old world goes while its own services are still installed
        ads.reset();
        runner = std::make_unique<engine::FrameLoop>(Services(), &clock);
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
    void Build(engine::World& w) {
        engine::GameObject& services = w.CreateObject("services");
        sound = services.AddComponent<RecordingSound>();
        achievements = services.AddComponent<RecordingAchievements>();
        if (withAds) ads = services.AddComponent<RecordingAds>();

        auto& purse = w.CreateObject("wallet").AddComponent<CurrencyManager>();
        purse.currencyModel = CurrencyModel{Obj<CurrencyUnit>::Make(startingCoins), startingCash};
        wallet = purse;

        dialogs = BuildDialogs(w);

        unit = w.CreateObject("room").AddComponent<UnitController>();
    }
};

}  // namespace brindlewick::upgrade_test
