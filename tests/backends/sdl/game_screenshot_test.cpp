// The real game scene in the window, set up as the game sets itself up (the data/ content, the
// registered scenes, a fresh data folder, a fixed clock and seed), driven by taps through the
// window's own input mapping and compared with reference pictures.
#include <gtest/gtest.h>

#include <cstdlib>


#include "backends/sdl/layout.hpp"
#include "backends/sdl/touch.hpp"
#include "backends/sdl/window.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/constants_god.hpp"
#include "game/core/currency_manager.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "screenshot_support.hpp"
#include "tests/support/crafted_saves.hpp"
#include "tests/support/game_session.hpp"

namespace sdl::testing {
namespace {

constexpr const char* kDeveloperButton = "Canvas/BottomBar/Buttons/DeveloperButton";

constexpr int kWidth = 360;
constexpr int kHeight = 640;

class GameScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    GameScreenshot() {
        session_.Launch();
        session_.runner().RunSeconds(1.5);  // past the room's loading screen
        // The pictures show the game as players see it, whichever tools this build has.
        if (engine::GameObject* dev = world().Find(kDeveloperButton)) dev->SetActive(false);
        for (const char* dev : {"Canvas/SettingsPanel/Card/Override", "Canvas/SettingsPanel/Card/OverrideState"}) {
            if (engine::GameObject* o = world().Find(dev)) o->SetActive(false);
        }
    }

    engine::World& world() { return session_.world(); }
    // Room 0's bell and doubler, as their hints open them once the first full truck has left.
    static void OpenPowerups() {
        brindlewick::UnitController::instance->UnlockBell();
        brindlewick::UnitController::instance->UnlockDoubler();
    }

    // Taps the centre of the object at `path` as the player would, through the letterbox.
    TouchInput::Outcome TapOn(const std::string& path) {
        const engine::GameObject* o = world().Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return TouchInput::Outcome::None;
        const auto layout = LayOut(world());
        const LaidOut* n = FindLaidOut(layout, o);
        EXPECT_NE(n, nullptr) << path << " is not shown";
        if (!n) return TouchInput::Outcome::None;
        const Letterbox box = FitCanvas(kWidth, kHeight);
        const engine::Vector2 p = CanvasToWindow(box, n->CanvasCentre());
        TouchInput touch;
        touch.Press(world(), box, p.x, p.y);
        return touch.Release(world(), box, p.x, p.y);
    }

    ::testing::AssertionResult Matches(const std::string& name) {
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.screenshotPath = OutputPath(name + ".png");
        o.frames = 2;
        o.sound = false;
        if (RunWindow(session_.runner(), o) != 0) return ::testing::AssertionFailure() << "the window run failed";
        return MatchesReference(*o.screenshotPath, name);
    }

    bwtest::GameSession session_;
};

constexpr const char* kMapButton = "Canvas/BottomBar/Buttons/MapButton";
constexpr const char* kMapView = "Canvas/MapScreen/Panel/View";

TEST_F(GameScreenshot, NewGame) { EXPECT_TRUE(Matches("game_new")); }

TEST_F(GameScreenshot, TheSettingsPanelWithItsSwitches) {
    EXPECT_EQ(TapOn("Canvas/TopBar/SettingsButton"), TouchInput::Outcome::Clicked);
    EXPECT_EQ(TapOn("Canvas/SettingsPanel/Card/MusicOn"), TouchInput::Outcome::Clicked);
    EXPECT_EQ(TapOn("Canvas/SettingsPanel/Card/Reset/Toggle"), TouchInput::Outcome::Toggled);
    EXPECT_TRUE(Matches("game_settings"));
}

TEST_F(GameScreenshot, TheMapOpensFromTheBottomBar) {
    EXPECT_EQ(TapOn(kMapButton), TouchInput::Outcome::Clicked);
    ASSERT_TRUE(world().Find("Canvas/MapScreen")->activeSelf());
    EXPECT_TRUE(Matches("game_map"));
}

TEST_F(GameScreenshot, TheNextRoomOnTheMapAsksToUnlock) {
    TapOn(kMapButton);
    EXPECT_EQ(TapOn(std::string(kMapView) + "/Map/Area_Pet Corner/Room_Dog"), TouchInput::Outcome::Clicked);
    ASSERT_TRUE(world().Find("Canvas/UnlockAnimalDialog")->activeSelf());
    EXPECT_TRUE(Matches("game_unlock_dialog"));
}

TEST_F(GameScreenshot, TheCoinLegendOpensFromTheTopBar) {
    EXPECT_EQ(TapOn("Canvas/TopBar/LegendButton"), TouchInput::Outcome::Clicked);
    ASSERT_TRUE(world().Find("Canvas/CurrencyLegend")->activeSelf());
    session_.runner().RunFrames(1);  // the rows take their places in the next frame
    EXPECT_TRUE(Matches("game_legend"));
}

TEST_F(GameScreenshot, LockedRoomsFurtherDownTheMapCannotBeOpened) {
    TapOn(kMapButton);
    // A room two ahead is shown greyed: it takes the tap and opens nothing.
    EXPECT_EQ(TapOn(std::string(kMapView) + "/Map/Area_Pet Corner/Room_Rabbit"), TouchInput::Outcome::None);
    EXPECT_FALSE(world().Find("Canvas/UnlockAnimalDialog")->activeSelf());
    auto* view = world().Find(kMapView)->GetComponent<engine::ScrollRect>();
    ASSERT_NE(view, nullptr);
    view->SetVerticalNormalizedPosition(0.0f);  // the last area, all locked
    EXPECT_TRUE(Matches("game_locked_rooms"));
}

TEST_F(GameScreenshot, ABoughtRoomShowsItsCheckMarkAndNoPrice) {
    const auto& price = bwtest::RealContent().rooms[1].RoomPrice;
    *brindlewick::CurrencyManager::Instance->currencyModel.CurrentAmount = content::ToCoins(price);
    TapOn(kMapButton);
    TapOn(std::string(kMapView) + "/Map/Area_Pet Corner/Room_Dog");
    ASSERT_EQ(TapOn("Canvas/UnlockAnimalDialog/Card/Unlock"), TouchInput::Outcome::Clicked);
    session_.runner().RunSeconds(1.5);  // past the new room's loading screen
    ASSERT_EQ(brindlewick::GameStateController::instance->gameStateModel.UnlockedRooms, 2);
    TapOn(kMapButton);
    EXPECT_TRUE(Matches("game_map_bought"));
}

TEST_F(GameScreenshot, TheFieldGuideSaysWhatUnlocksTheField) {
    brindlewick::GameStateController& state = *brindlewick::GameStateController::instance;
    // What a locked field writes before it shows the guide.
    state.fieldUnlockGuideText->text = "Upgrade manager to Level 9 and unlock previous fields to unlock this field.";
    state.fieldUnlockGuidePopup->SetActive(true);
    EXPECT_TRUE(Matches("game_field_guide"));
}

constexpr const char* kStockPanel = "Canvas/WarehouseScreen/Panel";

TEST_F(GameScreenshot, TheStockButtonOpensTheWarehouseWithARowPerKind) {
    ASSERT_EQ(TapOn("Canvas/BottomBar/Buttons/WarehouseButton"), TouchInput::Outcome::Clicked);
    ASSERT_TRUE(world().Find("Canvas/WarehouseScreen")->activeSelf());
    session_.runner().RunFrames(1);  // the rows take their places in the next frame
    EXPECT_EQ(TapOn(std::string(kStockPanel) + "/Page_All/Rows/Row_Cat/Steps/X10"), TouchInput::Outcome::Clicked);
    EXPECT_TRUE(Matches("game_stock"));
}

TEST_F(GameScreenshot, ACategoryTabShowsItsOwnKinds) {
    TapOn("Canvas/BottomBar/Buttons/WarehouseButton");
    EXPECT_EQ(TapOn(std::string(kStockPanel) + "/Tabs/Tab_Water"), TouchInput::Outcome::Clicked);
    ASSERT_TRUE(world().Find(std::string(kStockPanel) + "/Page_Water")->activeSelf());
    session_.runner().RunFrames(1);
    EXPECT_TRUE(Matches("game_stock_water"));
}

TEST_F(GameScreenshot, TheWarehouseYardsTruckWaitsAtTheDoorWhileThePulleyLowersItsBox) {
    TapOn("Canvas/BottomBar/Buttons/WarehouseButton");
    session_.runner().RunSeconds(2.25);  // the truck stopped at 1.8 s; the box halfway down
    EXPECT_TRUE(Matches("game_stock_yard"));
}

TEST_F(GameScreenshot, AGameClosedTwoHoursAgoOpensWithTheOfflinePopup) {
    session_.runner().Quit();
    ASSERT_TRUE(bwtest::StoreClosedGame(session_, 7200.0, 10.0F, 10000));
    session_.Launch();
    session_.runner().RunSeconds(1.5);
    if (engine::GameObject* dev = world().Find(kDeveloperButton)) dev->SetActive(false);
    EXPECT_TRUE(Matches("game_offline_popup"));
}

constexpr const char* kBellButton = "Canvas/RoomView/RoomContainer/Room_Cat/Offices/Bell/Unlocked/BellBtn";

TEST_F(GameScreenshot, TheBellOpensThePowerupPopup) {
    OpenPowerups();
    ASSERT_EQ(TapOn(kBellButton), TouchInput::Outcome::Clicked);
    EXPECT_TRUE(Matches("game_powerup_popup"));
}

TEST_F(GameScreenshot, ARunningBellAndDoublerShowTheirTimersAndRunningLook) {
    OpenPowerups();
    ASSERT_EQ(TapOn(kBellButton), TouchInput::Outcome::Clicked);
    ASSERT_EQ(TapOn("Canvas/Dialogs/PowerupPopup/Card/CashBtn"), TouchInput::Outcome::Clicked);
    ASSERT_EQ(TapOn("Canvas/RoomView/RoomContainer/Room_Cat/Offices/Doubler/Unlocked/DoublerBtn"),
              TouchInput::Outcome::Clicked);
    ASSERT_EQ(TapOn("Canvas/Dialogs/PowerupPopup/Card/CashBtn"), TouchInput::Outcome::Clicked);
    session_.runner().RunSeconds(2.2);
    EXPECT_TRUE(Matches("game_powerups_running"));
}

TEST_F(GameScreenshot, ShortOfCoinsThePopupOffersAVideo) {
    brindlewick::DialogPanelHandler::instance->ShowNoCoinsPopup();
    session_.runner().RunFrames(1);
    EXPECT_TRUE(Matches("game_no_coins"));
}

#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
TEST_F(GameScreenshot, TheDeveloperPanelShowsWhatIsTypedIntoIt) {
    world().Find(kDeveloperButton)->SetActive(true);
    ASSERT_EQ(TapOn(kDeveloperButton), TouchInput::Outcome::Clicked);
    ASSERT_EQ(TapOn("Canvas/DeveloperPanel/Card/Value"), TouchInput::Outcome::InputTapped);
    brindlewick::CurrencyManager& wallet = *brindlewick::CurrencyManager::Instance;
    wallet.value->text = "2.5";
    wallet.notation->text = "3";
    wallet.cash->text = "10";
    EXPECT_TRUE(Matches("game_developer_panel"));
}

TEST_F(GameScreenshot, TheUKeyShowsTheChestDisplay) {
    session_.runner().PressKey(engine::Key::U);
    session_.runner().RunSeconds(8.0);  // every line shown, and the claim button
    EXPECT_TRUE(Matches("game_chest"));
}
#endif

// A day after the first start, with the main tutorial done, the daily list opens by itself:
// day 2 is today's, day 1 claimed.
TEST_F(GameScreenshot, TheDailyRewardsShowClaimedTodayAndComingDays) {
    session_.runner().Quit();
    session_.prefs.SetInt(brindlewick::ConstantsGod::MAIN_TUTORAIL_SHOWN, 1);
    ASSERT_TRUE(session_.Store(brindlewick::RewardSaveModel{1, session_.clock.NowUtc().AddDays(-1)}, "DailyRewards"));
    session_.Launch();
    session_.runner().RunSeconds(1.5);
    if (engine::GameObject* dev = world().Find(kDeveloperButton)) dev->SetActive(false);
    if (engine::GameObject* offline = world().Find("Canvas/OfflineEarningPopup")) offline->SetActive(false);
    ASSERT_TRUE(world().Find("Canvas/DailyRewardsScreen")->activeSelf());
    EXPECT_TRUE(Matches("game_daily"));
}

TEST_F(GameScreenshot, TheAchievementsListShowsProgressAndCashToCollect) {
    brindlewick::AchievementsManager& achievements = *brindlewick::AchievementsManager::Instance;
    achievements.UpdateAchievementsProgress("Manager Upgrader", 1);
    achievements.UpdateAchievementsProgress("Cattleman", 3);
    EXPECT_EQ(TapOn("Canvas/TopBar/AchievementsButton"), TouchInput::Outcome::Clicked);
    ASSERT_TRUE(world().Find("Canvas/AchievementsScreen")->activeSelf());
    session_.runner().RunFrames(1);  // the rows take their places in the next frame
    EXPECT_TRUE(Matches("game_achievements"));
}

constexpr const char* kStoreButton = "Canvas/BottomBar/Buttons/StoreButton";

TEST_F(GameScreenshot, TheStoreOpensOnItsCoinOffersWithTheFreeCoinsTimer) {
    EXPECT_EQ(TapOn(kStoreButton), TouchInput::Outcome::Clicked);
    session_.runner().RunFrames(2);
    EXPECT_TRUE(Matches("game_store_coins"));
}

TEST_F(GameScreenshot, TheChestsTabOffersFourChestsAndTheFreeSilverOneByVideo) {
    session_.clock.Advance(4 * 3600.0);
    session_.runner().RunSeconds(1.1);
    EXPECT_EQ(TapOn(kStoreButton), TouchInput::Outcome::Clicked);
    EXPECT_EQ(TapOn("Canvas/StoreScreen/Panel/Tabs/Tab_Chests"), TouchInput::Outcome::Clicked);
    session_.runner().RunFrames(2);
    EXPECT_TRUE(Matches("game_store_chests"));
}

TEST_F(GameScreenshot, AGoldenChestOpensAndListsItsRewardsOneByOne) {
    EXPECT_EQ(TapOn(kStoreButton), TouchInput::Outcome::Clicked);
    EXPECT_EQ(TapOn("Canvas/StoreScreen/Panel/Tabs/Tab_Chests"), TouchInput::Outcome::Clicked);
    session_.runner().RunFrames(1);  // the page lays its rows out
    EXPECT_EQ(TapOn("Canvas/StoreScreen/Panel/Page_Chests/Rows/Chest2/Buy"), TouchInput::Outcome::Clicked);
    session_.runner().RunSeconds(1.0);
    EXPECT_TRUE(Matches("game_chest_shaking"));
    session_.runner().RunSeconds(4.8);  // open, the panel and two lines
    EXPECT_TRUE(Matches("game_chest_opening"));
}

// A video asked for as the game asks: the purpose, then the confirmation; accepting it starts
// the sponsor break over the whole game.
TEST_F(GameScreenshot, AVideoIsConfirmedFirstThenPlaysAsASponsorBreak) {
    brindlewick::AdsManager::instance->RewardedOfCalled = brindlewick::RewardedAdsCall::upgrades;
    brindlewick::DialogPanelHandler::instance->WatchAdsPopup->SetActive(true);
    EXPECT_TRUE(Matches("game_watch_video"));
    EXPECT_EQ(TapOn("Canvas/Dialogs/WatchAdsPopup/Card/WatchBtn"), TouchInput::Outcome::Clicked);
    EXPECT_TRUE(Matches("game_sponsor_break"));
}

}  // namespace
}  // namespace sdl::testing
