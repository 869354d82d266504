// The bell and the doubler: buying time with cash or a video, the cap, counting (the bell per
// real second, the doubler per two unless the bell runs), the time away taken off at a resume,
// the bell's game speed across room switches and restarts, and the popup.
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/state/boost_rig.hpp"

namespace brindlewick {
namespace {

using boost_test::BoostRig;
using boost_test::Kinds;
using stand_in::Played;

constexpr double kMinute = 60.0;

// totalTime covers the whole run, the used part included, and timeElapsed counts up toward it, so
// what is left has to be worked out.
float Left(const Powerup& p) { return p.totalTime - p.timeElapsed; }

// Fractions of a second are cut, not rounded: 59.5 reads 00:00:59. 36061 is 10 * 3600 + 61, hence
// 10:01:01.
TEST(PowerupTimerText, HoursMinutesAndSecondsOfTwoDigitsEach) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {1799.0F, "00:29:59"}, {28800.0F, "08:00:00"}, {0.0F, "00:00:00"},
        {59.5F, "00:00:59"},   {36061.0F, "10:01:01"}, {86399.0F, "23:59:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(PowerupTimerText(c.seconds), c.text) << c.seconds;
}

TEST(Bell, BoughtWithCashItRunsTheGameTwiceAsFastForThirtyMinutesOfRealTime) {
    BoostRig rig;
    rig.Launch();
    Bell& bell = *rig.RoomBell();
    EXPECT_FALSE(bell.isEnabled);
    EXPECT_EQ(bell.timerText->text, "00:00:00");
    rig.dialogs->ShowPowerupsPopup(true);
    rig.dialogs->OnPowerupCashClick();
    EXPECT_EQ(rig.Cash(), 8);
    EXPECT_FALSE(rig.powerupPopup->activeSelf());
    EXPECT_TRUE(bell.isEnabled);
    EXPECT_EQ(rig.TimeScale(), 2.0);
    EXPECT_TRUE(bell.anim->GetBool("Ring"));
    EXPECT_EQ(rig.Events(AnalyticsEvents::BellEnableCash), 1);
    EXPECT_EQ(rig.Reports("Partnerman"), 0) << "a purchase is no restart";
    EXPECT_EQ(Played(*rig.sound, "PowerupStart"), 0);

    // 1 + 1797 real seconds leave the 1800 bought just unfinished, and 3 more pass the end. With
    // the game at double speed, a count in game time would have stopped the bell after 900 real
    // seconds, so the middle check tells the two apart.
    rig.RealSeconds(1.0);
    EXPECT_EQ(bell.timerText->text, "00:29:59");
    rig.RealSeconds(1797.0);
    EXPECT_TRUE(bell.isEnabled);
    rig.RealSeconds(3.0);
    EXPECT_FALSE(bell.isEnabled) << "thirty minutes of real time";
    EXPECT_EQ(rig.TimeScale(), 1.0);
    EXPECT_FALSE(bell.anim->GetBool("Ring"));
    EXPECT_EQ(bell.timerText->text, "00:00:00");
    EXPECT_EQ(Played(*rig.sound, "PowerupStop"), 1);
}

TEST(Doubler, CountsOneSecondPerTwoRealSecondsUnlessTheBellRuns) {
    for (const bool bellOn : {false, true}) {
        SCOPED_TRACE(bellOn ? "the bell runs" : "the bell is off");
        BoostRig rig;
        rig.Launch();
        if (bellOn) rig.RoomBell()->EnableBell(600.0F, false);
        rig.dialogs->ShowPowerupsPopup(false);
        rig.dialogs->OnPowerupAdClick();
        EXPECT_EQ(rig.ads->RewardedOfCalled, RewardedAdsCall::powerups);
        rig.dialogs->OnPowerupAdCompleted();
        Doubler& doubler = *rig.RoomDoubler();
        EXPECT_TRUE(doubler.isEnabled);
        EXPECT_EQ(doubler.totalTime, 900.0F);
        rig.RealSeconds(1.5);  // the first count comes at the next idle wake
        // The start is read after the first count, so that waiting for it does not spoil the rate:
        // 20 more real seconds add about 10 counts, or 20 with the bell. The margin of 1 allows
        // for a count that falls just outside the window.
        const float start = doubler.timeElapsed;
        rig.RealSeconds(20.0);
        EXPECT_NEAR(doubler.timeElapsed - start, bellOn ? 20.0F : 10.0F, 1.0F);
    }
}

TEST(Powerups, CashAndVideoBuyTheirTimeForEitherPowerup) {
    // Cash buys 1800 seconds for 2, and a video 900 seconds for none. A row with logged false
    // expects no event at all: its named event must occur zero times and the whole list must be
    // empty.
    const struct {
        const char* name;
        bool bell;
        bool video;
        float added;
        int cashLeft;
        AnalyticsEvents event;
        bool logged;
    } cases[] = {
        {"bell for cash", true, false, 1800.0F, 8, AnalyticsEvents::BellEnableCash, true},
        {"bell by video", true, true, 900.0F, 10, AnalyticsEvents::BellEnableAd, true},
        {"doubler for cash", false, false, 1800.0F, 8, AnalyticsEvents::DoublerEnableAd, false},
        {"doubler by video", false, true, 900.0F, 10, AnalyticsEvents::DoublerEnableAd, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoostRig rig;
        rig.Launch();
        rig.dialogs->ShowPowerupsPopup(c.bell);
        EXPECT_EQ(rig.powerupTitle->text, c.bell ? "Bell" : "Doubler");
        EXPECT_EQ(rig.powerupIcon->sprite, c.bell ? "bell" : "doubler");
        if (c.video) {
            rig.dialogs->OnPowerupAdClick();
            EXPECT_TRUE(rig.watchAds->activeSelf());
            EXPECT_TRUE(rig.powerupPopup->activeSelf()) << "open until the video is watched";
            rig.dialogs->OnPowerupAdCompleted();
            EXPECT_FALSE(rig.watchAds->activeSelf());
        } else {
            rig.dialogs->OnPowerupCashClick();
        }
        // Bell and Doubler are different types, so one branch is cast to the shared base to give
        // the conditional a single type. The second reference is the powerup not bought, which has
        // to stay off.
        const Powerup& p = c.bell ? static_cast<const Powerup&>(*rig.RoomBell()) : *rig.RoomDoubler();
        const Powerup& other = c.bell ? static_cast<const Powerup&>(*rig.RoomDoubler()) : *rig.RoomBell();
        EXPECT_FALSE(rig.powerupPopup->activeSelf());
        EXPECT_TRUE(p.isEnabled);
        EXPECT_EQ(p.totalTime, c.added);
        EXPECT_FALSE(other.isEnabled);
        EXPECT_EQ(rig.Cash(), c.cashLeft);
        EXPECT_EQ(rig.Events(c.event), c.logged ? 1 : 0);
        EXPECT_EQ(rig.ads->events.size(), c.logged ? 1u : 0u);
    }
}

TEST(Powerups, TooLittleCashOpensTheCashPopupOverThePowerupPopup) {
    BoostRig rig;
    rig.startingCash = 1;
    rig.Launch();
    rig.dialogs->ShowPowerupsPopup(true);
    rig.dialogs->OnPowerupCashClick();
    EXPECT_TRUE(rig.noCash->activeSelf());
    EXPECT_TRUE(rig.powerupPopup->activeSelf());
    EXPECT_EQ(rig.Cash(), 1);
    EXPECT_FALSE(rig.RoomBell()->isEnabled);
}

TEST(Powerups, TimeIsAddedToWhatIsLeftUpToTheCapAndAtTheCapNothingIsCharged) {
    // The cap of 28800 seconds, 8 hours, applies to totalTime and not to what is left. So 28000 +
    // 1800 stops at 28800, adding 800 for the full 2 cash, and a run at 28800 with 100 counted
    // cannot be extended although only 28700 remain.
    const struct {
        const char* name;
        float total, elapsed;  // the run before the purchase
        float totalAfter;
        int cashLeft;
    } cases[] = {
        {"10 minutes left: 40 remain", 1200.0F, 600.0F, 3000.0F, 8},
        {"past the cap: stops at the cap", 28000.0F, 100.0F, 28800.0F, 8},
        {"at the cap: nothing bought", 28800.0F, 100.0F, 28800.0F, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoostRig rig;
        BoostRig::StorePowerup(BoostRig::kBellId, c.total, c.elapsed, true, rig.clock.NowLocal());
        rig.Launch();  // resumes with total - elapsed, less the first count
        Bell& bell = *rig.RoomBell();
        // The resume has already taken the used time out of the total and counted once, so the
        // row's own figures are put back before buying.
        bell.totalTime = c.total;
        bell.timeElapsed = c.elapsed;
        rig.dialogs->ShowPowerupsPopup(true);
        rig.Frames(1);
        EXPECT_EQ(rig.powerupCash->interactable, c.cashLeft != 10) << "greyed at the cap";
        rig.dialogs->OnPowerupCashClick();
        EXPECT_EQ(bell.totalTime, c.totalAfter);
        EXPECT_EQ(rig.Cash(), c.cashLeft);
        EXPECT_EQ(Left(bell), c.totalAfter - c.elapsed) << "time already counted still counts";
        rig.dialogs->ShowPowerupsPopup(true);
        rig.dialogs->OnPowerupAdClick();
        // Only the first row has room left after its purchase, 3000 of 28800, so only there does
        // the video button open the request.
        EXPECT_EQ(rig.watchAds->activeSelf(), bell.RoomToAdd() > 0.0F) << "no video for nothing";
    }
}

TEST(Powerups, ARunSavedAndResumedLaterLosesTheTimeAway) {
    // The time away comes off what was left, then the first count takes one more: 1500 - 600 - 1 =
    // 899. An hour away uses up the doubler's 300 seconds, so it starts and stops at once. A save
    // time in the future counts as no time away: 1500 - 1 = 1499.
    const struct {
        const char* name;
        const char* id;
        float left;
        double away;
        bool running;  // after the resume's first count
        float leftAfter;
        const char* achievement;
    } cases[] = {
        {"bell: 25 minutes left, back 10 minutes later", BoostRig::kBellId, 1500.0F, 10 * kMinute, true, 899.0F, "Partnerman"},
        {"doubler: 5 minutes left, back an hour later", BoostRig::kDoublerId, 300.0F, 60 * kMinute, false, 0.0F, "Doubleman"},
        {"bell: a clock that went backwards gives nothing back", BoostRig::kBellId, 1500.0F, -30 * kMinute, true, 1499.0F, "Partnerman"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoostRig rig;
        // The save time is moved back by the time away, so a negative value puts it in the future.
        // The counted time is 1800 less what is left, which makes the stored run match the row.
        BoostRig::StorePowerup(c.id, 1800.0F, 1800.0F - c.left, true, rig.clock.NowLocal().AddSeconds(-c.away));
        rig.Launch();
        // Going through string_view compares the characters and not the two pointers.
        const bool bell = std::string_view(c.id) == BoostRig::kBellId;
        const Powerup& p = bell ? static_cast<const Powerup&>(*rig.RoomBell()) : *rig.RoomDoubler();
        EXPECT_EQ(p.isEnabled, c.running);
        if (c.running) {
            EXPECT_EQ(Left(p), c.leftAfter);
        }
        EXPECT_EQ(rig.Reports(c.achievement), 1) << "a resumed run restarts";
        EXPECT_EQ(Played(*rig.sound, "PowerupStart"), 1);
        EXPECT_EQ(Played(*rig.sound, "PowerupStop"), c.running ? 0 : 1);
        EXPECT_EQ(rig.TimeScale(), bell && c.running ? 2.0 : 1.0);
    }
}

TEST(Bell, FollowsThePlayerAcrossARoomSwitchAndARestart) {
    BoostRig rig;
    rig.kinds = Kinds(3, 10);
    rig.unlockedRooms = 3;
    rig.Launch();
    rig.RoomBell()->EnableBell(1800.0F, false);
    rig.RealSeconds(10.0);
    const float left = Left(*rig.RoomBell());
    EXPECT_EQ(rig.TimeScale(), 2.0);

    rig.state->SpawnRoom(1);
    rig.Frames(1);  // the old room goes at the end of the frame; the new bell starts on the next
    EXPECT_EQ(rig.Unit()->animalManaging, "Dog");
    // Each room has its own bell, so it is looked up again after the switch. The run carries over
    // to the new one together with the double speed, losing no more than the margin of a second.
    Bell& next = *rig.RoomBell();
    EXPECT_TRUE(next.isEnabled);
    EXPECT_EQ(rig.TimeScale(), 2.0);
    EXPECT_NEAR(Left(next), left, 1.0F);

    rig.Restart(10 * kMinute);
    EXPECT_EQ(rig.state->gameStateModel.currentRoomNo, 1);
    EXPECT_TRUE(rig.RoomBell()->isEnabled);
    EXPECT_EQ(rig.TimeScale(), 2.0);
    // Ten minutes closed cost 600 seconds; the margin of 2 covers the counts made around the
    // switch and the launch.
    EXPECT_NEAR(Left(*rig.RoomBell()), left - 600.0F, 2.0F);
    EXPECT_EQ(rig.Reports("Partnerman"), 1) << "the restart resumes it, as does each room's bell";
}

TEST(Bell, NeverLeavesTheGameFastWhenItIsNotRunning) {
    BoostRig rig;
    rig.kinds = Kinds(2, 10);
    rig.unlockedRooms = 2;
    rig.Launch();
    rig.RoomBell()->EnableBell(1800.0F, false);
    EXPECT_EQ(rig.TimeScale(), 2.0);
    // The bell goes without having been stopped or having run out, so the speed has to be reset by
    // its removal.
    rig.runner->world().Destroy(&rig.RoomBell()->gameObject());
    rig.Frames(1);
    EXPECT_EQ(rig.TimeScale(), 1.0) << "a running bell that goes sets it back";

    // The game left fast by something else, and a room whose bell has nothing stored.
    rig.runner->world().SetTimeScale(2.0);
    // With the run still stored, the next room's bell could resume it and hold double speed by
    // right, which would prove nothing about an idle one.
    std::filesystem::remove(rig.data.Saves() / (std::string(BoostRig::kBellId) + ".txt"));
    rig.state->SpawnRoom(1);
    rig.Frames(2);
    EXPECT_FALSE(rig.RoomBell()->isEnabled);
    EXPECT_EQ(rig.TimeScale(), 1.0) << "an idle bell's load sets it back";
}

TEST(Powerups, APauseCountsTheTimeAwayOnTheWallClock) {
    BoostRig rig;
    rig.Launch();
    rig.RoomBell()->EnableBell(1800.0F, false);
    rig.RealSeconds(2.0);
    const float left = Left(*rig.RoomBell());
    // The same game goes on here, without a new launch, and 5 minutes away take 300 seconds off
    // what the bell has left.
    rig.runner->Pause(5 * kMinute);
    rig.runner->Resume();
    EXPECT_TRUE(rig.RoomBell()->isEnabled);
    EXPECT_NEAR(Left(*rig.RoomBell()), left - 300.0F, 1.0F);
}

TEST(Powerups, AStoredTimeThatCannotBeUsedReadsAsZero) {
    const float nan = std::nanf("");
    // A value that is negative, infinite or not a number becomes 0, and each one mended logs a
    // line. A counted time of -50 becomes 0, so 100 seconds are left and 99 after the first count;
    // kept as it was, it would have given 150. A total mended to 0 leaves nothing to run.
    const struct {
        const char* name;
        float total, elapsed;
        int mended;
        bool running;
        float left;  // after the resume's first count
    } cases[] = {
        {"total not a number", nan, 0.0F, 1, false, 0.0F},
        {"negative counted time", 100.0F, -50.0F, 1, true, 99.0F},
        {"both unusable", -1.0F, INFINITY, 2, false, 0.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoostRig rig;
        BoostRig::StorePowerup(BoostRig::kDoublerId, c.total, c.elapsed, true, rig.clock.NowLocal());
        rig.Launch();
        const Doubler& d = *rig.RoomDoubler();
        EXPECT_EQ(rig.LogLines("Load mended: Doubler"), static_cast<std::size_t>(c.mended));
        EXPECT_EQ(d.isEnabled, c.running);
        EXPECT_EQ(Left(d), c.left);
        EXPECT_EQ(d.timerText->text, c.running ? "00:01:39" : "00:00:00");
    }
}

TEST(Powerups, ARunningDoublerDoublesTheCoinsAdded) {
    BoostRig rig;
    rig.Launch();
    rig.RoomDoubler()->EnableDoubler(900.0F, false);
    rig.wallet->AddCurrency(CurrencyUnit(100.0F, Notations::s));
    // The doubler acts at the moment coins are added: 100 becomes 200, and once it is off the next
    // 100 goes in as it is, making 300. Coins already held are not changed.
    EXPECT_EQ(rig.Coins(), CurrencyUnit(200.0F, Notations::s));
    rig.RoomDoubler()->DisableDoubler();
    rig.wallet->AddCurrency(CurrencyUnit(100.0F, Notations::s));
    EXPECT_EQ(rig.Coins(), CurrencyUnit(300.0F, Notations::s));
}

TEST(PowerupPopup, TheBarIsFullFromTheFirstCountedSecondAndTheTimerShowsWhatIsLeft) {
    BoostRig rig;
    rig.Launch();
    rig.dialogs->ShowPowerupsPopup(true);
    rig.Frames(1);
    EXPECT_EQ(rig.powerupSlider->fillAmount(), 0.0F);
    EXPECT_EQ(rig.powerupTimer->text, "00:00:00");
    rig.RoomBell()->EnableBell(1800.0F, false);
    rig.RealSeconds(1.5);
    rig.Frames(1);  // the popup reads the powerup at the start of a frame, before it counts
    EXPECT_EQ(rig.powerupSlider->fillAmount(), 1.0F);
    EXPECT_EQ(rig.powerupTimer->text, rig.RoomBell()->timerText->text);
    // The popup is compared both with the room's own timer and with the time really left, so the
    // two displays cannot pass by agreeing on a wrong text.
    EXPECT_EQ(rig.powerupTimer->text, PowerupTimerText(Left(*rig.RoomBell())));
    rig.dialogs->HidePowerupsPopup();
    EXPECT_FALSE(rig.powerupPopup->activeSelf());
    EXPECT_FALSE(rig.dialogs->isPowerupPopupEnabled);
}

TEST(PowerupLooks, RoomZeroOpensItsPowerupsItselfOnlyWithoutTheTutorialPopups) {
    for (const bool popups : {false, true}) {
        SCOPED_TRACE(popups ? "with the tutorial popups" : "without them");
        BoostRig rig;
        rig.tutorialController = popups;
        rig.Launch();
        const UnitController& unit = *rig.Unit();
        // The locked and unlocked looks are separate objects, so the bell is checked on both:
        // exactly one may be on.
        EXPECT_EQ(unit.bellUnlocked->activeSelf(), !popups);
        EXPECT_EQ(unit.bellLocked->activeSelf(), popups);
        EXPECT_EQ(unit.doublerUnlocked->activeSelf(), !popups);
    }
}

}  // namespace
}  // namespace brindlewick
