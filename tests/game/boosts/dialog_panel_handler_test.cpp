// The upgrading popup over stand-in roles of the unit shown: what it shows, the cash and video
// shortcuts, and shortcuts on an upgrade that is over.
#include "game/boosts/dialog_panel_handler.hpp"

#include <gtest/gtest.h>

#include "tests/game/boosts/upgrade_rig.hpp"

namespace brindlewick {
namespace {

using upgrade_test::StandInRole;
using upgrade_test::UpgradeRig;

// Widening days to 64 bits first makes the whole sum up to the minutes 64-bit before it is scaled
// to ticks. Span(1, 2, 3, 4) is (26 * 60 + 3) * 60 + 4 = 93784 seconds.
engine::TimeSpan Span(int days, int hours, int minutes, int seconds) {
    return engine::TimeSpan(((static_cast<std::int64_t>(days) * 24 + hours) * 60 + minutes) * 60 * engine::TimeSpan::kTicksPerSecond +
                            static_cast<std::int64_t>(seconds) * engine::TimeSpan::kTicksPerSecond);
}

TEST(RemainingTimeText, ShowsHoursMinutesAndSecondsWithoutDaysOrLeadingZeros) {
    // The first row's whole day is dropped, so 26 hours read as 2. In a negative span each part
    // carries its own sign: minus 65 seconds reads 0:-1:-5, the form the popup shows once an end
    // time has passed.
    struct Case {
        engine::TimeSpan span;
        const char* expected;
    } cases[] = {
        {Span(1, 2, 3, 4), "Remaining Time: 2:3:4"},
        {Span(0, 0, 45, 0), "Remaining Time: 0:45:0"},
        {Span(0, 23, 59, 59), "Remaining Time: 23:59:59"},
        {Span(0, 0, 0, 0), "Remaining Time: 0:0:0"},
        {engine::TimeSpan(-Span(0, 0, 1, 5).Ticks()), "Remaining Time: 0:-1:-5"},
    };
    for (const Case& c : cases) EXPECT_EQ(RemainingTimeText(c.span), c.expected);
}

class UpgradingPopupTest : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    // Tests that change a rig setting call this again after SetUp, as the setting takes effect at
    // launch. The truck has to be added anew each time, because the earlier pointer belongs to the
    // game just replaced.
    void Launch() {
        rig.Launch();
        truck = &rig.AddTruck();
        rig.Frames(1);
    }
    // A level-3 truck upgrade of 45 minutes, started now, shown in the popup.
    void StartAndOpen(int level = 3) {
        // The level goes in before Begin because the end time is worked out from it: level 3 at 15
        // minutes a level is 45 minutes, level 7 is 105. A failed ASSERT returns only from this
        // helper, so the test body would go on with no popup opened.
        truck->level = level;
        ASSERT_EQ(truck->Begin(CurrencyUnit(10.0f, Notations::K)), UpgradeStart::Started);
        Open(level);
    }
    void Open(int level) { rig.dialogs->ShowUpgradingPopup(truck->fill, level, UpgradeOf::delivery); }
    // Both the handler's flag and the object on screen have to say open. A false result proves
    // only that one of them is off.
    bool PopupOpen() const { return rig.dialogs->isUpgradingPopupEnabled && rig.Shown(rig.dialogs->UpgradingPopup); }
    const std::string& CashText() const { return rig.dialogs->UpgradingCash->text; }

    UpgradeRig rig;
    StandInRole<DeliveryManager>* truck = nullptr;
};

TEST_F(UpgradingPopupTest, OpensOnTheRoleWithFinishingNowAtTheLevelInCashUpToFive) {
    struct Case {
        int level;
        const char* cash;
    } cases[] = {{1, "1"}, {3, "3"}, {5, "5"}, {6, "5"}, {7, "5"}, {40, "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        rig.dialogs->HideUpgradingPopup();
        truck->fill->SetFillAmount(0.25F);
        // No frame runs between opening and the checks, so the slider's 0.25 comes from
        // ShowUpgradingPopup itself and not from the update made every frame.
        Open(c.level);
        EXPECT_EQ(CashText(), c.cash);
        EXPECT_TRUE(PopupOpen());
        EXPECT_EQ(rig.dialogs->TempupgradeOf, UpgradeOf::delivery);
        EXPECT_EQ(rig.dialogs->TempFillImage.get(), truck->fill);
        EXPECT_EQ(rig.dialogs->UpgradingSlider->fillAmount(), 0.25F);
    }
    EXPECT_EQ(upgrade_test::Played(*rig.sound, "BtnPress"), 6);
}

TEST_F(UpgradingPopupTest, FollowsTheRoleEveryFrameWhileOpen) {
    StartAndOpen();  // ends 45 minutes from now
    EXPECT_EQ(rig.dialogs->RemainingTime->text, "Remaining Time: 0:45:0");
    rig.clock.Advance(30 * 60);
    EXPECT_FALSE(truck->GetTimedUpgrade()->Check());  // the role's check moves the fill
    rig.Frames(1);                                    // and the frame one 60th of a second on
    // 30 of the 45 minutes have gone, which gives 2/3 on the slider. The frame takes a 60th of a
    // second off the remaining 15 minutes, and 14:59.98 is cut to whole seconds, not rounded.
    EXPECT_NEAR(rig.dialogs->UpgradingSlider->fillAmount(), 2.0F / 3.0F, 1e-6F);
    EXPECT_EQ(rig.dialogs->RemainingTime->text, "Remaining Time: 0:14:59");
    EXPECT_NEAR(rig.dialogs->time.TotalSeconds(), 15 * 60 - 1.0 / 60, 1e-3);

    // Closed, it follows nothing.
    rig.dialogs->HideUpgradingPopup();
    EXPECT_FALSE(rig.dialogs->TempFillImage);
    // With a minute more gone, a popup that still followed the role would read 0:13:59; the text
    // stays at its last value.
    rig.clock.Advance(60);
    rig.Frames(1);
    EXPECT_EQ(rig.dialogs->RemainingTime->text, "Remaining Time: 0:14:59");
}

TEST_F(UpgradingPopupTest, PastTheEndTheTimeGoesNegativeUntilTheRoleCompletesThenReadsZero) {
    StartAndOpen();
    rig.clock.Advance(45 * 60 + 3);
    rig.Frames(1);
    EXPECT_EQ(rig.dialogs->RemainingTime->text, "Remaining Time: 0:0:-3");
    // Completing clears the role's end time, and the popup then shows a zero span instead of
    // counting from an empty date.
    truck->UpgradeComplete();
    rig.Frames(1);
    EXPECT_TRUE(PopupOpen());  // it stays open when the upgrade completes on its own
    EXPECT_EQ(rig.dialogs->RemainingTime->text, "Remaining Time: 0:0:0");
}

TEST_F(UpgradingPopupTest, CashFinishesTheUpgradeForTheShownPrice) {
    StartAndOpen();  // 3 cash
    rig.dialogs->OnUpgradingCashClick();
    EXPECT_EQ(rig.Cash(), 7);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(truck->completions, 1);
    EXPECT_EQ(truck->level, 4);
    EXPECT_FALSE(truck->upgrading);
    ASSERT_EQ(rig.ads->events.size(), 1U);
    EXPECT_EQ(rig.ads->events[0], AnalyticsEvents::DeliveryUpgradeCash);
}

TEST_F(UpgradingPopupTest, TooLittleCashOpensTheCashPopupOverTheStillOpenUpgradingPopup) {
    // SetUp has already launched with the default cash, so a second launch is needed for the 4 to
    // count. Level 7 costs the capped 5, one more than there is.
    rig.startingCash = 4;
    Launch();
    StartAndOpen(7);  // 5 cash
    rig.dialogs->OnUpgradingCashClick();
    EXPECT_TRUE(rig.Shown(rig.dialogs->BuyMoreCashPopup));
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(rig.Cash(), 4);
    EXPECT_TRUE(truck->upgrading);
    EXPECT_EQ(truck->completions, 0);
    EXPECT_TRUE(rig.ads->events.empty());
}

TEST_F(UpgradingPopupTest, ACashPriceThatDoesNotReadAsAWholeNumberChangesNothing) {
    StartAndOpen();
    // The click takes its price from the text on the popup, so a text that is not a plain positive
    // whole number must be refused: stray characters, a sign, zero, or a number too large for a
    // 32-bit int. One upgrade serves all the rows because a refused click leaves it running.
    for (const char* text : {"", "abc", "3x", " 3", "-3", "0", "+2", "99999999999"}) {
        SCOPED_TRACE(text);
        rig.dialogs->UpgradingCash->text = text;
        const std::size_t warnings = rig.LogLines("cash price");
        rig.dialogs->OnUpgradingCashClick();
        EXPECT_EQ(rig.Cash(), 10);
        EXPECT_TRUE(truck->upgrading);
        EXPECT_TRUE(PopupOpen());
        EXPECT_FALSE(rig.Shown(rig.dialogs->BuyMoreCashPopup));
        EXPECT_EQ(rig.LogLines("cash price"), warnings + 1);
    }
}

TEST_F(UpgradingPopupTest, AWatchedVideoMovesTheEndHalfAnHourEarlierAndTheNextCheckCompletes) {
    StartAndOpen();
    rig.clock.Advance(30 * 60);
    rig.dialogs->OnUpgradingAdClick();
    EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::upgrades);
    EXPECT_TRUE(rig.Shown(rig.dialogs->WatchAdsPopup));
    EXPECT_TRUE(PopupOpen());

    // The end is copied first, as the next call changes it. 15 minutes were left, so moving the
    // end back by 30 puts it 15 minutes in the past; the upgrade still counts as running until the
    // role's own check sees that.
    const DateTime end = truck->end;
    rig.dialogs->OnUpgradingAdCompleted();
    EXPECT_FALSE(PopupOpen());
    EXPECT_DOUBLE_EQ((end - truck->end).TotalMinutes(), 30.0);
    EXPECT_TRUE(truck->upgrading);  // the video itself completes nothing
    ASSERT_EQ(rig.ads->events.size(), 1U);
    EXPECT_EQ(rig.ads->events[0], AnalyticsEvents::DeliveryUpgradeAd);
    rig.clock.Advance(1);
    EXPECT_TRUE(truck->GetTimedUpgrade()->Check());
}

TEST_F(UpgradingPopupTest, WithoutTheAdGatewayTheVideoButtonDoesNothing) {
    rig.withAds = false;
    Launch();
    StartAndOpen();
    rig.dialogs->OnUpgradingAdClick();
    EXPECT_FALSE(rig.Shown(rig.dialogs->WatchAdsPopup));
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(truck->upgrading);
}

TEST_F(UpgradingPopupTest, ShortcutsOnAnUpgradeThatIsOverChargeNothingAndChangeNothing) {
    struct Case {
        const char* what;
        void (DialogPanelHandler::*shortcut)();
    } cases[] = {{"cash", &DialogPanelHandler::OnUpgradingCashClick},
                 {"video request", &DialogPanelHandler::OnUpgradingAdClick},
                 {"video watched", &DialogPanelHandler::OnUpgradingAdCompleted}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAndOpen();
        truck->UpgradeComplete();  // finished on its own while the popup was open
        ASSERT_EQ(truck->level, 4);
        // The last request and the logged events stay from row to row, so both are cleared;
        // otherwise one made earlier could be taken for one made by this shortcut.
        rig.ads->RewardedOfCalled = RewardedAdsCall::none;
        rig.ads->events.clear();

        (rig.dialogs.get()->*c.shortcut)();
        EXPECT_EQ(rig.Cash(), 10);
        EXPECT_EQ(truck->level, 4);
        EXPECT_EQ(truck->completions, 1);
        EXPECT_TRUE(truck->end.IsZero());
        EXPECT_FALSE(PopupOpen());
        EXPECT_FALSE(rig.Shown(rig.dialogs->WatchAdsPopup));
        EXPECT_FALSE(rig.Shown(rig.dialogs->BuyMoreCashPopup));
        EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::none);
        EXPECT_TRUE(rig.ads->events.empty());
        truck->level = 3;
        // UpgradeComplete counts up, so without this the second row would see 2 completions.
        truck->completions = 0;
    }
}

TEST_F(UpgradingPopupTest, AShortcutOnARoleTheUnitNoLongerHasDoesNothing) {
    StartAndOpen();
    // The role goes while its upgrade is running and its popup is open. The click finds no role to
    // finish, so it takes no cash and logs nothing, but still closes the popup.
    rig.world().Destroy(&truck->gameObject());
    rig.dialogs->OnUpgradingCashClick();
    EXPECT_EQ(rig.Cash(), 10);
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(rig.ads->events.empty());
}

TEST_F(UpgradingPopupTest, EachRoleLogsItsOwnShortcutEvents) {
    auto& food = rig.AddRole(&UnitController::foodManager);
    auto& manager = rig.AddRole(&UnitController::managerController);
    auto& vet = rig.AddRole(&UnitController::vetController);
    struct Case {
        UpgradeOf role;
        UpgradeRole* component;
        AnalyticsEvents cash, ad;
    } cases[] = {
        {UpgradeOf::delivery, truck, AnalyticsEvents::DeliveryUpgradeCash, AnalyticsEvents::DeliveryUpgradeAd},
        {UpgradeOf::food, &food, AnalyticsEvents::FoodUpgradeCash, AnalyticsEvents::FoodUpgradeAd},
        {UpgradeOf::manager, &manager, AnalyticsEvents::ManagerUpgradeCash, AnalyticsEvents::ManagerUpgradeAd},
        {UpgradeOf::vet, &vet, AnalyticsEvents::VetUpgradeCash, AnalyticsEvents::VetUpgradeAd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.role));
        rig.ads->events.clear();
        ASSERT_EQ(c.component->GetTimedUpgrade()->Begin(CurrencyUnit(1.0f, Notations::K)), UpgradeStart::Started);
        rig.dialogs->ShowUpgradingPopup(nullptr, 1, c.role);
        // A video shortens the upgrade without finishing it, so one Begin serves both shortcuts
        // and the events come out as video, then cash. The popup closes after the video and must
        // be opened again for the cash click.
        rig.dialogs->OnUpgradingAdClick();
        rig.dialogs->OnUpgradingAdCompleted();
        rig.dialogs->ShowUpgradingPopup(nullptr, 1, c.role);
        rig.dialogs->OnUpgradingCashClick();
        EXPECT_FALSE(c.component->GetTimedUpgrade()->isUpgrading);
        EXPECT_EQ(rig.ads->events, (std::vector<AnalyticsEvents>{c.ad, c.cash}));
    }
    // Four roles at the level-1 price of 1 cash each, from a starting 10.
    EXPECT_EQ(rig.Cash(), 6);
}

TEST_F(UpgradingPopupTest, TheNoCoinsPopupIsShownPlain) {
    rig.dialogs->ShowNoCoinsPopup();
    EXPECT_TRUE(rig.Shown(rig.dialogs->BuyMoreCoinPopup));
}

}  // namespace
}  // namespace brindlewick
