// The daily list: when the screen shows at start, what a claim grants and where it moves the
// position (one day, two, two hundred, a clock that went backwards, a stored position past the
// list), the day tiles, the end of the list with and without looping, and a chest with no store.
#include "game/rewards/daily_reward_manager.hpp"

#include <gtest/gtest.h>

#include "game/core/constants_god.hpp"
#include "tests/game/rewards/rewards_rig.hpp"

namespace brindlewick::rewards_test {
namespace {

// Runs the daily rewards against a clock the test controls: a record of the position and last
// claim is stored, Launch loads and mends it, and a claim is then made by calling the button's
// handler. The position counts the rewards already claimed, so it is also the index of the next
// one. Results are read from the wallet, the fake store's list of opened chests, the log and the
// stored record. Settings and the stored record have to be in place before Launch.
struct ClaimCase {
    const char* name;
    bool stored;            // a record from an earlier run, else a new game
    int storedCount;
    double claimedAgo;      // seconds before now of the stored last claim (negative: in the future)
    // Decides whether the screen comes up by itself, not whether a claim is due.
    bool tutorialDone;
    bool shownAtStart;
    int countBeforeClaim;   // after the start's checks
    bool claimDue;
    int cashAfter;          // the wallet's cash after a claim
    // Chest numbers the store was asked to open. They do not follow the days: day 4 opens chest 4
    // and day 5 opens chest 3.
    std::vector<int> chests;
    int countAfterClaim;
    const char* logged;     // a fragment of the one mend line, or empty
};

TEST(DailyRewardsClaim, AcrossTheDaysAway) {
    // A full 24 hours is enough for a claim and 23 are not; at 200 days the position returns to 0,
    // at 199 it stays. A position of 99 is cut to the list's 7, and as the rig loops by default
    // the next claim is day 1 again: 2 cash and position 1.
    const ClaimCase cases[] = {
        {"a new game", false, 0, 0, true, false, 0, false, 0, {}, 0, ""},
        {"23 hours later", true, 0, 23 * kHour, true, false, 0, false, 0, {}, 0, ""},
        {"1 day later", true, 0, kDay, true, true, 0, true, 2, {}, 1, ""},
        {"2 days later, day 2", true, 1, 2 * kDay, true, true, 1, true, 0, {1}, 2, ""},
        {"the diamond day", true, 3, kDay, true, true, 3, true, 0, {4}, 4, ""},
        {"the platinum day", true, 4, kDay, true, true, 4, true, 0, {3}, 5, ""},
        {"a day, main tutorial not done", true, 2, kDay, false, false, 2, true, 5, {}, 3, ""},
        {"199 days away", true, 5, 199 * kDay, true, true, 5, true, 0, {2}, 6, ""},
        {"200 days away: the pass restarts", true, 5, 200 * kDay, true, true, 0, true, 2, {}, 1, ""},
        {"the clock went backwards", true, 3, -30 * kDay, true, false, 3, false, 0, {}, 3, "later than now"},
        {"a position past the list", true, 99, kDay, true, true, 7, true, 2, {}, 1, "claimedRewardsCount 99 -> 7"},
        {"a negative position", true, -4, kDay, true, true, 0, true, 2, {}, 1, "claimedRewardsCount -4 -> 0"},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        RewardsRig rig;
        rig.prefs.SetInt(ConstantsGod::MAIN_TUTORAIL_SHOWN, c.tutorialDone ? 1 : 0);
        // Subtracting the age puts a negative one in the future: -30 days is a claim 30 days ahead
        // of the clock.
        if (c.stored) rig.Store(RewardSaveModel{c.storedCount, rig.clock.NowUtc().AddSeconds(-c.claimedAgo)}, "DailyRewards");
        rig.Launch();
        DailyRewardManager& daily = *rig.daily;
        EXPECT_EQ(rig.dailyScreen->activeSelf(), c.shownAtStart);
        EXPECT_EQ(daily.rewardsSaved.claimedRewardsCount, c.countBeforeClaim);
        EXPECT_EQ(daily.IsClaimDue(), c.claimDue);
        EXPECT_EQ(rig.LogLines("Load mended"), *c.logged ? 1u : 0u);
        if (*c.logged) {
            EXPECT_EQ(rig.LogLines(c.logged), 1u);
        }

        // Opened by hand, as several cases do not show the screen at start and the button's state
        // is checked next.
        daily.OpenRewardsScreen();
        EXPECT_EQ(daily.claimBtn->interactable, c.claimDue);
        // Calls the handler directly, past the button's own state, so the cases with nothing due
        // also test that the handler refuses.
        daily.RewardClaimedBtn();
        EXPECT_EQ(rig.Cash(), c.cashAfter);
        EXPECT_EQ(rig.store->opened, c.chests);
        EXPECT_EQ(daily.rewardsSaved.claimedRewardsCount, c.countAfterClaim);
        EXPECT_EQ(rig.Events(AnalyticsEvents::DailyRewardCollect), c.claimDue ? 1 : 0);
        EXPECT_FALSE(daily.claimBtn->interactable) << "one claim a day";
        // Holds for a new game too, where nothing was stored before: the start itself leaves a
        // record at position 0.
        const RewardSaveModel saved = rig.Stored<RewardSaveModel>("DailyRewards");
        EXPECT_EQ(saved.claimedRewardsCount, c.countAfterClaim);
        if (c.claimDue) {
            EXPECT_EQ(saved.lastClaimed, rig.clock.NowUtc()) << "the claim starts the next day's wait";
        }
        EXPECT_FALSE(daily.IsClaimDue()) << "a second claim the same day";
    }
}

TEST(DailyRewardsClaim, AClockThatWentBackwardsGivesTheNextRewardADayLater) {
    RewardsRig rig;
    rig.prefs.SetInt(ConstantsGod::MAIN_TUTORAIL_SHOWN, 1);
    // About ten years ahead. One day on, a claim can only be due if the first launch replaced this
    // time and saved the new one for the relaunch to read.
    rig.Store(RewardSaveModel{2, rig.clock.NowUtc().AddDays(3650)}, "DailyRewards");
    rig.Launch();
    EXPECT_FALSE(rig.daily->IsClaimDue());
    rig.clock.Advance(kDay);
    rig.Relaunch();
    EXPECT_TRUE(rig.dailyScreen->activeSelf());
    rig.daily->RewardClaimedBtn();
    EXPECT_EQ(rig.Cash(), 5) << "day 3";
}

TEST(DailyRewardsTiles, ClaimedTodayAndToComeWithTheirDayNumbers) {
    RewardsRig rig;
    rig.Store(RewardSaveModel{2, rig.clock.NowUtc()}, "DailyRewards");
    rig.Launch();
    ASSERT_EQ(rig.daily->rewardsList.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const Reward& t = rig.Tile(i);
        const std::string day = "Day " + std::to_string(i + 1);
        EXPECT_EQ(t.dayText->text, day);
        EXPECT_EQ(t.dayActiveText->text, day);
        EXPECT_EQ(t.amountText->text, "x" + std::to_string(WeekOfRewards()[i].rewardAmount));
        // Two claimed rewards make index 2 the next one. It gets the highlighted look although the
        // last claim was just now and nothing is due yet: the position decides the look, not the
        // wait.
        const bool claimed = i < 2, today = i == 2;
        EXPECT_EQ(t.claimedBg->activeSelf(), claimed);
        EXPECT_EQ(t.toClaimBg->activeSelf(), today);
        EXPECT_EQ(t.claimBg->activeSelf(), !claimed && !today);
        EXPECT_EQ(t.tick->activeSelf(), claimed);
        EXPECT_EQ(t.claimText->gameObject().activeSelf(), claimed);
        EXPECT_EQ(t.dayText->gameObject().activeSelf(), !claimed && !today);
        EXPECT_EQ(t.dayActiveText->gameObject().activeSelf(), today);
        EXPECT_EQ(t.amountText->gameObject().activeSelf(), !claimed && !today);
        EXPECT_EQ(t.gameObject().localScale().x, today ? 1.25F : 1.0F);
        // Only the claimed tiles raise their icon; the next tile is enlarged instead.
        EXPECT_EQ(t.rewardIcon->gameObject().localPosition().y, claimed ? 25.0F : 0.0F);
    }
    EXPECT_EQ(rig.Tile(0).rewardIcon->sprite, "Currency1");
    EXPECT_EQ(rig.Tile(1).rewardIcon->sprite, "silverchest") << "icons match their kind ignoring case";
    EXPECT_EQ(rig.Tile(3).rewardIcon->sprite, "") << "a kind without an icon shows none";
}

TEST(DailyRewardsClaim, AtTheEndOfTheListTheLastRepeatsOrTheListStartsAgain) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "not looping");
        RewardsRig rig;
        rig.loopRewards = loop;
        // All seven are claimed, so there is no eighth to grant. Without looping, day 7 pays its 3
        // again and the position stays at 7; with looping, day 1 pays 2 and the position becomes
        // 1.
        rig.Store(RewardSaveModel{7, rig.clock.NowUtc().AddDays(-1)}, "DailyRewards");
        rig.Launch();
        rig.daily->RewardClaimedBtn();
        EXPECT_EQ(rig.Cash(), loop ? 2 : 3) << "day 1 again, or day 7 again";
        EXPECT_EQ(rig.daily->rewardsSaved.claimedRewardsCount, loop ? 1 : 7);
    }
}

TEST(DailyRewardsClaim, AChestWithNoStoreGrantsNothingAndStaysToClaim) {
    RewardsRig rig;
    rig.withStore = false;
    // Position 1 makes the silver chest of day 2 the next reward, which cannot be granted without
    // a store. The position and the claim time may move only after a grant, or the player would
    // lose the day's reward.
    rig.Store(RewardSaveModel{1, rig.clock.NowUtc().AddDays(-1)}, "DailyRewards");
    rig.Launch();
    rig.daily->RewardClaimedBtn();
    EXPECT_EQ(rig.daily->rewardsSaved.claimedRewardsCount, 1);
    EXPECT_TRUE(rig.daily->IsClaimDue());
    EXPECT_EQ(rig.LogLines("no store to open the SilverChest"), 1u);
    EXPECT_EQ(rig.Events(AnalyticsEvents::DailyRewardCollect), 0);
}

TEST(DailyRewardsClaim, AnEmptyListClaimsNothing) {
    RewardsRig rig;
    rig.rewards.clear();
    rig.Store(RewardSaveModel{3, rig.clock.NowUtc().AddDays(-2)}, "DailyRewards");
    rig.Launch();
    // The position is cut to the length of the list, here 0, and the claim then has no entry to
    // read and leaves everything as it was.
    EXPECT_EQ(rig.daily->rewardsSaved.claimedRewardsCount, 0);
    rig.daily->RewardClaimedBtn();
    EXPECT_EQ(rig.daily->rewardsSaved.claimedRewardsCount, 0);
    EXPECT_EQ(rig.Cash(), 0);
}

}  // namespace
}  // namespace brindlewick::rewards_test
