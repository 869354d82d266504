// The boosts in the real game scene, by taps: a game closed two hours ago opens with the offline
// popup and the promised amount; the bell and the doubler in their stations and popup, across a
// restart; the shortage popups and the video confirmation.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "game/boosts/bell.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/boosts/doubler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/records.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "tests/support/crafted_saves.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::CurrencyUnit;
using brindlewick::GameStateController;
using brindlewick::Notations;
using brindlewick::UnitController;

// The popup path has no closing slash because it is looked up itself. The two prefixes below end
// in a slash, so a child's name is appended to them directly.
constexpr const char* kPopup = "Canvas/OfflineEarningPopup";
constexpr const char* kDialogs = "Canvas/Dialogs/";
constexpr const char* kOffices = "Canvas/RoomView/RoomContainer/Room_Cat/Offices/";

// Turns a value with its notation into one number by multiplying by 1000 for each notation step. A
// Value of 2.5 two steps up gives 2.5 * 1000 * 1000 = 2500000. This holds only while the Notations
// enumerators run in order from zero, one per thousand.
double Plain(const CurrencyUnit& c) {
    double v = c.Value;
    for (int i = 0; i < static_cast<int>(c.Notation); ++i) v *= 1000.0;
    return v;
}

class BoostsSceneTest : public ::testing::Test {
protected:
    // Has to run before Launch, which reads what is stored here. The ASSERT leaves only this
    // helper, so after a failed store the test body still goes on.
    void CraftSave(double awaySeconds, float catsPerSecond, int cats) {
        ASSERT_TRUE(bwtest::StoreClosedGame(session_, awaySeconds, catsPerSecond, cats));
    }
    // Already runs one frame, so Frames(32) after it ends on the 33rd.
    void Launch() { session_.Launch().RunFrames(1); }
    void Frames(int n) { session_.runner().RunFrames(static_cast<std::uint64_t>(n)); }
    // Asks for activeInHierarchy, so a child of a hidden popup counts as hidden too. A missing
    // object gives the same false as a hidden one.
    bool Shown(const std::string& path) {
        engine::GameObject* o = session_.Find(path);
        return o && o->activeInHierarchy();
    }
    // False when the object or its Button is missing, and otherwise whatever Click reports, so
    // ASSERT_TRUE on it stops a test whose tap did nothing.
    bool Tap(const std::string& path) {
        engine::GameObject* o = session_.Find(path);
        engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->Click();
    }
    // A missing object or Text gives "(none)", which fails the comparison with a readable message
    // instead of dereferencing null.
    std::string TextOf(const std::string& path) {
        engine::GameObject* o = session_.Find(path);
        const engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(none)";
    }
    // Reads through the CurrencyManager instance, so it can only be called once the game is
    // launched.
    static double Coins() { return Plain(*brindlewick::CurrencyManager::Instance->currencyModel.CurrentAmount); }
    static int Cash() { return brindlewick::CurrencyManager::Instance->currencyModel.CurrentCash; }

    bwtest::GameSession session_;
};

// Splits the offer into the part owed for the time away and a bonus on top. At a rate of 3 coins a
// second the owed part would be 3 * 7200 * 0.5 = 10800, and the offer would have to lie between
// 10824 and 10900.
TEST_F(BoostsSceneTest, AGameClosedTwoHoursAgoOpensWithTheOfflinePopupAndPaysWhatItPromised) {
    // 10000 cats of a second or more outlast the two hours: the cat unit's rate for 7200 s, half of it offered.
    CraftSave(7200.0, 10.0F, 10000);
    Launch();
    // The popup must not be up in the first frame, only by the 33rd.
    EXPECT_FALSE(Shown(kPopup));
    Frames(32);
    ASSERT_TRUE(Shown(kPopup));
    // The manager reported its rate as it started, before the popup's moment: that rate counts.
    const brindlewick::OfflineEarningModel& rates = GameStateController::instance->PerSecEarning;
    // Must stop the test here, since the next line dereferences the result twice.
    ASSERT_NE(rates.Find("Cat"), nullptr);
    const double owed = Plain(**rates.Find("Cat")) * 7200.0 * 0.5;
    const CurrencyUnit offered = GameStateController::instance->OfflineEarning;
    const double bonus = Plain(offered) - owed;
    EXPECT_GE(bonus, 24.0);
    EXPECT_LE(bonus, 100.0);
    // The text is made from a copy, so offered stays as it was for the payout comparison at the
    // end.
    EXPECT_EQ(TextOf(std::string(kPopup) + "/Card/Amount"), "x" + CurrencyUnit(offered).ToDisplayString());
    // The returned text is dropped. The call comes first so that the picture below is chosen from
    // Value as the display conversion leaves it.
    CurrencyUnit shown(offered);
    (void)shown.ToDisplayString();
    // Only the displayed number counts, not its notation: 99 gives the single coin, 100 the stack
    // and 500 the heap.
    const char* picture = shown.Value < 100.0F ? "icon_coin" : shown.Value < 500.0F ? "coins_stack" : "coins_heap";
    EXPECT_EQ(session_.Find(std::string(kPopup) + "/Card/Coins")->GetComponent<engine::Image>()->sprite, picture);
    EXPECT_TRUE(Shown(std::string(kPopup) + "/Card/DoubleBtn"));

    // Read before the tap, because collecting adds to this balance.
    const double before = Coins();
    ASSERT_TRUE(Tap(std::string(kPopup) + "/Card/CollectBtn"));
    EXPECT_FALSE(Shown(kPopup));
    Frames(32);
    // The tolerance grows with the amount, for instance 0.36 on 36000, to leave room for rounding
    // in the running total.
    EXPECT_NEAR(Coins() - before, Plain(offered), Plain(offered) * 1e-5);
}

TEST_F(BoostsSceneTest, TheDoubleButtonDoublesTheAmountAfterAVideoWatchedThrough) {
    CraftSave(7200.0, 10.0F, 10000);
    Launch();
    Frames(32);
    ASSERT_TRUE(Shown(kPopup));
    ASSERT_TRUE(Tap(std::string(kPopup) + "/Card/DoubleBtn"));
    // The double button only opens the confirmation; the video starts from the watch button there.
    ASSERT_TRUE(Shown(std::string(kDialogs) + "WatchAdsPopup"));
    ASSERT_TRUE(Tap(std::string(kDialogs) + "WatchAdsPopup/Card/WatchBtn"));
    // The sponsor break watched to its end doubles the amount shown.
    session_.runner().RunSeconds(15.1);
    // The offer can be doubled once. The next check matters as well, because this button would
    // also read as hidden if the whole popup had closed.
    EXPECT_FALSE(Shown(std::string(kPopup) + "/Card/DoubleBtn"));
    EXPECT_TRUE(Shown(kPopup));
    // OfflineEarning is expected to keep the single amount after the video, so the test doubles
    // its own copy to get the text.
    CurrencyUnit doubled(GameStateController::instance->OfflineEarning);
    doubled.MultiplyCurrency(2.0F);
    EXPECT_EQ(TextOf(std::string(kPopup) + "/Card/Amount"), "x" + doubled.ToDisplayString());
}

TEST_F(BoostsSceneTest, ANewGameOpensWithoutThePopup) {
    Launch();
    // Runs well past the 33 frames within which the other tests see the popup open.
    Frames(60);
    EXPECT_FALSE(Shown(kPopup));
}

TEST_F(BoostsSceneTest, TheBellIsBoughtFromItsStationAndRunsAcrossARestart) {
    Launch();
    Frames(2);
    const std::string bell = std::string(kOffices) + "Bell/";
    EXPECT_FALSE(Shown(bell + "Unlocked")) << "room 0's bell waits for its hint";
    UnitController::instance->UnlockBell();  // as the bell's hint does
    EXPECT_TRUE(Shown(bell + "Unlocked"));
    EXPECT_EQ(TextOf(bell + "Unlocked/Timer/Text"), "00:00:00");
    ASSERT_TRUE(Tap(bell + "Unlocked/BellBtn"));
    ASSERT_TRUE(Shown(std::string(kDialogs) + "PowerupPopup"));
    EXPECT_EQ(TextOf(std::string(kDialogs) + "PowerupPopup/Card/Title"), "Bell");
    ASSERT_TRUE(Tap(std::string(kDialogs) + "PowerupPopup/Card/CashBtn"));
    EXPECT_FALSE(Shown(std::string(kDialogs) + "PowerupPopup"));
    EXPECT_EQ(Cash(), 3);
    // The bell speeds up the whole world's time, not one worker or machine.
    EXPECT_EQ(session_.world().time().timeScale, 2.0);
    session_.runner().RunSeconds(1.0);
    // One second run takes one second off the thirty minutes although the time scale is 2, so the
    // bell's own countdown does not run at double speed.
    EXPECT_EQ(TextOf(bell + "Unlocked/Timer/Text"), "00:29:59");
    EXPECT_TRUE(Shown(bell + "Unlocked/Glow")) << "the running look";

    // Quit comes before the clock moves, so the 600 seconds pass while the game is closed.
    session_.runner().Quit();
    session_.clock.Advance(600.0);
    Launch();
    Frames(2);
    // Fetched after the relaunch, so that it is the bell of the new run.
    const brindlewick::Bell& resumed = *UnitController::instance->Bell;
    EXPECT_TRUE(resumed.isEnabled);
    EXPECT_EQ(session_.world().time().timeScale, 2.0);
    // Of 1800 seconds, 1 was played and 600 passed while closed, which leaves 1199. The 2 seconds
    // of slack cover the frames around the restart.
    EXPECT_NEAR(resumed.totalTime - resumed.timeElapsed, 1800.0 - 1.0 - 600.0, 2.0);
}

TEST_F(BoostsSceneTest, TooLittleCashForTheDoublerOpensTheCashPopupWithItsVideo) {
    Launch();
    Frames(2);
    UnitController::instance->UnlockDoubler();  // as the doubler's hint does
    // Takes the cash away before the purchase is tried, so the doubler's price can no longer be
    // met.
    brindlewick::CurrencyManager::Instance->AddCash(-4);
    ASSERT_TRUE(Tap(std::string(kOffices) + "Doubler/Unlocked/DoublerBtn"));
    EXPECT_EQ(TextOf(std::string(kDialogs) + "PowerupPopup/Card/Title"), "Doubler");
    ASSERT_TRUE(Tap(std::string(kDialogs) + "PowerupPopup/Card/CashBtn"));
    EXPECT_TRUE(Shown(std::string(kDialogs) + "BuyMoreCashPopup"));
    // The shortage popup opens over the purchase popup, which stays open beneath it, and the
    // doubler stays off.
    EXPECT_TRUE(Shown(std::string(kDialogs) + "PowerupPopup"));
    EXPECT_FALSE(UnitController::instance->doubler->isEnabled);
    EXPECT_TRUE(Tap(std::string(kDialogs) + "BuyMoreCashPopup/Card/VideoBtn"));
    ASSERT_TRUE(Tap(std::string(kDialogs) + "BuyMoreCashPopup/Card/CloseBtn"));
    EXPECT_FALSE(Shown(std::string(kDialogs) + "BuyMoreCashPopup"));
}

TEST_F(BoostsSceneTest, TheCoinsPopupShowsItsOfferAndTheConfirmationItsButtons) {
    Launch();
    Frames(2);
    brindlewick::DialogPanelHandler& dialogs = *brindlewick::DialogPanelHandler::instance;
    dialogs.ShowNoCoinsPopup();
    const std::string popup = std::string(kDialogs) + "NoCoinsPopup/Card/";
    ASSERT_TRUE(Shown(popup + "Offer")) << "room 0's first field earns from the start";
    EXPECT_EQ(TextOf(popup + "Offer/Amount/Text"), "x" + dialogs.CoinsReward().ToDisplayString());
    // Either button closes the confirmation.
    for (const char* button : {"NotNowBtn", "WatchBtn"}) {
        // Shown again on each pass, because the button tapped before has closed it.
        dialogs.WatchAdsPopup->SetActive(true);
        EXPECT_TRUE(Tap(std::string(kDialogs) + "WatchAdsPopup/Card/" + button)) << button;
        EXPECT_FALSE(Shown(std::string(kDialogs) + "WatchAdsPopup")) << button;
    }
    // Ties the list to the scene: a popup added under Canvas/Dialogs must also join
    // objectsToDisable, or this count fails.
    EXPECT_EQ(dialogs.objectsToDisable.size(), session_.Find("Canvas/Dialogs")->childCount());
    // The coins popup is still open from above, so the next check sees it really being closed.
    dialogs.DisableOnTutorial(true, true);
    EXPECT_FALSE(Shown(std::string(kDialogs) + "NoCoinsPopup"));
    EXPECT_FALSE(Shown("Canvas/MapScreen"));
    EXPECT_FALSE(Shown("Canvas/WarehouseScreen"));
}

}  // namespace
