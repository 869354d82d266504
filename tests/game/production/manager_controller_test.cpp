// The manager of one unit: unlock gating by level, placements from the warehouse into the
// fields' free spots, the earning rate, its record, the finished upgrade and the idle looks.
#include "game/production/manager_controller.hpp"

#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/production/unit_rig.hpp"

namespace brindlewick::unit_test {
namespace {

// Reads the sprite name off an object's Image. The component is dereferenced without a check, so
// the object passed in must carry one.
std::string Sprite(const engine::Ref<engine::GameObject>& o) { return o->GetComponent<engine::Image>()->sprite; }

// ---- gating ----------------------------------------------------------------------------------

TEST(ManagerGating, FieldNOpensFromLevel3nMinus3OnceTheFieldBeforeIsUnlocked) {
    // Here n is the argument handed to EnableUnlockBtns, and enabled[f] is the outcome for field f
    // + 1. The level thresholds are 3, 6, 9 and 12 for fields 2 to 5. The last row shows that a
    // field's own unlocked state does not lift the level gate: at level 8 field 4 is unlocked, yet
    // it stays off because it needs level 9. The rows with n = 12 go past the five fields there
    // are.
    const struct Case {
        int level;
        std::vector<int> unlocked;  // field numbers
        int n;
        std::array<bool, 5> enabled;
    } cases[] = {
        {5, {1, 2}, 2, {true, true, false, false, false}},   // field 3 needs level 6
        {6, {1, 2}, 2, {true, true, true, false, false}},
        {2, {1}, 1, {true, false, false, false, false}},     // field 2 needs level 3
        {3, {1}, 1, {true, true, false, false, false}},
        {3, {}, 1, {true, false, false, false, false}},      // ...and field 1 unlocked
        {12, {1, 2}, 2, {true, true, true, false, false}},   // nothing past field n + 1
        {12, {1, 2, 3, 4}, 12, {true, true, true, true, true}},
        {8, {1, 2, 3, 4}, 12, {true, true, true, false, false}},
    };
    // Each row gets its own rig, so no disabled flag or sprite carries over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", n " << c.n << ", unlocked " << c.unlocked.size());
        UnitRig rig;
        rig.Launch();
        // Overwrites the locks left by Launch. The list holds field numbers from 1 while f counts
        // from 0, hence f + 1; a number not found in the list means a locked field.
        for (int f = 0; f < 5; ++f) {
            rig.fields[static_cast<std::size_t>(f)]->isLocked =
                std::find(c.unlocked.begin(), c.unlocked.end(), f + 1) == c.unlocked.end();
        }
        // The level is written directly, without an upgrade, so it and the locks must be in place
        // before the call that works out the gates from them.
        rig.manager->currentLevel = c.level;
        rig.manager->EnableUnlockBtns(c.n);
        for (std::size_t f = 0; f < 5; ++f) {
            SCOPED_TRACE(::testing::Message() << "field " << f + 1);
            // The flag on the field and the look of its button are checked together, because a
            // change that updates just one of them would show the player a wrong button.
            EXPECT_EQ(rig.fields[f]->isDisabled, !c.enabled[f]);
            EXPECT_EQ(Sprite(rig.manager->fieldBtns[f]), c.enabled[f] ? "on" : "off");
        }
    }
}

TEST(ManagerGating, TheVetOpensFromLevel3) {
    // The first entry names std::pair, which fixes the element type for the shorter entries after
    // it. Levels 2 and 3 sit on either side of the threshold.
    for (const auto& [level, open] : {std::pair{1, false}, {2, false}, {3, true}, {7, true}}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        UnitRig rig;
        rig.Launch();
        rig.manager->currentLevel = level;
        // The argument stays at 1 throughout, so the level alone decides the differing results.
        rig.manager->EnableUnlockBtns(1);
        EXPECT_EQ(rig.vet->isDisabled, !open);
        EXPECT_EQ(Sprite(rig.manager->vetBtn), open ? "on" : "off");
    }
}

TEST(ManagerGating, AShortButtonListBoundsTheFieldsItTouches) {
    UnitRig rig;
    rig.Launch();
    // Only two buttons remain for five fields. With every field unlocked, level 12 and n = 5, no
    // other gate is closed, so the length of the list is the one thing that can stop the loop.
    rig.manager->fieldBtns.resize(2);
    for (auto& f : rig.fields) {
        f->isLocked = false;
        // Starting from disabled makes a field that was touched, and so enabled, tell apart from
        // one that was never reached.
        f->isDisabled = true;
    }
    rig.manager->currentLevel = 12;
    rig.manager->EnableUnlockBtns(5);
    EXPECT_FALSE(rig.fields[0]->isDisabled);
    EXPECT_FALSE(rig.fields[1]->isDisabled);
    // Fields 3 to 5 have no button, so they must keep the value set above.
    for (std::size_t f = 2; f < 5; ++f) EXPECT_TRUE(rig.fields[f]->isDisabled) << "field " << f + 1;
}

// ---- record ----------------------------------------------------------------------------------

TEST(ManagerRecord, ANewUnitSavesItsSceneValuesAndOpensItsKindInTheStock) {
    UnitRig rig;
    // The kind starts locked, so its presence in the stock's unlocked list further down can only
    // come from the manager's start. No record is saved before Launch, which is what makes this
    // manager a new one.
    rig.setup.kinds[0].isLocked = true;
    rig.setup.managerLevel = 2;
    rig.setup.managerFields = 2;
    rig.Launch();
    const auto stored = SaveData::Load<ManagerModel>("cat_manager");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->currentLevel, 2);
    EXPECT_EQ(stored->fieldsUnlocked, 2);
    EXPECT_TRUE(stored->isVetLocked);
    EXPECT_FALSE(stored->isUpgrading);
    EXPECT_FALSE(rig.manager->isLocked);
    EXPECT_EQ(rig.warehouse->GetUnlockAnimals(), (std::vector<std::string>{"Cat", "Dog"}));
    EXPECT_EQ(rig.manager->currLevelText->text, "Lvl 2");
}

TEST(ManagerRecord, AStoredManagerRestoresItsFieldsUnlessTheTutorialShows) {
    // Only the row with both flags set holds the fields back; a tutorial unit whose tutorial is
    // not showing restores them as usual.
    const struct Case {
        bool tutorial, showing;
        std::size_t restored;
    } cases[] = {{false, false, 3}, {true, false, 3}, {true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tutorial " << c.tutorial << " showing " << c.showing);
        UnitRig rig;
        rig.setup.kinds[0].isLocked = true;
        rig.setup.mainTutorial = c.tutorial;
        rig.setup.showingTutorial = c.showing;
        // The save has to come after the rig is constructed and before Launch, since the manager
        // reads its record while starting.
        ASSERT_TRUE(SaveData::Save(ManagerModel{4, 3, false, false, DateTime()}, "cat_manager"));
        rig.Launch();
        EXPECT_EQ(rig.manager->currentLevel, 4);
        // The level and the count come from the record in every row, even where the tutorial keeps
        // the fields themselves from being unlocked.
        EXPECT_EQ(rig.manager->unlockedFieldsCount, 3);
        EXPECT_FALSE(rig.manager->isVetLocked);
        for (std::size_t f = 0; f < 5; ++f) {
            const bool expected = f < c.restored;
            // A restored field is unlocked exactly once, with true; the others must receive no
            // call at all, so an empty list is expected.
            EXPECT_EQ(rig.fields[f]->unlocks, expected ? std::vector<bool>{true} : std::vector<bool>{})
                << "field " << f + 1;
        }
        // A stored manager leaves the stock's lock as it is.
        EXPECT_EQ(rig.warehouse->GetUnlockAnimals(), std::vector<std::string>{"Dog"});
    }
}

TEST(ManagerRecord, ImpossibleStoredValuesAreClampedAndTheRestKept) {
    UnitRig rig;
    // Level 99 is above the top level and -3 is below zero, while the open vet is a possible
    // value. The first two are pulled to 12 and 0, and the vet's state must survive the mending.
    ASSERT_TRUE(SaveData::Save(ManagerModel{99, -3, false, false, DateTime()}, "cat_manager"));
    rig.Launch();
    EXPECT_EQ(rig.manager->currentLevel, 12);
    EXPECT_EQ(rig.manager->unlockedFieldsCount, 0);
    EXPECT_FALSE(rig.manager->isVetLocked);
    // Two values were out of range, and two mending lines are expected.
    EXPECT_EQ(rig.LogLines("Load mended: cat_manager"), 2u);
    // A count mended to 0 restores nothing, not even field 1.
    for (const auto& f : rig.fields) EXPECT_TRUE(f->unlocks.empty());
}

TEST(ManagerRecord, TheUnlockedCountStaysWithinTheFields) {
    UnitRig rig;
    // Starts at the upper end: all five fields are already counted, so one more FieldUnlocked must
    // leave the count at 5.
    rig.setup.managerFields = 5;
    rig.Launch();
    rig.manager->FieldUnlocked();
    EXPECT_EQ(rig.manager->unlockedFieldsCount, 5);
    // Moves to the lower end by hand. TutorialCompleted must neither take the count below 0 nor
    // write such a value to the record.
    rig.manager->unlockedFieldsCount = 0;
    rig.manager->TutorialCompleted();
    EXPECT_EQ(rig.manager->unlockedFieldsCount, 0);
    EXPECT_EQ(SaveData::Load<ManagerModel>("cat_manager")->fieldsUnlocked, 0);
}

TEST(ManagerRecord, AnUnlockedFieldIsCountedSavedAndFilled) {
    UnitRig rig;
    rig.Launch();
    // Five placements need about 0.1 + 4 x 0.5 = 2.1 s, so 4 s is ample. The two assertions after
    // this matter: with no pass pending, whatever lands in field 2 later must have been set off by
    // FieldUnlocked.
    rig.Seconds(4.0);  // field 1 full, no pass pending
    ASSERT_EQ(UnitRig::PlacedIn(*rig.fields[0]), 5);
    ASSERT_FALSE(rig.manager->IsInvoking("CheckAndPutAfterWait"));
    // The test opens the lock itself before reporting it, so that the field is already open when
    // the manager looks for room.
    rig.fields[1]->isLocked = false;
    rig.manager->FieldUnlocked();
    EXPECT_EQ(SaveData::Load<ManagerModel>("cat_manager")->fieldsUnlocked, 2);
    // Long enough for one pass but not for two, hence exactly one animal in field 2.
    rig.Seconds(0.6);
    EXPECT_EQ(UnitRig::PlacedIn(*rig.fields[1]), 1);
}

// ---- placement -------------------------------------------------------------------------------

TEST(ManagerPlacement, APassPutsOneAnimalIntoEachFieldWhileTheStockLasts) {
    UnitRig rig;
    // Two animals for three open fields: the pass serves them in order, so fields 1 and 2 get one
    // each and field 3 none.
    rig.setup.kinds[0].count = 2;
    rig.setup.managerFields = 3;
    rig.Launch();
    rig.Seconds(0.2);  // the first pass runs 0.1 s after loading
    EXPECT_EQ(UnitRig::PlacedIn(*rig.fields[0]), 1);
    EXPECT_EQ(UnitRig::PlacedIn(*rig.fields[1]), 1);
    EXPECT_EQ(UnitRig::PlacedIn(*rig.fields[2]), 0) << "field 3 finds the stock empty";
    EXPECT_EQ(rig.Stock("Cat"), 0);
    // A placed animal must be linked both ways: listed once among the field's growing animals, and
    // pointing back to that same field as its Controller.
    for (std::size_t f = 0; f < 2; ++f) {
        ASSERT_EQ(rig.fields[f]->growingAnimal.size(), 1u);
        EXPECT_EQ(rig.fields[f]->growingAnimal[0]->Controller.get(), rig.fields[f].get());
    }
    // Leaves time for later passes, to show that field 3 stays empty and that the manager does not
    // keep polling an empty stock.
    rig.Seconds(1.0);
    EXPECT_EQ(UnitRig::PlacedIn(*rig.fields[2]), 0);
    EXPECT_FALSE(rig.manager->IsInvoking("CheckAndPutAfterWait")) << "no stock, no further pass";
}

TEST(ManagerPlacement, PassesStopOnceTheFieldsAreFull) {
    UnitRig rig;
    // Room for two against a stock of twenty, so capacity and not stock is what ends the passes.
    rig.setup.fieldCapacity = 2;
    rig.setup.kinds[0].count = 20;
    rig.Launch();
    rig.Seconds(0.2);
    EXPECT_EQ(UnitRig::PlacedIn(*rig.fields[0]), 1);
    // Brings the time to about 0.7 s, just past the second pass at 0.1 + 0.5 = 0.6 s.
    rig.Seconds(0.5);
    EXPECT_EQ(UnitRig::PlacedIn(*rig.fields[0]), 2) << "each placement schedules the next pass 0.5 s later";
    rig.Seconds(1.0);
    EXPECT_EQ(UnitRig::PlacedIn(*rig.fields[0]), 2);
    // 20 - 2 = 18: once the field is full, nothing more is taken from the stock.
    EXPECT_EQ(rig.Stock("Cat"), 18);
    EXPECT_FALSE(rig.manager->IsInvoking("CheckAndPutAfterWait"));
}

TEST(ManagerPlacement, TheThirdAnimalOfAPlateBringsOutItsSecondBowl) {
    // The bowls are plate indexes from 0, and a plate holds five animals. Seven animals fill plate
    // 0 and put two on plate 1, so only bowl 0 is out; the eighth is the third on plate 1 and
    // brings out bowl 1.
    const struct Case {
        int plates, capacity, animals;
        std::vector<int> bowls;
    } cases[] = {{1, 5, 2, {}}, {1, 5, 3, {0}}, {1, 5, 5, {0}}, {2, 10, 7, {0}}, {2, 10, 8, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.plates << " plates, " << c.animals << " animals");
        UnitRig rig;
        rig.setup.platesPerField = c.plates;
        rig.setup.fieldCapacity = c.capacity;
        rig.setup.kinds[0].initCapacity = 20;
        rig.setup.kinds[0].count = c.animals;
        rig.Launch();
        // The longest row places eight animals, done after about 0.1 + 7 x 0.5 = 3.6 s, so the
        // result is settled by then.
        rig.Seconds(8.0);
        EXPECT_EQ(UnitRig::PlacedIn(*rig.fields[0]), c.animals);
        // Comparing the whole list also shows that the fourth and fifth animals do not bring the
        // same bowl out again.
        EXPECT_EQ(rig.fields[0]->bowls, c.bowls);
    }
}

TEST(ManagerPlacement, AFieldWithRoomButNoFreeSpotIsSkippedAndNothingIsDrawn) {
    // The field claims room for eight in every row, but the real limit is plates times spots: 1 x
    // 5 = 5, 2 x 2 = 4 and 0 x 5 = 0.
    const struct Case {
        const char* what;
        int plates, spots, placed;
    } cases[] = {
        {"more room than its one plate of five spots", 1, 5, 5},
        {"plates with fewer spots than a plate holds", 2, 2, 4},
        {"no plates at all", 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitRig rig;
        rig.setup.fieldCapacity = 8;
        rig.setup.platesPerField = c.plates;
        rig.setup.spotsPerPlate = c.spots;
        rig.setup.kinds[0].count = 10;
        rig.Launch();
        rig.Seconds(6.0);
        EXPECT_EQ(UnitRig::PlacedIn(*rig.fields[0]), c.placed);
        EXPECT_EQ(rig.fields[0]->growingAnimal.size(), static_cast<std::size_t>(c.placed));
        // The stock may fall only by what was placed. Drawing an animal before a free spot is
        // found would lose it here, most plainly in the row without plates, where all ten must
        // remain.
        EXPECT_EQ(rig.Stock("Cat"), 10 - c.placed);
        // The field still reports room, so a pass that rescheduled itself on room alone would go
        // on forever.
        EXPECT_FALSE(rig.manager->IsInvoking("CheckAndPutAfterWait"));
    }
}

TEST(ManagerPlacement, TheDeveloperOverridePlacesWithoutStock) {
    UnitRig rig;
    rig.setup.fieldCapacity = 2;
    rig.setup.kinds[0].count = 0;
    // The override is a static flag shared by all tests in the process. It is set before Launch so
    // that the first pass sees it, and cleared before the checks so that it does not leak into
    // later tests.
    UIHandler::DeveloperOverride = true;
    rig.Launch();
    rig.Seconds(2.0);
    UIHandler::DeveloperOverride = false;
    EXPECT_EQ(UnitRig::PlacedIn(*rig.fields[0]), 2);
    // Placing without stock must not push the count below zero.
    EXPECT_EQ(rig.Stock("Cat"), 0);
}

// ---- earnings --------------------------------------------------------------------------------

TEST(ManagerEarnings, TheRateIsSixtyTimesTheUnlockedFieldsLessTheDeathRate) {
    // Worked through for the second row: 150 x 0.75 = 112.5, less 20 percent is 90, times 60 is
    // 5400. The last row has its sale price in thousands, to cover amounts whose notation is not
    // the smallest.
    const struct Case {
        float deathRate;
        CurrencyUnit sale;
        float expected;  // 60 x (1 - rate / 100) x sale x (0.5 + 0.25)
    } cases[] = {
        {0.0F, CurrencyUnit(150.0F, Notations::s), 6750.0F},
        {20.0F, CurrencyUnit(150.0F, Notations::s), 5400.0F},
        {35.0F, CurrencyUnit(150.0F, Notations::s), 4387.5F},
        {20.0F, CurrencyUnit(2.0F, Notations::K), 72000.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "death rate " << c.deathRate);
        UnitRig rig;
        rig.setup.deathRate = c.deathRate;
        rig.Launch();
        rig.unit->AnimalSellAmount = c.sale;
        rig.fields[0]->share = 0.5F;
        rig.fields[1]->share = 0.25F;
        rig.fields[1]->isLocked = false;
        // If this share were counted, the total would jump from 0.75 to 4.75, far outside the
        // tolerance below.
        rig.fields[2]->share = 4.0F;  // locked: not counted
        // The expected amount is built with CurrencyUnit's own operations: shares summed first,
        // then the death rate, then the factor 60. The order matters because the comparison below
        // is exact, and another order could round differently.
        CurrencyUnit sum(c.sale);
        sum.MultiplyCurrency(0.5F);
        CurrencyUnit quarter(c.sale);
        quarter.MultiplyCurrency(0.25F);
        sum.AddCurrency(quarter);
        CurrencyUnit expected(sum);
        expected.MultiplyCurrency(1.0F - c.deathRate / 100.0F);
        expected.MultiplyCurrency(60.0F);
        CurrencyUnit rate = rig.manager->CalculateEarningPerSecond();
        EXPECT_EQ(rate, expected);
        // A second check that does not lean on the currency arithmetic: the value is scaled by
        // 1000 for each notation step and compared with the plain number, within one part in
        // 100,000.
        EXPECT_NEAR(rate.Value * std::pow(1000.0F, static_cast<float>(rate.Notation)), c.expected, c.expected * 1e-5F);
    }
}

TEST(ManagerEarnings, TheDoublerDoublesTheShownRateButNotTheRecordedOne) {
    for (bool running : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "doubler " << running);
        UnitRig rig;
        rig.setup.doublerRunning = running;
        rig.setup.fieldShare = 0.5F;
        rig.setup.deathRate = 20.0F;
        rig.Launch();
        rig.manager->UpdateEarningPerSecond();
        // Find gives a null pointer when the kind has no entry, so both the pointer and the amount
        // it leads to are checked before they are dereferenced.
        const auto* recorded = rig.state->PerSecEarning.Find("Cat");
        ASSERT_TRUE(recorded && *recorded);
        CurrencyUnit rate = rig.manager->CalculateEarningPerSecond();
        EXPECT_EQ(**recorded, rate);
        // MultiplyCurrency changes its object in place, so the doubling is done on a copy and the
        // recorded rate stays available for comparison.
        CurrencyUnit shown(rate);
        if (running) shown.MultiplyCurrency(2.0F);
        EXPECT_EQ(rig.manager->earningPerSecText->text, shown.ToDisplayString());
        // 60 x 0.8 x 0.5 = 24 times a sale price of 150 gives 3.6K, doubled to 7.2K. The literal
        // texts guard against both sides of the comparison above being wrong in the same way.
        EXPECT_EQ(rig.manager->earningPerSecText->text, running ? "7.2K" : "3.6K");
    }
}

TEST(ManagerEarnings, WithoutStockTheRateReadsZeroAndIsNotRecorded) {
    UnitRig rig;
    rig.setup.fieldShare = 0.5F;
    rig.setup.kinds[0].count = 0;
    rig.Launch();
    rig.manager->UpdateEarningPerSecond();
    EXPECT_EQ(rig.manager->earningPerSecText->text, "0");
    // The entry must be absent altogether, not present with a zero amount.
    EXPECT_EQ(rig.state->PerSecEarning.Find("Cat"), nullptr);
    // No death rate is set here, so the rate is 60 x 0.5 x 150 = 4.5K, and doubled it reads 9K.
    rig.manager->DoubleEarning(true);
    EXPECT_EQ(rig.manager->earningPerSecText->text, "9K") << "the doubler's own call shows the rate regardless";
}

// ---- timed upgrade ---------------------------------------------------------------------------

TEST(ManagerUpgrade, AFinishedUpgradeRaisesTheLevelExceptDuringTheTutorial) {
    // The level holds in two rows: while the tutorial is showing, and at the top level, where 12
    // must not become 13.
    const struct Case {
        bool tutorial, showing;
        int level, maxLevels, expected;
    } cases[] = {
        {false, false, 1, 12, 2}, {true, false, 1, 12, 2}, {true, true, 1, 12, 1}, {false, false, 12, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tutorial " << c.tutorial << " showing " << c.showing << " level "
                                          << c.level);
        UnitRig rig;
        rig.setup.mainTutorial = c.tutorial;
        rig.setup.showingTutorial = c.showing;
        rig.setup.managerLevel = c.level;
        rig.setup.managerMaxLevels = c.maxLevels;
        rig.Launch();
        // The running upgrade is faked by setting the flag, so completion can be called directly
        // without waiting for the clock.
        rig.manager->managerModel.isUpgrading = true;
        rig.manager->UpgradeComplete();
        EXPECT_EQ(rig.manager->currentLevel, c.expected);
        EXPECT_FALSE(rig.manager->managerModel.isUpgrading);
        // The record is checked in the rows without a level gain too: the upgrade must be stored
        // as over, or it would still count as running after a reload.
        const auto stored = SaveData::Load<ManagerModel>("cat_manager");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->currentLevel, c.expected);
        EXPECT_FALSE(stored->isUpgrading);
        EXPECT_EQ(rig.manager->currLevelText->text, "Lvl " + std::to_string(c.expected));
    }
}

TEST(ManagerUpgrade, ReachingLevel3OpensTheVetAndTheSecondField) {
    UnitRig rig;
    rig.setup.managerLevel = 2;
    rig.Launch();
    // Confirms that the vet is shut at level 2, so the change seen below is due to the completed
    // upgrade.
    ASSERT_TRUE(rig.vet->isDisabled);
    rig.manager->managerModel.isUpgrading = true;
    rig.manager->UpgradeComplete();
    // Completion has to work out the gates again by itself, as the test makes no call to
    // EnableUnlockBtns. Level 3 reaches the threshold of field 2 (3 x 2 - 3 = 3) but not that of
    // field 3, which is 6.
    EXPECT_FALSE(rig.vet->isDisabled);
    EXPECT_FALSE(rig.fields[1]->isDisabled);
    EXPECT_TRUE(rig.fields[2]->isDisabled);
}

TEST(ManagerUpgrade, StartingChargesTheLevelPriceAndCountsForTheAchievement) {
    UnitRig rig;
    rig.setup.coins = CurrencyUnit(2.0F, Notations::K);
    rig.Launch();
    EXPECT_EQ(rig.manager->upgradeCostText->text, "x1.5K");
    rig.manager->UpgradeManagerBtn();
    // 2K less the shown price of 1.5K leaves 500.
    EXPECT_EQ(rig.Coins(), CurrencyUnit(500.0F, Notations::s));
    EXPECT_TRUE(rig.manager->managerModel.isUpgrading);
    // The running state is stored at the start, not just at completion, so it is not lost if the
    // game closes in between.
    EXPECT_TRUE(SaveData::Load<ManagerModel>("cat_manager")->isUpgrading);
    EXPECT_EQ(rig.achievements->reports, (std::vector<std::pair<std::string, int>>{{"Manager Upgrader", 1}}));
}

TEST(ManagerUpgrade, TheOnceASecondCheckCompletesTheUpgradeOnTheWallClock) {
    UnitRig rig;
    rig.setup.managerLevel = 2;
    rig.Launch();
    // The times and the price are changed after Launch but before UpgradeLevel, which starts the
    // upgrade under them.
    rig.unit->ManagerInitialUnlockTime = 1;  // minutes per level: this one takes two
    rig.unit->ManagerInitLevelUpgradeAmount = CurrencyUnit(10.0F, Notations::s);
    rig.manager->UpgradeLevel();
    ASSERT_TRUE(rig.manager->managerModel.isUpgrading);
    // Level 2 at one minute per level takes 120 s. At 118 s nothing may have changed; 3 s more
    // passes the end and leaves the once-a-second check time to notice it.
    rig.Seconds(118.0);
    EXPECT_EQ(rig.manager->currentLevel, 2);
    rig.Seconds(3.0);
    EXPECT_EQ(rig.manager->currentLevel, 3);
    EXPECT_FALSE(rig.manager->managerModel.isUpgrading);
    EXPECT_FALSE(rig.vet->isDisabled);
}

// ---- the tutorial unit's unlock --------------------------------------------------------------

TEST(ManagerUnlock, TheTutorialUnlockShowsTheManagerAndChargesOnlyWhatTheWalletHolds) {
    // The price is 1.5K. A wallet of 2K pays it and keeps 500; a wallet of 1K cannot, so it keeps
    // everything, yet the manager is unlocked all the same.
    const struct Case {
        CurrencyUnit coins, left;
    } cases[] = {{CurrencyUnit(2.0F, Notations::K), CurrencyUnit(500.0F, Notations::s)},
                 {CurrencyUnit(1.0F, Notations::K), CurrencyUnit(1.0F, Notations::K)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CurrencyUnit(c.coins).ToDisplayString());
        UnitRig rig;
        rig.setup.mainTutorial = true;
        rig.setup.showingTutorial = true;
        rig.setup.coins = c.coins;
        rig.Launch();
        engine::GameObject& locked = rig.unit->gameObject().AddChild("managerLocked");
        engine::GameObject& unlocked = rig.unit->gameObject().AddChild("managerUnlocked");
        // Starts hidden, while the locked view is left showing, so that both halves of the switch
        // can be seen.
        unlocked.SetActive(false);
        rig.unit->managerLocked = locked;
        rig.unit->managerUnlocked = unlocked;
        rig.manager->UnlockBtn();
        EXPECT_FALSE(locked.activeSelf());
        EXPECT_TRUE(unlocked.activeSelf());
        // Comparing the whole list shows that the tutorial is told once and hears nothing else.
        EXPECT_EQ(rig.mainTutorial->told, std::vector<std::string>{"ManagerUnlocked"});
        EXPECT_EQ(rig.Coins(), c.left);
    }
}

// ---- idle animations -------------------------------------------------------------------------

TEST(ManagerAnimation, TheIdleLookChangesEverySixToTwelveSecondsAndNeverRepeats) {
    UnitRig rig;
    rig.Launch();
    const ManagerAnimController* anim = rig.manager->anim.get();
    ASSERT_TRUE(anim);
    ManagerAnimStates last = anim->GetCurrAnimState();
    double lastAt = rig.runner->world().time().time;
    int switches = 0;
    // At 60 frames a second this covers 300 s. Stepping one frame at a time pins each change of
    // look to the frame it happened in.
    for (int frame = 0; frame < 300 * 60; ++frame) {
        rig.Frames(1);
        if (anim->GetCurrAnimState() == last) continue;
        const double now = rig.runner->world().time().time;
        const double gap = now - lastAt;
        // The lower bound allows only for rounding. The upper one adds two frames, since a change
        // that falls due between frames is seen only after the next one has run.
        EXPECT_GE(gap, 6.0 - 1e-6);
        EXPECT_LE(gap, 12.0 + 2.0 / 60.0);
        last = anim->GetCurrAnimState();
        lastAt = now;
        ++switches;
    }
    // Even at the longest gap of 12 s, 300 s hold 300 / 12 = 25 changes. Without this check the
    // loop would pass if the look never changed.
    EXPECT_GE(switches, 25);
    rig.Frames(1);  // the figure's animator takes a set trigger in its next update
    // What the figure was told: a trigger for Ordering and Talking, none for Working.
    const auto* animator = rig.manager->gameObject().Find("figure")->GetComponent<engine::Animator>();
    if (last == ManagerAnimStates::Talking) {
        EXPECT_EQ(animator->CurrentState(), "Talking");
    } else if (last == ManagerAnimStates::Ordering) {
        EXPECT_EQ(animator->CurrentState(), "Ordering");
    }
}

TEST(ManagerAnimation, ADirectCallNeverRepeatsTheCurrentLook) {
    UnitRig rig;
    rig.Launch();
    ManagerAnimStates last = rig.manager->anim->GetCurrAnimState();
    // No frames run between the calls, so the timer plays no part and each change comes from
    // ChangeAnim itself. With random picks, 200 calls make an occasional repeat very likely to
    // show, and the assertion stops at the first.
    for (int i = 0; i < 200; ++i) {
        rig.manager->ChangeAnim();
        const ManagerAnimStates now = rig.manager->anim->GetCurrAnimState();
        ASSERT_NE(now, last) << "call " << i;
        last = now;
    }
}

}  // namespace
}  // namespace brindlewick::unit_test
