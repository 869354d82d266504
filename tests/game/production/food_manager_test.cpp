/*
 * Starts a food machine from a rig whose setup the test fills in first, then steps time or calls
 * FoodManager directly and reads its record, labels, feeders and saves. The setup and any saved
 * record must be in place before the launch, because level, storage, stock and hiring are settled
 * there. Tests about stock, price and timing go through LaunchMachine, which leaves the feeders
 * out so that none of them draws on the stock; tests about hiring call Launch themselves. Values
 * put into foodModel by hand show in the labels and the staff after InitializeUpgradesData.
 */
#include "game/production/food_manager.hpp"

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/core/persisted.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "tests/game/production/food_rig.hpp"

namespace brindlewick::food_test {
namespace {

// The machine alone, with no feeder template; `producing` false keeps the stock where a test
// puts it.
void LaunchMachine(FoodRig& rig, bool producing = true) {
    // Both flags are overwritten here, so a test can't choose them through the setup if it
    // launches this way.
    rig.setup.isStarted = producing;
    rig.setup.withFeederTemplate = false;
    rig.Launch();
}

TEST(FoodProduction, ProducesEverySecondUpToTheStorageAndShowsRateAndStock) {
    FoodRig rig;
    rig.setup.InitialFood = 1.5F;
    rig.setup.FoodInitialStorage = 40;
    LaunchMachine(rig);
    FoodManager& food = *rig.food;
    EXPECT_EQ(food.FoodPerSec->text, "1.5/Sec");
    EXPECT_FLOAT_EQ(food.foodModel.currentFood, 1.5F) << "the first step runs at once";
    rig.Seconds(3.0);
    // One step at the launch and three more in three seconds: 4 * 1.5 = 6.
    EXPECT_FLOAT_EQ(food.foodModel.currentFood, 6.0F);
    EXPECT_EQ(food.FoodInStock->text, "6/40");
    rig.Seconds(27.0);
    // Thirty seconds make 31 steps, or 46.5 without a limit, so the stock stops at the storage of
    // 40.
    EXPECT_FLOAT_EQ(food.foodModel.currentFood, 40.0F);
    EXPECT_EQ(food.FoodInStock->text, "40/40");
    EXPECT_EQ(food.GetCurrentFood(), 40);
}

TEST(FoodProduction, TheRateFollowsTheLevelAndReadsInTenths) {
    // The rate is the first amount times the level, as in 1.5 * 5 = 7.5. Whole rates drop the
    // decimal, and 0.25 rounds up to 0.3.
    const struct {
        float initialFood;
        int level;
        const char* rate;
    } cases[] = {{1.5F, 5, "7.5/Sec"}, {2.0F, 4, "8/Sec"}, {1.0F, 1, "1/Sec"}, {0.25F, 1, "0.3/Sec"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        FoodRig rig;
        rig.setup.InitialFood = c.initialFood;
        rig.setup.InitialFoodModel.currentLevel = c.level;
        LaunchMachine(rig);
        EXPECT_EQ(rig.food->FoodPerSec->text, c.rate);
    }
}

TEST(FoodProduction, StorageGrowsByHalfTheFirstStoragePerLevel) {
    // The half is a whole-number division, so odd storages lose their remainder before it is
    // multiplied: 25 at level 3 gives 25 + 2 * 12 = 49, not 50, and 7 at level 4 gives 7 + 3 * 3 =
    // 16.
    const struct {
        int storage, level, capacity;
    } cases[] = {{25, 1, 25}, {25, 3, 49}, {5, 3, 9}, {7, 4, 16}, {20, 50, 510}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.storage << " at level " << c.level);
        FoodRig rig;
        rig.setup.FoodInitialStorage = c.storage;
        rig.setup.InitialFoodModel.currentLevel = c.level;
        LaunchMachine(rig);
        EXPECT_EQ(rig.food->currentStorage, c.capacity);
        EXPECT_EQ(rig.food->currLevelText->text, "Lvl " + std::to_string(c.level));
    }
}

TEST(FoodProduction, ASavedStockSurvivesTheStart) {
    FoodRig rig;
    rig.setup.FoodInitialStorage = 20;
    // The values are level, upgrading flag, upgrade end and stock. A record found at the start
    // takes the place of the setup's starting record.
    ASSERT_TRUE(SaveRecord(FoodModel{3, false, {}, 30.0F}, rig.setup.foodId));
    LaunchMachine(rig);
    // Level 3 stores 40; the first step adds 3 to the 30 kept.
    EXPECT_EQ(rig.food->currentStorage, 40);
    EXPECT_FLOAT_EQ(rig.food->foodModel.currentFood, 33.0F);
}

TEST(FoodProduction, ANewGameSavesTheUnitsStartingRecordAtOnce) {
    FoodRig rig;
    rig.setup.InitialFoodModel = FoodModel{2, false, {}, 4.0F};
    LaunchMachine(rig);
    std::optional<FoodModel> saved = SaveData::Load<FoodModel>(rig.setup.foodId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentLevel, 2);
    // The saved stock is still the starting 4, so the record is written before the first
    // production step adds to it.
    EXPECT_FLOAT_EQ(saved->currentFood, 4.0F);
}

TEST(FoodProduction, ImpossibleStoredValuesAreMendedOneLineEach) {
    // Levels are pulled into 1 to 50, and a stock that is negative, infinite or not a number
    // becomes 0. The count is per mended value, so a record with a bad level and a bad stock logs
    // two lines, and a good record logs none.
    const struct {
        FoodModel stored;
        int level;
        float stockBeforeTheFirstStep;
        int lines;
    } cases[] = {
        {{0, false, {}, 5.0F}, 1, 5.0F, 1},
        {{-3, false, {}, 5.0F}, 1, 5.0F, 1},
        {{51, false, {}, 5.0F}, 50, 5.0F, 1},
        {{2, false, {}, -4.0F}, 2, 0.0F, 1},
        {{2, false, {}, std::numeric_limits<float>::quiet_NaN()}, 2, 0.0F, 1},
        {{0, false, {}, std::numeric_limits<float>::infinity()}, 1, 0.0F, 2},
        {{7, false, {}, 5.0F}, 7, 5.0F, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.stored.currentLevel << " stock " << c.stored.currentFood);
        FoodRig rig;
        rig.setup.InitialFood = 0.5F;
        // Large enough that the storage limit never hides the result. Level 51, for example, is
        // mended to 50 and the first step gives 5 + 0.5 * 50 = 30.
        rig.setup.FoodInitialStorage = 1000;
        ASSERT_TRUE(SaveRecord(c.stored, rig.setup.foodId));
        LaunchMachine(rig);
        EXPECT_EQ(rig.food->foodModel.currentLevel, c.level);
        EXPECT_FLOAT_EQ(rig.food->foodModel.currentFood, c.stockBeforeTheFirstStep + 0.5F * static_cast<float>(c.level));
        std::size_t lines = 0;
        // The comparison counts as 1 for a line that mentions this record and 0 for the others.
        for (const auto& e : rig.log.Entries()) lines += e.line.find("Load mended: cat_food") != std::string::npos;
        EXPECT_EQ(lines, static_cast<std::size_t>(c.lines));
    }
}

TEST(FoodProduction, TheStockIsSavedWhenTheMachineGoes) {
    FoodRig rig;
    LaunchMachine(rig);
    rig.Seconds(4.0);
    // Read before the quit, as the machine is gone afterwards and the saved record is what remains
    // to compare.
    const float stock = rig.food->foodModel.currentFood;
    ASSERT_GT(stock, 2.0F);
    rig.runner->Quit();
    std::optional<FoodModel> saved = SaveData::Load<FoodModel>(rig.setup.foodId);
    ASSERT_TRUE(saved);
    EXPECT_FLOAT_EQ(saved->currentFood, stock);
}

// Covers both moments of writing, the new game's first save and the save at the end: with the key
// cleared, neither may leave a file.
TEST(FoodProduction, NoSaveKeyReadsAndWritesNothing) {
    FoodRig rig;
    rig.setup.foodId.clear();
    LaunchMachine(rig);
    rig.runner->Quit();
    EXPECT_TRUE(std::filesystem::is_empty(rig.data.Saves()));
}

TEST(FoodProduction, AMachineNotStartedProducesNothing) {
    FoodRig rig;
    LaunchMachine(rig, false);
    rig.Seconds(5.0);
    EXPECT_FLOAT_EQ(rig.food->foodModel.currentFood, 0.0F);
    // Hiring a caretaker is what switches an idle machine on.
    rig.food->HireOneCareTaker();
    EXPECT_TRUE(rig.food->isStarted);
}

TEST(FoodProduction, SubtractFoodNeverTakesMoreThanTheStock) {
    FoodRig rig;
    LaunchMachine(rig, false);
    FoodManager& food = *rig.food;
    food.foodModel.currentFood = 5.5F;
    food.SubtractFood(2.0F);
    EXPECT_FLOAT_EQ(food.foodModel.currentFood, 3.5F);
    // Asks for 10 with 3.5 in stock: the stock stops at 0 and does not go negative.
    food.SubtractFood(10.0F);
    EXPECT_FLOAT_EQ(food.foodModel.currentFood, 0.0F);
    food.foodModel.currentFood = 1.0F;
    // Amounts that are negative or not a number are ignored. Plain subtraction would turn -4 into
    // a gain, 1 + 4 = 5, and a NaN would stay in the stock for good.
    food.SubtractFood(-4.0F);
    food.SubtractFood(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(food.foodModel.currentFood, 1.0F);
}

TEST(FoodIndication, ShowsAndHidesTheShortageBadge) {
    FoodRig rig;
    LaunchMachine(rig);
    rig.food->EnableIndication(false);
    EXPECT_FALSE(rig.food->indicationIcon->activeSelf());
    rig.food->EnableIndication(true);
    EXPECT_TRUE(rig.food->indicationIcon->activeSelf());
}

// At level 3 a second yields 1.5 * 3 = 4.5, reported as the whole number 4. The pauses end at 9.9,
// 10.1 and 20.1 seconds, just off the ten-second marks, so the counts don't depend on which event
// comes first in a frame.
TEST(FoodAchievement, ReportsOneSecondsProductionAsFarmerEveryTenSeconds) {
    FoodRig rig;
    rig.setup.InitialFood = 1.5F;
    rig.setup.InitialFoodModel.currentLevel = 3;
    LaunchMachine(rig);
    rig.Seconds(9.9);
    EXPECT_TRUE(rig.achievements->reports.empty());
    rig.Seconds(0.2);
    ASSERT_EQ(rig.achievements->reports.size(), 1u);
    EXPECT_EQ(rig.achievements->reports[0], (std::pair<std::string, int>{"Farmer", 4}));
    rig.Seconds(10.0);
    EXPECT_EQ(rig.achievements->reports.size(), 2u);
}

TEST(FoodFeeders, OneFeederPerFiveLevelsAsLevelsAreGainedOneByOne) {
    FoodRig rig;
    rig.Launch();
    FoodManager& food = *rig.food;
    ASSERT_EQ(food.feeders.size(), 1u);
    // One feeder to begin with and one more at levels 5 and 10. The calls at levels 6 to 9 must
    // not hire again, although the level is past the mark.
    const int expected[] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3};  // levels 1 to 12
    for (int level = 1; level <= 12; ++level) {
        food.foodModel.currentLevel = level;
        food.InitializeUpgradesData();
        EXPECT_EQ(static_cast<int>(food.feeders.size()), expected[level - 1]) << "level " << level;
    }
    EXPECT_EQ(food.totalFeedersCount, 3);
}

// Up to level 20 the count is 1 + level / 5 in whole numbers: level 4 gives 1 and level 20 gives
// 5. Level 25 would give 6 and level 50 would give 11, but a start stops at 5.
TEST(FoodFeeders, AStartHiresAtMostMaxFeedersAtOnce) {
    const struct {
        int level;
        std::size_t feeders;
    } cases[] = {{1, 1}, {4, 1}, {5, 2}, {20, 5}, {24, 5}, {25, 5}, {30, 5}, {50, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "saved level " << c.level);
        FoodRig rig;
        ASSERT_TRUE(SaveRecord(FoodModel{c.level, false, {}, 0.0F}, rig.setup.foodId));
        rig.Launch();
        EXPECT_EQ(rig.food->feeders.size(), c.feeders);
    }
}

// Keys count from 1 in hiring order, and a feeder's own record is saved under its key with the
// machine's level. A later hire carries on the numbering, so the third gets "cat_feeder3".
TEST(FoodFeeders, HiringNumbersTheKeysPlacesAtTheLoadingPointAndSetsTheLevel) {
    FoodRig rig;
    rig.setup.InitialFoodModel.currentLevel = 5;
    rig.setup.FeederInitBasketSize = 10;
    rig.Launch();
    FoodManager& food = *rig.food;
    ASSERT_EQ(food.feeders.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        FeederBoyController& f = rig.Feeder(i);
        EXPECT_EQ(f.id, "cat_feeder" + std::to_string(i + 1));
        EXPECT_EQ(f.currentLevel, 5);
        EXPECT_EQ(f.basketSize, 102);
        EXPECT_EQ(f.feedUnitPoint.get(), rig.feedPoint.get());
        EXPECT_EQ(f.manager.get(), rig.manager.get());
        EXPECT_EQ(f.gameObject().parent(), &food.gameObject());
        EXPECT_EQ(f.wayPoints.size(), 3u);
        std::optional<FeederModel> saved = SaveData::Load<FeederModel>(f.id);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->currentLevel, 5);
    }
    // A feeder hired now appears at the loading point, whatever its start draws later.
    food.AddFeeder(5);
    EXPECT_EQ(food.feeders.back()->gameObject().Position(), rig.feedPoint->Position());
    EXPECT_EQ(food.feeders.back()->id, "cat_feeder3");
}

// A hire that fails must not be counted either, or later keys and limits would be off.
TEST(FoodFeeders, WithoutATemplateNobodyIsHiredAndTheMachineStillProduces) {
    FoodRig rig;
    LaunchMachine(rig);
    EXPECT_TRUE(rig.food->feeders.empty());
    EXPECT_EQ(rig.food->totalFeedersCount, 0);
    EXPECT_GT(rig.food->foodModel.currentFood, 0.0F);
}

TEST(FoodFeeders, ANewFeederGetsTheUnlockedFieldsInOrder) {
    FoodRig rig;
    rig.setup.fields = 5;
    rig.setup.unlockedFields = 2;
    rig.Launch();
    const FeederBoyController& f = rig.Feeder();
    // Three of the five fields are still locked, and their waypoints must stay out of the route.
    ASSERT_EQ(f.wayPoints.size(), 2u);
    EXPECT_EQ(f.wayPoints[0].get(), rig.fields[0].waypoint.get());
    EXPECT_EQ(f.wayPoints[1].get(), rig.fields[1].waypoint.get());
}

TEST(FoodFeeders, DuringTheTutorialTheFirstFeederOnlyGetsTheFirstField) {
    FoodRig rig;
    rig.setup.unlockedFields = 0;
    rig.Launch();
    // The tutorial holds production back: no feeder at the start.
    auto& tutorial = rig.world().CreateObject("tutorial").AddComponent<stand_in::TestMainTutorial>();
    tutorial.showingTutorial = true;
    FoodManager& food = *rig.food;
    // Removes whoever the launch hired, objects first and then the list, so that the next
    // AddFeeder counts as the first hire.
    for (const auto& f : food.feeders) rig.world().Destroy(&f->gameObject());
    food.feeders.clear();
    food.AddFeeder(1);
    ASSERT_EQ(food.feeders.size(), 1u);
    // No field is unlocked in this setup, so this single waypoint comes from the tutorial's own
    // rule.
    ASSERT_EQ(food.feeders[0]->wayPoints.size(), 1u);
    EXPECT_EQ(food.feeders[0]->wayPoints[0].get(), rig.fields[0].waypoint.get());
}

// A target is an index into the waypoints, and the index just past the last one means the machine.
// With two waypoints that is 2; a third waypoint moves it to 3. Adding a waypoint therefore raises
// the targets by one, or a feeder on its way to the machine would turn towards the new field.
TEST(FoodFeeders, AnUnlockedFieldAddsItsWaypointToEveryFeederAndShiftsEveryTarget) {
    FoodRig rig;
    rig.setup.fields = 4;
    rig.setup.unlockedFields = 2;
    rig.setup.InitialFoodModel.currentLevel = 5;
    rig.Launch();
    FoodManager& food = *rig.food;
    ASSERT_EQ(food.feeders.size(), 2u);
    rig.Feeder(0).pointToMove = 0;
    rig.Feeder(1).pointToMove = 2;  // bound for the machine
    food.AddWaypointToFeeders(*rig.fields[2].waypoint);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(rig.Feeder(i).wayPoints.size(), 3u);
        EXPECT_EQ(rig.Feeder(i).wayPoints[2].get(), rig.fields[2].waypoint.get());
    }
    EXPECT_EQ(rig.Feeder(0).pointToMove, 1);
    EXPECT_EQ(rig.Feeder(1).pointToMove, 3) << "still bound for the machine";
}

TEST(FoodUpgrade, ThePriceGrowsByTheFoodFactorPerLevel) {
    FoodRig rig;
    rig.setup.FoodInitLevelUpgradeAmount = CurrencyUnit(100.0F, Notations::s);
    LaunchMachine(rig);
    FoodManager& food = *rig.food;
    EXPECT_EQ(food.UpgradeAmount->text, "x100");
    // GetUpgradeAmount works from the level at the time of the call, whereas the label waits for
    // InitializeUpgradesData. Two steps from 100 give 147.91, a factor of about 1.216 per level.
    food.foodModel.currentLevel = 3;
    EXPECT_NEAR(food.GetUpgradeAmount().Value, 147.91F, 0.01F);
    food.InitializeUpgradesData();
    EXPECT_EQ(food.UpgradeAmount->text, "x147.9");
    EXPECT_EQ(food.currLevelText->text, "Lvl 3");
}

TEST(FoodUpgrade, TheStockLabelAfterALevelChangeShowsTheExactStock) {
    FoodRig rig;
    // Production is off, so no step changes the 6.7 before the label is read.
    LaunchMachine(rig, false);
    FoodManager& food = *rig.food;
    food.foodModel.currentFood = 6.7F;
    food.InitializeUpgradesData();
    EXPECT_EQ(food.FoodInStock->text, "6.7/20");
}

TEST(FoodUpgradeFlow, WithTheDeveloperOverrideAnUpgradeEndsAtTheFirstCheckAfterTwoSeconds) {
    FoodRig rig;
    rig.setup.coins = CurrencyUnit(500.0F, Notations::s);
    UIHandler::DeveloperOverride = true;
    LaunchMachine(rig);
    FoodManager& food = *rig.food;
    rig.Seconds(0.5);
    food.UpgradeClicked();
    ASSERT_TRUE(food.foodModel.isUpgrading);
    EXPECT_LT(rig.wallet->currencyModel.CurrentAmount->Value, 500.0F);
    // The upgrade is 1.9 seconds old here, just short of its two seconds. The next pause takes it
    // to 3.1, which leaves room for a periodic check to fall after the end.
    rig.Seconds(1.9);
    EXPECT_EQ(food.foodModel.currentLevel, 1);
    EXPECT_TRUE(food.foodModel.isUpgrading);
    rig.Seconds(1.2);  // the first check more than 2 s after the start
    EXPECT_EQ(food.foodModel.currentLevel, 2);
    EXPECT_FALSE(food.foodModel.isUpgrading);
    EXPECT_TRUE(food.foodModel.UpgradeEndTime.IsZero());
}

TEST(FoodUpgradeFlow, AStartPaysSavesAndAskedWithoutCoinsShowsThePopup) {
    FoodRig rig;
    rig.setup.coins = CurrencyUnit(50.0F, Notations::s);
    rig.setup.FoodInitLevelUpgradeAmount = CurrencyUnit(100.0F, Notations::s);
    LaunchMachine(rig);
    FoodManager& food = *rig.food;
    // 50 coins against a price of 100: the popup appears, nothing is paid and no upgrade starts.
    food.UpgradeClicked();
    EXPECT_EQ(rig.dialogs->noCoinsShown, 1);
    EXPECT_FALSE(food.foodModel.isUpgrading);
    EXPECT_FLOAT_EQ(rig.wallet->currencyModel.CurrentAmount->Value, 50.0F);

    rig.wallet->currencyModel.CurrentAmount = Obj<CurrencyUnit>::Make(CurrencyUnit(250.0F, Notations::s));
    food.UpgradeClicked();
    EXPECT_TRUE(food.foodModel.isUpgrading);
    EXPECT_FLOAT_EQ(rig.wallet->currencyModel.CurrentAmount->Value, 150.0F);
    // The record is read back while the upgrade is running, since its end time has to survive a
    // quit in between.
    std::optional<FoodModel> saved = SaveData::Load<FoodModel>(rig.setup.foodId);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->isUpgrading);
    EXPECT_FALSE(saved->UpgradeEndTime.IsZero());
    // Fifteen minutes for the level-1 upgrade, on the wall clock.
    EXPECT_NEAR((saved->UpgradeEndTime - TimedUpgrade::Now()).TotalMinutes(), 15.0, 0.1);
}

TEST(FoodUpgradeFlow, CompletingFourToFiveHiresAFeederAndFiveToSixNone) {
    FoodRig rig;
    // An upgrade that ends now, as if it had run out while the game was closed. The launch sees
    // level 4 and hires one feeder; the check within the next second completes level 5 and brings
    // the second.
    ASSERT_TRUE(SaveRecord(FoodModel{4, true, TimedUpgrade::Now(), 0.0F}, rig.setup.foodId));
    rig.Launch();
    rig.Seconds(1.1);
    FoodManager& food = *rig.food;
    // The restored upgrade had ended: a check completed it.
    EXPECT_EQ(food.foodModel.currentLevel, 5);
    EXPECT_EQ(food.feeders.size(), 2u);
    EXPECT_FALSE(food.indicationIcon->activeSelf()) << "a finished upgrade clears the shortage badge";
    for (const auto& f : food.feeders) EXPECT_EQ(f->currentLevel, 5);
    // Sets the flag and calls the completion directly, which skips the payment and the wait.
    food.foodModel.isUpgrading = true;
    food.UpgradeComplete();
    EXPECT_EQ(food.foodModel.currentLevel, 6);
    EXPECT_EQ(food.feeders.size(), 2u);
    // Level 6 is five steps above the first, with half of 20 added per step: 70.
    EXPECT_EQ(food.currentStorage, 20 + 5 * 10);
    std::optional<FoodModel> saved = SaveData::Load<FoodModel>(rig.setup.foodId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentLevel, 6);
    EXPECT_FALSE(saved->isUpgrading);
}

TEST(FoodUpgradeFlow, NoUpgradeAtTheTopLevelAndNoCompletionPastIt) {
    FoodRig rig;
    // Far more than any price here, so the refusal must come from the level limit and not from the
    // coins.
    rig.setup.coins = CurrencyUnit(900.0F, Notations::K);
    rig.setup.maxLevels = 3;
    rig.setup.InitialFoodModel.currentLevel = 3;
    LaunchMachine(rig);
    FoodManager& food = *rig.food;
    const CurrencyUnit before = *rig.wallet->currencyModel.CurrentAmount;
    food.UpgradeClicked();
    EXPECT_FALSE(food.foodModel.isUpgrading);
    EXPECT_EQ(*rig.wallet->currencyModel.CurrentAmount, before);
    // Forces the state a click refuses to create, to show that the completion checks the limit for
    // itself.
    food.foodModel.isUpgrading = true;
    food.UpgradeComplete();
    EXPECT_EQ(food.foodModel.currentLevel, 3);
}

TEST(FoodUpgradeFlow, AVideoTakesThirtyMinutesOffAndSaves) {
    FoodRig rig;
    // 45 minutes leave 15 after the video, so the upgrade is still running when its new end is
    // compared.
    const DateTime end = TimedUpgrade::Now().AddMinutes(45.0);
    ASSERT_TRUE(SaveRecord(FoodModel{3, true, end, 0.0F}, rig.setup.foodId));
    LaunchMachine(rig);
    rig.food->DetectTime();
    EXPECT_EQ(rig.food->foodModel.UpgradeEndTime, end.AddMinutes(-30.0));
    std::optional<FoodModel> saved = SaveData::Load<FoodModel>(rig.setup.foodId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->UpgradeEndTime, end.AddMinutes(-30.0));
}

TEST(FoodTutorial, UnlockingShowsTheMachineHiresTheFirstFeederAndChargesWhenAffordable) {
    // The unlock costs 1500: 2000 coins drop to 500. With 1000 the coins stay untouched, but the
    // machine is unlocked and the feeder hired all the same.
    const struct {
        float coins;
        float after;
    } cases[] = {{2000.0F, 500.0F}, {1000.0F, 1000.0F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        FoodRig rig;
        rig.setup.coins = CurrencyUnit(c.coins, Notations::s);
        rig.Launch();
        auto& tutorial = rig.world().CreateObject("tutorial").AddComponent<stand_in::TestMainTutorial>();
        tutorial.showingTutorial = true;
        UnitController& unit = *rig.unit;
        engine::GameObject& locked = rig.world().CreateObject("foodLocked");
        engine::GameObject& unlocked = rig.world().CreateObject("foodUnlocked");
        unlocked.SetActive(false);
        unit.foodLocked = locked;
        unit.foodUnlocked = unlocked;
        FoodManager& food = *rig.food;
        engine::GameObject& vfx = rig.world().CreateObject("vfx");
        vfx.SetActive(false);
        food.unlockVfx = vfx;
        // Clears the launch's hires so that the count of 1 below can only come from the unlock.
        for (const auto& f : food.feeders) rig.world().Destroy(&f->gameObject());
        food.feeders.clear();

        food.UnlockFoodBtn();
        EXPECT_FALSE(locked.activeSelf());
        EXPECT_TRUE(unlocked.activeSelf());
        EXPECT_TRUE(vfx.activeSelf());
        EXPECT_EQ(food.feeders.size(), 1u);
        EXPECT_EQ(tutorial.Told("FoodUnlocked"), 1);
        const CurrencyUnit& coins = *rig.wallet->currencyModel.CurrentAmount;
        // Turns the amount back into plain coins, at a factor of 1000 per step of Notation,
        // because the wallet may hold the same sum in a different unit.
        EXPECT_NEAR(coins.Value * std::pow(1000.0, static_cast<int>(coins.Notation)), c.after, 0.01);
        rig.Seconds(1.6);
        EXPECT_FALSE(vfx.activeSelf()) << "the effect plays and goes";
    }
}

}  // namespace
}  // namespace brindlewick::food_test
