#pragma once
// A small scene around the rewarded-video gateway: the real AdsManager (with its five stand-in
// networks), AdsShower, DeepLinkManager, sponsor break and dialogs, and every requester of this
// game with its real request and completion code: a unit whose food machine is a stand-in role
// with a timed upgrade (the upgrade shortcut), whose truck is the real DeliveryManager with its
// engine hooks silenced (the truck back at once) and whose bell and doubler are the real
// powerups without records or counting (the powerup popup); the real wallet (the coins and cash
// shortage popups); and the real game state over a game saved two hours ago with a cat earning
// 10 a second and a warehouse of 100 cats, so that its offline-earnings popup (the doubling
// video) opens half a second in. Analytics go to memory; the web loader is a fake one unless
// the test hands over another.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/web_loader.hpp"
#include "engine/ui.hpp"
#include "game/ads/ad_networks.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/ads_shower.hpp"
#include "game/ads/deep_link_manager.hpp"
#include "game/ads/sponsor_break.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/save_data.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/food_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "tests/game/boosts/upgrade_rig.hpp"
#include "tests/game/state/boost_rig.hpp"
#include "tests/support/stand_ins.hpp"
#include "tests/support/test_services.hpp"

namespace brindlewick::video_test {

using FoodRole = upgrade_test::StandInRole<FoodManager>;
struct Truck final : upgrade_test::Silenced<DeliveryManager> {};

class VideoRig : public bwtest::TestServices {
public:
    // Settings, as data/remote.json gives them; change before Launch.
    std::string adsLink;            // empty: videos on, no web call
    std::string rewardedLink = "clover-feed/unit-9";
    std::string prioritiesLink;
    std::vector<int> priorities{1, 2, 3, 4, 5};
    std::string tutorialsLink;
    int buildNo = 12;
    double videoSeconds = 15.0;

    engine::FakeWebLoader fakeWeb;
    engine::WebLoader* web = &fakeWeb;
    engine::MemoryAnalytics analytics;
    engine::RecordingApp app;
    std::unique_ptr<engine::FrameLoop> runner;

    engine::Ref<AdsManager> ads;
    engine::Ref<AdsShower> shower;
    engine::Ref<DeepLinkManager> tutorials;
    engine::Ref<SponsorBreak> sponsor;
    engine::Ref<DialogPanelHandler> dialogs;
    engine::Ref<UnitController> unit;
    engine::Ref<FoodRole> food;
    engine::Ref<Truck> truck;
    engine::Ref<stand_in::TestBell> bell;
    engine::Ref<stand_in::TestDoubler> doubler;
    engine::Ref<CurrencyManager> wallet;
    engine::Ref<GameStateController> state;
    engine::Ref<engine::GameObject> offlinePopup;
    engine::Ref<engine::Text> offlineAmount;
    engine::Ref<engine::GameObject> videoButton;  // a watch-video button the switch shows and hides

    explicit VideoRig(std::filesystem::path content = {}) : TestServices(0, 5), fakeWeb(std::move(content)) {
        AdsManager::showad = false;
        (void)data.EnsureExists();
        SaveEarlierGame();
    }
    ~VideoRig() {
        runner.reset();
        AdsManager::showad = false;
    }

    engine::Services Services() {
        engine::Services s = TestServices::Services();
        s.app = &app;
        s.web = web;
        s.analytics = &analytics;
        return s;
    }

    // Builds the scene (every component is created) and runs its first frame.
    void Launch() {
        runner.reset();
        runner = std::make_unique<engine::FrameLoop>(Services(), &clock);
        runner->world().AddScene("Game", [this](engine::World& w) { Build(w); });
        ASSERT_TRUE(runner->LoadScene("Game"));
        runner->RunFrames(1);
    }
    void Frames(std::uint64_t n) { runner->RunFrames(n); }
    void Seconds(double s) { runner->RunSeconds(s); }

    bool Shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeSelf(); }
    // Grants as the completions count them: one event each.
    int UpgradeGrants() const { return analytics.Count("FoodUpgradeAd"); }
    int TruckGrants() const { return analytics.Count("TruckReturnAd"); }
    int OfflineGrants() const { return analytics.Count("DoubleOfflineEarning"); }
    // Grants as the player gets them: the coins and cash paid, the powerups' seconds added.
    int CoinsGrants() const {
        return static_cast<int>(std::lround(boost_test::Plain(*wallet->currencyModel.CurrentAmount) /
                                            boost_test::Plain(DialogPanelHandler::CoinsReward())));
    }
    int CashGrants() const { return (wallet->GetCash() - kStartingCash) / 2; }
    int BellGrants() const { return static_cast<int>(bell->totalTime / 900.0F); }
    int DoublerGrants() const { return static_cast<int>(doubler->totalTime / 900.0F); }

    static constexpr int kStartingCash = 0;

    // Every requester, each as the player starts it.
    void AskForUpgradeShortcut() {
        food->upgrading = true;
        food->level = 3;
        food->end = clock.NowLocal().AddMinutes(45);
        dialogs->ShowUpgradingPopup(food->fill, 3, UpgradeOf::food);
        dialogs->OnUpgradingAdClick();
    }
    void AskForTruck() {
        truck->deliveryModel.isArrived = false;
        truck->CurrentReturnTime = 5;
        truck->CallAdForTruck();
    }
    void AskForOfflineDoubling() {
        EXPECT_TRUE(Shown(offlinePopup));
        state->OnDoubleEarningClick();
    }
    void AskForCoins() {
        dialogs->ShowNoCoinsPopup();
        EXPECT_TRUE(Shown(dialogs->BuyMoreCoinsOffer));
        dialogs->WatchVideoForCoins();
    }
    void AskForCash() {
        dialogs->BuyMoreCashPopup->SetActive(true);  // as a purchase the wallet is short for opens it
        dialogs->WatchVideoForCash();
    }
    void AskForBell() {
        dialogs->ShowPowerupsPopup(true);
        dialogs->OnPowerupAdClick();
    }
    void AskForDoubler() {
        dialogs->ShowPowerupsPopup(false);
        dialogs->OnPowerupAdClick();
    }
    // The confirmation's accept button.
    void Accept() { dialogs->YesForVideoAds(); }

private:
    static constexpr const char* kStateId = "gamestate";

    static GameStateModel EarlierState() {
        GameStateModel m;
        m.UnlockedRooms = 1;
        m.RoomStates = Obj<NetList<Obj<RoomState>>>::Make();
        auto room = Obj<RoomState>::Make();
        room->isRoomUnlocked = true;
        room->RoomPrice = Obj<CurrencyUnit>::Make(CurrencyUnit::Zero());
        m.RoomStates->Add(room);
        m.TutorialsDone = Obj<std::vector<bool>>::Make(GameStateController::kTutorialSteps, false);
        return m;
    }

    void SaveEarlierGame() {
        engine::ScopedServices scope(Services());
        GameStateModel m = EarlierState();
        m.CloseDateTime = clock.NowLocal().AddSeconds(-2 * 3600.0);
        ASSERT_TRUE(SaveData::Save(m, kStateId));
        OfflineEarningModel earnings;
        earnings.Set(NetString("Cat"), Obj<CurrencyUnit>::Make(CurrencyUnit(10.0F, Notations::s)));
        ASSERT_TRUE(SaveData::Save(earnings, GameStateController::kOfflineEarningKey));
    }

    void Build(engine::World& w) {
        auto& gateway = w.CreateObject("ads").AddComponent<AdsManager>();
        gateway.AdsEnabledlink = adsLink;
        gateway.RewardedLink = rewardedLink;
        gateway.AdsProritiesLink = prioritiesLink;
        gateway.AdsProrities = priorities;
        gateway.androidRewarded = "built-in/unit";
        gateway.androidAppID = "socks-android";
        gateway.iosAppID = "socks-ios";
        gateway.placementID = "rewardedVideo";
        gateway.placementGameID = "boots-1";
        gateway.zoneAppID = "hats-app";
        gateway.zoneID = "hats-zone";
        gateway.buildNo = buildNo;
        engine::GameObject& screens = w.CreateObject("screens");
        engine::GameObject& button = screens.AddChild("videoButton");
        gateway.buttons.emplace_back(button);
        videoButton = button;
        ads = gateway;

        auto& remote = w.CreateObject("tutorials").AddComponent<DeepLinkManager>();
        remote.AdsEnabledlink = tutorialsLink;
        remote.buildNo = buildNo;
        tutorials = remote;

        shower = w.CreateObject("systems").AddComponent<AdsShower>();

        dialogs = upgrade_test::BuildDialogs(w);

        engine::GameObject& breakLayer = w.CreateObject("sponsorBreak");
        auto& player = breakLayer.AddComponent<SponsorBreak>();
        player.screen = upgrade_test::Hidden(breakLayer, "screen");
        player.sponsorText = player.screen->AddChild("sponsor").AddComponent<engine::Text>();
        player.countdownText = player.screen->AddChild("countdown").AddComponent<engine::Text>();
        player.videoSeconds = videoSeconds;
        sponsor = player;

        auto& u = w.CreateObject("room").AddComponent<UnitController>();
        engine::GameObject& machine = u.gameObject().AddChild("food");
        auto& role = machine.AddComponent<FoodRole>();
        role.fill = &machine.AddChild("fill").AddComponent<engine::Image>();
        u.foodManager = &role;
        food = role;
        auto& t = u.gameObject().AddChild("truck").AddComponent<Truck>();
        t.deliveryModel.TruckReturnTime = 60;
        t.WatchVideoButton = t.gameObject().AddChild("watchVideo");
        u.deliveryManager = &t;
        truck = t;
        auto& b = u.gameObject().AddChild("bell").AddComponent<stand_in::TestBell>();
        u.Bell = &b;
        bell = b;
        auto& d = u.gameObject().AddChild("doubler").AddComponent<stand_in::TestDoubler>();
        u.doubler = &d;
        doubler = d;
        unit = u;

        dialogs->BuyMoreCoinsOffer = dialogs->BuyMoreCoinPopup->AddChild("offer");
        dialogs->BuyMoreCoinsText = dialogs->BuyMoreCoinsOffer->AddChild("amount").AddComponent<engine::Text>();
        dialogs->PowerupPopup = upgrade_test::Hidden(dialogs->gameObject(), "powerup");

        auto& purse = w.CreateObject("wallet").AddComponent<CurrencyManager>();
        purse.currencyModel = CurrencyModel{Obj<CurrencyUnit>::Make(CurrencyUnit::Zero()), kStartingCash};
        wallet = purse;

        auto& store = w.CreateObject("warehouse").AddComponent<WarehouseManager>();
        store.id = "warehouse";
        WarehouseAnimalsModel cats;
        cats.animalName = "Cat";
        cats.initCapacity = 1'000'000;
        cats.count = 100;
        store.animalsInGame.push_back(cats);
        store.initPrices.emplace_back(1.0F, Notations::K);
        store.growTime.push_back(30);

        auto& game = w.CreateObject("gameState").AddComponent<GameStateController>();
        game.id = kStateId;
        game.gameStateModel = EarlierState();
        engine::GameObject& popup = upgrade_test::Hidden(w.CreateObject("offline"), "offlinePopup");
        game.OfflineEarningDialog = popup;
        offlineAmount = popup.AddChild("amount").AddComponent<engine::Text>();
        game.OfflineEarningText = offlineAmount;
        game.OfflineEarningDoubleButton = upgrade_test::Hidden(popup, "double");
        offlinePopup = popup;
        state = game;
    }
};

}  // namespace brindlewick::video_test
