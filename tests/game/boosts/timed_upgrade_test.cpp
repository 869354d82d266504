// The steps every timed upgrade shares, on a stand-in role: the start with its payment and end
// time, the once-a-second check and its progress, the video's half hour, the finish.
#include "game/boosts/timed_upgrade.hpp"

#include <gtest/gtest.h>

#include "tests/game/boosts/upgrade_rig.hpp"

namespace brindlewick {
namespace {

using upgrade_test::StandInRole;
using upgrade_test::UpgradeRig;

class TimedUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Launch();
        truck = &rig.AddTruck();
        rig.Frames(1);
    }
    static double MinutesBetween(DateTime later, DateTime earlier) { return (later - earlier).TotalMinutes(); }

    UpgradeRig rig;
    StandInRole<DeliveryManager>* truck = nullptr;
    const CurrencyUnit price{100.0f, Notations::K};
};

TEST_F(TimedUpgradeTest, AStartPaysAndEndsLevelTimesTheMinutesPerLevelLater) {
    struct Case {
        int level, minutes;
        double expectedMinutes;
    } cases[] = {{1, 15, 15.0}, {3, 15, 45.0}, {10, 15, 150.0}, {2, 20, 40.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", " << c.minutes << " min per level");
        // The rows share one truck. The start before left it upgrading, and Begin would refuse
        // with AlreadyUpgrading, so the flag is cleared. The fill, backdrop and button are set to
        // the opposite of what a start leaves, so that each change has to come from Begin.
        truck->upgrading = false;
        truck->level = c.level;
        truck->minutes = c.minutes;
        truck->fill->SetFillAmount(0.7F);
        truck->backdrop->SetActive(false);
        truck->button->EnableBtn();
        const CurrencyUnit before = rig.Coins();
        const DateTime start = rig.Now();

        ASSERT_EQ(truck->Begin(price), UpgradeStart::Started);
        EXPECT_TRUE(truck->upgrading);
        EXPECT_DOUBLE_EQ(MinutesBetween(truck->end, start), c.expectedMinutes);
        EXPECT_EQ(truck->fill->fillAmount(), 0.0F);
        EXPECT_TRUE(truck->backdrop->activeSelf());
        EXPECT_FALSE(truck->button->btn->interactable);
        // SubtractCurrency changes the object it is called on and returns a status, so it works on
        // a copy of the balance. That balance is read afresh in each row, because each start pays
        // another 100K.
        CurrencyUnit expected(before);
        ASSERT_EQ(expected.SubtractCurrency(CurrencyUnit(price)), CurrencyStatus::Ok);
        EXPECT_EQ(rig.Coins(), expected);
    }
}

TEST_F(TimedUpgradeTest, AStartThatCannotGoAheadChangesNothing) {
    // 50 is the highest level, and the refusal covers levels beyond it as well. 99K is 1K short of
    // the price, the one refusal that opens the coins popup.
    struct Case {
        const char* what;
        int level;
        bool upgrading;
        CurrencyUnit coins;
        UpgradeStart expected;
        bool noCoinsPopup;
    } cases[] = {
        {"at the highest level", 50, false, {1.0f, Notations::M}, UpgradeStart::AtMaxLevel, false},
        {"past the highest level", 51, false, {1.0f, Notations::M}, UpgradeStart::AtMaxLevel, false},
        {"already upgrading", 3, true, {1.0f, Notations::M}, UpgradeStart::AlreadyUpgrading, false},
        {"short of coins", 3, false, {99.0f, Notations::K}, UpgradeStart::NotEnoughCoins, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.dialogs->BuyMoreCoinPopup->SetActive(false);
        truck->level = c.level;
        truck->upgrading = c.upgrading;
        // Five minutes ahead is not what a start would give, 45 at level 3, so a refused start
        // that still wrote the end time would show.
        const DateTime end = rig.Now().AddMinutes(5);
        truck->end = end;
        truck->backdrop->SetActive(false);
        truck->button->EnableBtn();
        *rig.wallet->currencyModel.CurrentAmount = c.coins;

        EXPECT_EQ(truck->Begin(price), c.expected);
        EXPECT_EQ(rig.Coins(), c.coins);
        EXPECT_EQ(truck->upgrading, c.upgrading);
        EXPECT_EQ(truck->end, end);
        EXPECT_FALSE(truck->backdrop->activeSelf());
        EXPECT_TRUE(truck->button->btn->interactable);
        EXPECT_EQ(rig.dialogs->BuyMoreCoinPopup->activeSelf(), c.noCoinsPopup);
    }
}

TEST_F(TimedUpgradeTest, TheDeveloperOverrideEndsEveryUpgradeTwoSecondsAfterItsStart) {
    UIHandler::DeveloperOverride = true;
    // Level 9 would otherwise take 9 * 15 = 135 minutes, so a result of 2 seconds cannot come from
    // the level.
    truck->level = 9;
    const DateTime start = rig.Now();
    ASSERT_EQ(truck->Begin(price), UpgradeStart::Started);
    EXPECT_DOUBLE_EQ((truck->end - start).TotalSeconds(), 2.0);
}

TEST_F(TimedUpgradeTest, ProgressIsTheShareOfTheDurationPassed) {
    truck->level = 3;  // 45 minutes
    truck->upgrading = true;
    const DateTime start = rig.Now();
    // Nothing is started here: Progress works from the end time and the duration, level times
    // minutes, here 3 * 15. Times outside the run are held between 0 and 1, so 10 minutes early
    // gives 0 and 90 minutes in gives 1.
    truck->end = start.AddMinutes(45);
    struct Case {
        double minutesIn;
        float expected;
    } cases[] = {{0.0, 0.0F}, {15.0, 1.0F / 3.0F}, {30.0, 2.0F / 3.0F}, {45.0, 1.0F}, {90.0, 1.0F}, {-10.0, 0.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutesIn);
        EXPECT_NEAR(truck->GetTimedUpgrade()->Progress(start.AddMinutes(c.minutesIn)), c.expected, 1e-6F);
    }
    // With no minutes per level the duration is zero; the result is full progress and not a
    // division by zero.
    truck->minutes = 0;
    EXPECT_EQ(truck->GetTimedUpgrade()->Progress(start), 1.0F);
}

TEST_F(TimedUpgradeTest, TheCheckShowsTheProgressAndSaysWhenTheEndTimeHasPassed) {
    truck->level = 3;
    ASSERT_EQ(truck->Begin(price), UpgradeStart::Started);
    truck->backdrop->SetActive(false);  // as a restart would leave it
    truck->button->EnableBtn();
    rig.clock.Advance(30 * 60);
    // Check does more than answer: besides moving the fill, it shows the backdrop and disables the
    // button again, so a running upgrade looks right after one check.
    EXPECT_FALSE(truck->GetTimedUpgrade()->Check());
    EXPECT_NEAR(truck->fill->fillAmount(), 2.0F / 3.0F, 1e-4F);
    EXPECT_TRUE(truck->backdrop->activeSelf());
    EXPECT_FALSE(truck->button->btn->interactable);

    rig.clock.Advance(15 * 60);  // exactly at the end: not yet later than it
    EXPECT_FALSE(truck->GetTimedUpgrade()->Check());
    rig.clock.Advance(1);
    EXPECT_TRUE(truck->GetTimedUpgrade()->Check());

    // The end time is still in the past here, so the false comes from the flag alone.
    truck->upgrading = false;
    EXPECT_FALSE(truck->GetTimedUpgrade()->Check());
}

TEST_F(TimedUpgradeTest, AVideoTakesHalfAnHourOffARunningUpgradeOnly) {
    truck->upgrading = true;
    const DateTime end = rig.Now().AddMinutes(40);
    truck->end = end;
    EXPECT_TRUE(truck->GetTimedUpgrade()->Shorten());
    EXPECT_DOUBLE_EQ(MinutesBetween(end, truck->end), 30.0);

    // An end time at the start of the calendar stays there rather than wrapping round.
    truck->end = DateTime();
    // The call still reports true, since the upgrade is running; only the subtraction is held at
    // zero.
    EXPECT_TRUE(truck->GetTimedUpgrade()->Shorten());
    EXPECT_TRUE(truck->end.IsZero());

    truck->upgrading = false;
    truck->end = end;
    EXPECT_FALSE(truck->GetTimedUpgrade()->Shorten());
    EXPECT_EQ(truck->end, end);
}

TEST_F(TimedUpgradeTest, FinishingClearsTheUpgradeOnceAndOnlyOnce) {
    truck->level = 2;
    ASSERT_EQ(truck->Begin(price), UpgradeStart::Started);
    truck->fill->SetFillAmount(0.5F);
    EXPECT_TRUE(truck->GetTimedUpgrade()->Finish());
    EXPECT_FALSE(truck->upgrading);
    EXPECT_TRUE(truck->end.IsZero());
    EXPECT_FALSE(truck->backdrop->activeSelf());
    EXPECT_EQ(truck->fill->fillAmount(), 0.0F);

    // The backdrop is switched on by hand so that a second Finish that cleared things again would
    // be seen. It returns false and touches nothing, so the result tells a caller whether there
    // was an upgrade to finish.
    truck->backdrop->SetActive(true);
    EXPECT_FALSE(truck->GetTimedUpgrade()->Finish());
    EXPECT_TRUE(truck->backdrop->activeSelf());
}

TEST_F(TimedUpgradeTest, TheUnitShownAnswersForEachRole) {
    auto& food = rig.AddRole(&UnitController::foodManager);
    auto& manager = rig.AddRole(&UnitController::managerController);
    EXPECT_EQ(CurrentUnitRole(UpgradeOf::delivery), static_cast<UpgradeRole*>(truck));
    EXPECT_EQ(CurrentUnitRole(UpgradeOf::food), static_cast<UpgradeRole*>(&food));
    EXPECT_EQ(CurrentUnitRole(UpgradeOf::manager), static_cast<UpgradeRole*>(&manager));
    EXPECT_EQ(CurrentUnitRole(UpgradeOf::vet), nullptr);

    // A role that was never added, like the vet above, and one that has been destroyed both come
    // back as null, so callers have one case to check. Destroying the whole unit does the same for
    // the truck.
    rig.world().Destroy(&food.gameObject());
    EXPECT_EQ(CurrentUnitRole(UpgradeOf::food), nullptr);
    rig.world().Destroy(&rig.unit->gameObject());
    EXPECT_EQ(CurrentUnitRole(UpgradeOf::delivery), nullptr);
}

}  // namespace
}  // namespace brindlewick
