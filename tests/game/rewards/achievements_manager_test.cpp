// Achievements: completions in rising steps (beyond the list in the list's last step), one per
// report however large, the reward cap, keys in any letter case and unknown keys, the badges,
// collecting, the rows, and stored lists that do not match the definitions.
#include "game/rewards/achievements_manager.hpp"

#include <gtest/gtest.h>

#include "tests/game/rewards/rewards_rig.hpp"

namespace brindlewick::rewards_test {
namespace {

// Drives the achievements through a RewardsRig: definitions, the reset switch and any stored list
// are set before Launch, so the launch finds them. Reports then go in through
// UpdateAchievementsProgress, and their effects are read back from the live record, the screen's
// row, the badges and the stored list. Records and rows share the index of their definition, so
// Record(0) and Row(0) belong together. The tables hold expected values worked out by hand, and a
// new rig per case keeps counts and cash from carrying over.
struct StepCase {
    const char* name;
    bool resetCounts;
    // Amounts to add, not running totals: 10, 15, 25 bring the count to 10, 25, 50. The two lists
    // below are indexed by the report's position, so they need an entry for each report.
    std::vector<int> reports;
    std::vector<int> roundsAfter;   // after each report
    // A completing report already shows the next target: reaching 10 reads as 25.
    std::vector<int> targetsAfter;  // after each report
};

TEST(AchievementsProgress, CompletesInRisingStepsAndGoesOnInTheListsLastStep) {
    // The targets are 10, 25, 50, then on by the last step of 25: 75, 100, 125. The single report
    // of 100 completes round 1 only; the following reports of 1 find counts of 101, 102 and 103
    // already past 25, 50 and 75, and complete one round each.
    const StepCase cases[] = {
        {"counting on", false, {10, 15, 25, 25, 25}, {1, 2, 3, 4, 5}, {25, 50, 75, 100, 125}},
        {"short of each target", false, {9, 1, 14, 1}, {0, 1, 1, 2}, {10, 25, 25, 50}},
        {"restarting at each completion", true, {10, 15, 10, 25}, {1, 1, 2, 2}, {25, 25, 50, 50}},
        {"one report of 100 completes once", false, {100, 1, 1, 1}, {1, 2, 3, 4}, {25, 50, 75, 100}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        RewardsRig rig;
        // With the switch on, a completion sets the count back to zero while the targets still
        // rise: 10 ends round 1, then 15 and 10 add up to the 25 of round 2, and the last 25 falls
        // short of 50.
        rig.resetCountsOnCompletion = c.resetCounts;
        rig.Launch();
        // Taken once and read after each report, so the checks rely on the manager updating the
        // record in place.
        const AchievementSaveModel& r = *rig.achievements->Record(0);
        EXPECT_EQ(r.countsTodo, 10);
        for (std::size_t i = 0; i < c.reports.size(); ++i) {
            SCOPED_TRACE(i);
            rig.achievements->UpdateAchievementsProgress("Seller", c.reports[i]);
            EXPECT_EQ(r.recursionsDone, c.roundsAfter[i]);
            EXPECT_EQ(r.countsTodo, c.targetsAfter[i]);
        }
        // No pause or quit has happened here, so the reports themselves must have led to the
        // write.
        const AchievementSaveList saved = rig.Stored<AchievementSaveList>("Achievements");
        ASSERT_EQ(saved.size(), 2u);
        EXPECT_EQ(saved[0]->recursionsDone, c.roundsAfter.back()) << "every report is saved";
    }
}

// Paced writes (here an hour, so progress after the first write waits): the file catches up at
// a pause and at the quit.
TEST(AchievementsProgress, ProgressRightAfterAWriteWaitsForThePauseOrTheQuit) {
    RewardsRig rig;
    rig.Launch();
    rig.achievements->saveInterval = 3600.0;
    // Reads the stored list afresh on each call; entry 0 is the Seller.
    const auto stored = [&rig] { return rig.Stored<AchievementSaveList>("Achievements")[0]->countsDone; };
    rig.achievements->UpdateAchievementsProgress("Seller", 3);
    rig.achievements->UpdateAchievementsProgress("Seller", 1);
    // Gives a write made between frames its chance to happen. The 0 below shows that a list was
    // already stored before the reports and that neither report has reached it.
    rig.runner->RunFrames(2);
    EXPECT_EQ(stored(), 0) << "waiting";
    rig.runner->Pause();
    EXPECT_EQ(stored(), 4);
    rig.runner->Resume();
    rig.achievements->UpdateAchievementsProgress("Seller", 2);
    // The write at the pause starts a new wait, so the total of 4 + 2 = 6 stays in memory until
    // the quit.
    EXPECT_EQ(stored(), 4);
    rig.runner->Quit();
    EXPECT_EQ(stored(), 6);
}

TEST(AchievementsProgress, RoundsPayTheBaseTimesTheRoundAtMostFive) {
    const struct {
        int base;
        // Base times round, cut at 5: a base of 2 gives 2, 4, then 6 cut to 5.
        std::vector<int> pays;
    } cases[] = {{1, {1, 2, 3, 4, 5, 5, 5}}, {2, {2, 4, 5, 5}}, {5, {5, 5, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        RewardsRig rig;
        // Targets 1 and 2 go on in steps of 1, so a report of 1 completes a round each time and
        // the pays match the reports one to one.
        rig.definitions = {Definition("Treasurer", {1, 2}, c.base)};
        rig.Launch();
        AchievementSaveModel& r = *rig.achievements->Record(0);
        int total = 0;
        for (int pay : c.pays) {
            // Has to be read before the report, which completes the round and moves the row on to
            // the next one.
            EXPECT_EQ(rig.Row(0).NextReward(), pay);
            rig.achievements->UpdateAchievementsProgress("Treasurer", 1);
            total += pay;
            // Nothing is collected in between, so the cash piles up: for a base of 1 it ends at 1
            // + 2 + 3 + 4 + 5 + 5 + 5 = 25.
            EXPECT_EQ(r.claimAmount, total);
        }
    }
}

TEST(AchievementsProgress, KeysMatchInAnyCaseAndUnknownOnesAreIgnoredWithOneWarning) {
    RewardsRig rig;
    rig.Launch();
    rig.achievements->UpdateAchievementsProgress("vet upgrader", 1);
    EXPECT_EQ(rig.achievements->Record(1)->recursionsDone, 1);
    EXPECT_EQ(rig.achievements->GetAchievementIndex("VET UPGRADER"), 1);
    EXPECT_EQ(rig.achievements->GetAchievement("vet upgrader"), nullptr) << "the exact lookup minds the case";
    for (int i = 0; i < 3; ++i) rig.achievements->UpdateAchievementsProgress("Juggler", 5);
    EXPECT_EQ(rig.LogLines("no achievement \"Juggler\""), 1u);
    // An unknown key gives the number of definitions, not -1, so a caller has to compare the index
    // with the size before using it.
    EXPECT_EQ(rig.achievements->GetAchievementIndex("Juggler"), 2);
}

TEST(AchievementsProgress, CountsAndCashSaturateAtTheIntRange) {
    RewardsRig rig;
    rig.Launch();
    rig.achievements->UpdateAchievementsProgress("Seller", 2'000'000'000);
    // The sum would be 4,000,000,000, past the int maximum, and signed overflow is undefined in
    // C++. The count stops at the maximum instead and still completes a second round.
    rig.achievements->UpdateAchievementsProgress("Seller", 2'000'000'000);
    EXPECT_EQ(rig.achievements->Record(0)->countsDone, 2'147'483'647);
    EXPECT_EQ(rig.achievements->Record(0)->recursionsDone, 2);
}

TEST(AchievementsBadges, ShowWhileCashWaitsAndCollectingPaysIt) {
    RewardsRig rig;
    rig.Launch();
    EXPECT_FALSE(rig.settingsBadge->activeSelf());
    EXPECT_FALSE(rig.achievementsBadge->activeSelf());
    // The Seller's rounds 1 and 2 pay 1 + 2 = 3 and the vet's first round pays 2, so the wallet
    // ends at 5.
    rig.achievements->UpdateAchievementsProgress("Seller", 10);
    rig.achievements->UpdateAchievementsProgress("Seller", 15);
    rig.achievements->UpdateAchievementsProgress("Vet Upgrader", 1);
    EXPECT_TRUE(rig.settingsBadge->activeSelf());
    EXPECT_TRUE(rig.achievementsBadge->activeSelf());
    EXPECT_TRUE(rig.Row(0).claimButton->interactable);
    EXPECT_EQ(rig.Row(0).totalRewardAmountText->text, "x3");

    ASSERT_TRUE(rig.Row(0).claimButton->Click());
    EXPECT_EQ(rig.Cash(), 3);
    EXPECT_FALSE(rig.Row(0).claimButton->interactable);
    // The text shows the waiting total while there is one, else the coming pay. Both happen to be
    // 3 here, 1 + 2 before and 1 x 3 now, so the same text does not mean the cash was kept.
    EXPECT_EQ(rig.Row(0).totalRewardAmountText->text, "x3") << "now the next round's pay";
    EXPECT_TRUE(rig.settingsBadge->activeSelf()) << "the vet's cash still waits";
    EXPECT_FALSE(rig.Row(0).claimButton->Click()) << "nothing left to collect";

    ASSERT_TRUE(rig.Row(1).claimButton->Click());
    EXPECT_EQ(rig.Cash(), 5);
    EXPECT_FALSE(rig.settingsBadge->activeSelf());
    EXPECT_FALSE(rig.achievementsBadge->activeSelf());
    // The refused click in between adds neither an event nor a sound.
    EXPECT_EQ(rig.Events(AnalyticsEvents::AchievementCollect), 2);
    EXPECT_EQ(stand_in::Played(*rig.sound, "RewardClaim"), 2);
    const AchievementSaveList saved = rig.Stored<AchievementSaveList>("Achievements");
    EXPECT_TRUE(saved[0]->rewardClaimed && saved[1]->rewardClaimed);
    EXPECT_EQ(saved[0]->claimAmount + saved[1]->claimAmount, 0);

    rig.Relaunch();
    EXPECT_FALSE(rig.settingsBadge->activeSelf()) << "collected stays collected";
}

TEST(AchievementsRows, ShowProgressTargetRewardAndTheFinishedLook) {
    RewardsRig rig;
    // The last argument finishes the row after two rounds, while the three targets leave a third
    // round to reach.
    rig.definitions = {Definition("Seller", {10, 25, 50}, 1, 2)};
    rig.Launch();
    Achievement& row = rig.Row(0);
    EXPECT_EQ(row.gameObject().localScale().x, 1.11F);
    EXPECT_EQ(row.nameText->text, "Seller");
    EXPECT_EQ(row.descriptionText->text, "Do it 10 times");
    EXPECT_EQ(row.progressText->text, "0 / 10");
    EXPECT_EQ(row.rewardAmountText->text, "1");
    EXPECT_EQ(row.icon->sprite, "trophy");
    rig.achievements->UpdateAchievementsProgress("Seller", 5);
    EXPECT_FLOAT_EQ(row.progressBar->fillAmount(), 0.5F);
    EXPECT_EQ(row.progressText->text, "5 / 10");
    rig.achievements->UpdateAchievementsProgress("Seller", 5);
    EXPECT_EQ(row.descriptionText->text, "Do it 25 times");
    EXPECT_EQ(row.rewardAmountText->text, "2");
    // The object switched off at the finish sits two levels above the amount text, so this check
    // depends on that nesting in the row.
    EXPECT_TRUE(row.rewardAmountText->gameObject().parent()->parent()->activeSelf());

    rig.achievements->UpdateAchievementsProgress("Seller", 15);  // the second round of two: finished
    EXPECT_FLOAT_EQ(row.progressBar->fillAmount(), 1.0F);
    EXPECT_FALSE(row.progressText->gameObject().activeSelf());
    EXPECT_FALSE(row.rewardAmountText->gameObject().parent()->parent()->activeSelf());
    // The finished look sets the button to height 0 but leaves it usable, as the 1 + 2 cash of
    // both rounds still waits.
    EXPECT_EQ(row.claimButton->gameObject().anchoredPosition().y, 0.0F);
    EXPECT_EQ(row.claimButton->gameObject().anchoredPosition().x, 40.0F);
    ASSERT_TRUE(row.claimButton->Click());
    EXPECT_FALSE(row.claimButton->interactable);
    rig.achievements->UpdateAchievementsProgress("Seller", 25);
    EXPECT_EQ(rig.achievements->Record(0)->recursionsDone, 3) << "a finished row keeps counting and paying";
    EXPECT_TRUE(row.claimButton->interactable);
}

struct StoredCase {
    const char* name;
    // In file order, which may differ from the definitions, and a null entry is a missing record.
    // The expected values below go by definition instead.
    std::vector<Obj<AchievementSaveModel>> stored;
    // What each definition (Seller, Vet Upgrader) holds after the load.
    int sellerDone, sellerTodo, sellerRounds, sellerCash;
    int vetRounds, vetCash;
    bool badge;
    const char* logged;  // fragment of the one mend line, or empty
};

// The numbers go rounds, target, count, while the expected columns go count, target, rounds:
// Rec("Seller", 1, 25, 12, false, 1) is expected as 12, 25, 1, 1.
Obj<AchievementSaveModel> Rec(const char* name, int rounds, int todo, int done, bool claimed, int cash) {
    auto r = Obj<AchievementSaveModel>::Make();
    r->name = name;
    r->recursionsDone = rounds;
    r->countsTodo = todo;
    r->countsDone = done;
    r->rewardClaimed = claimed;
    r->claimAmount = cash;
    return r;
}

TEST(AchievementsStoredList, IsMatchedByNameAndMendedWithOneLogLine) {
    // The rounds done decide the target: 2 rounds with a target of 0 give the third one, 50. A
    // count past its target is cut to it, 900000 to 25, without completing the round. A record
    // whose name has no definition is dropped with its cash, like Juggler's 3.
    const StoredCase cases[] = {
        {"as saved", {Rec("Seller", 1, 25, 12, false, 1), Rec("Vet Upgrader", 0, 1, 0, true, 0)}, 12, 25, 1, 1, 0, 0, true, ""},
        {"shorter: a definition added since", {Rec("Seller", 2, 50, 30, true, 0)}, 30, 50, 2, 0, 0, 0, false,
         "holds 1 achievements of 2"},
        {"longer: a definition gone since",
         {Rec("Juggler", 4, 9, 9, false, 3), Rec("Vet Upgrader", 1, 3, 1, false, 2), Rec("Seller", 0, 10, 4, true, 0)},
         4, 10, 0, 0, 1, 2, true, "holds 3 achievements of 2"},
        {"other order and letter case", {Rec("vet upgrader", 1, 3, 2, false, 2), Rec("SELLER", 1, 25, 3, true, 0)}, 3, 25, 1, 0,
         1, 2, true, ""},
        {"a count past its target", {Rec("Seller", 1, 25, 900000, true, 0), Rec("Vet Upgrader", 0, 1, 0, true, 0)}, 25, 25, 1,
         0, 0, 0, false, "count 900000 -> 25"},
        {"a negative unclaimed amount", {Rec("Seller", 1, 25, 3, false, -7), Rec("Vet Upgrader", 0, 1, 0, true, 0)}, 3, 25, 1,
         0, 0, 0, false, "unclaimed cash -7 -> 0"},
        {"a target off the list", {Rec("Seller", 2, 0, 3, true, 0), Rec("Vet Upgrader", 0, 1, 0, true, 0)}, 3, 50, 2, 0, 0, 0,
         false, "target 0 -> 50"},
        {"negative rounds", {Rec("Seller", -3, 10, 3, true, 0), Rec("Vet Upgrader", 0, 1, 0, true, 0)}, 3, 10, 0, 0, 0, 0, false,
         "rounds -3 -> 0"},
        {"cash hidden as collected", {Rec("Seller", 1, 25, 3, true, 4), Rec("Vet Upgrader", 0, 1, 0, true, 0)}, 3, 25, 1, 4, 0, 0,
         true, "cash waiting"},
        {"a missing record", {nullptr, Rec("Vet Upgrader", 1, 3, 1, false, 2)}, 0, 10, 0, 0, 1, 2, true, "Seller had no record"},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        RewardsRig rig;
        AchievementSaveList stored;
        for (const auto& r : c.stored) stored.Add(r);
        rig.Store(stored, "Achievements");
        rig.Launch();
        ASSERT_EQ(rig.achievements->achievementsSaved.size(), 2u);
        const AchievementSaveModel& seller = *rig.achievements->Record(0);
        const AchievementSaveModel& vet = *rig.achievements->Record(1);
        // The name takes the definition's spelling even where the file held "SELLER".
        EXPECT_EQ(seller.name.str(), "Seller");
        EXPECT_EQ(vet.name.str(), "Vet Upgrader");
        EXPECT_EQ(seller.countsDone, c.sellerDone);
        EXPECT_EQ(seller.countsTodo, c.sellerTodo);
        EXPECT_EQ(seller.recursionsDone, c.sellerRounds);
        EXPECT_EQ(seller.claimAmount, c.sellerCash);
        EXPECT_EQ(vet.recursionsDone, c.vetRounds);
        EXPECT_EQ(vet.claimAmount, c.vetCash);
        // The badge follows the cash, not the claimed flag: 4 marked as collected still shows it,
        // while -7 mended to 0 does not.
        EXPECT_EQ(rig.settingsBadge->activeSelf(), c.badge);
        EXPECT_EQ(rig.achievements->achievementsList.size(), 2u) << "the screen still opens";
        // Another order or letter case is no damage and has to load without a mend line.
        EXPECT_EQ(rig.LogLines("Load mended: Achievements"), *c.logged ? 1u : 0u);
        if (*c.logged) {
            EXPECT_EQ(rig.LogLines(c.logged), 1u);
        }
    }
}

}  // namespace
}  // namespace brindlewick::rewards_test
