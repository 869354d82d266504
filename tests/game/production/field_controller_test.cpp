/*
 * Drives a FieldController inside a small world built by FieldRig and checks its capacity, grow
 * time, feeding, death rate, plates, earning, unlock, upgrade and saved record. A test sets up the
 * rig's roles (manager, food machine, truck, vet, feeder) and wallet, adds a locked or unlocked
 * field, then calls the field directly or lets time run with Frames and Seconds. Results are read
 * from the field, from what the rig's helpers recorded (popups, sounds, events, log lines) and
 * from the record on disk. Table rows that could disturb each other get a rig of their own,
 * because the field, wallet and records carry state from one call to the next.
 */
#include "game/production/field_controller.hpp"

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/formulae_manager.hpp"
#include "tests/game/production/field_rig.hpp"

namespace brindlewick::field_test {
namespace {

// Must match the file name SaveData uses for a key. With a wrong path, the check that no file was
// written would pass without proving anything.
std::filesystem::path RecordFile(const FieldRig& rig, const std::string& key) { return rig.data.Saves() / (key + ".txt"); }

// Reads the record from storage rather than from the field, so it shows what was really saved. No
// record gives -1, which cannot be mistaken for a level, since levels run from 1 to 20.
int StoredLevel(const std::string& key) {
    const std::optional<FieldModel> m = SaveData::Load<FieldModel>(key);
    return m ? m->currentLevel : -1;
}

// Puts amounts with different notations on one scale by using the notation's number as a power of
// 1000: 2.5 with notation number 1 becomes 2500. Expected and actual amounts can then be compared
// even when they are split differently between value and notation.
double AsDouble(const CurrencyUnit& c) { return static_cast<double>(c.Value) * std::pow(1000.0, static_cast<int>(c.Notation)); }

// The lock overrides the level: a locked field at level 7 allows 0 animals, the same field
// unlocked allows 7. No rig is needed, as both answers come from the field's own members.
TEST(FieldCapacity, ALockedFieldHoldsNothingWhateverItsLevel) {
    const struct {
        bool locked;
        int level, allowed;
        bool space;
    } cases[] = {{true, 7, 0, false}, {true, 1, 0, false}, {false, 7, 7, true}, {false, 1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "locked " << c.locked << " level " << c.level);
        FieldController f;
        f.isLocked = c.locked;
        f.maxAnimalsAllowed = c.level;
        EXPECT_EQ(f.GetAllowedAnimalsCount(), c.allowed);
        EXPECT_EQ(f.HasSpace(), c.space);
    }
}

// At level 3, two growing plus one grown make 3, so the field is full although one animal stands
// in both lists. Taking it out of the growing list gives 1 + 1 = 2, and there is space again.
TEST(FieldCapacity, AFieldIsFullWhenGrowingAndGrownAnimalsReachItsLevel) {
    FieldRig rig;
    FieldController& f = rig.UnlockedField(3);
    AnimalHandler& a = rig.PlaceAnimal(f);
    rig.PlaceAnimal(f);
    EXPECT_TRUE(f.HasSpace());
    f.AddGrownAnimal(1, &a);  // still growing too, for the moment the grown routine hands it over
    EXPECT_EQ(f.GetNoOfGrowingAnimals(), 2);
    EXPECT_EQ(f.GetNoOfGrownAnimals(), 1);
    EXPECT_EQ(f.GetNoOfAnimalsToFeed(), 1);
    EXPECT_FALSE(f.HasSpace());
    f.RemoveAnimal(1, &a);
    EXPECT_TRUE(f.HasSpace());
}

// Each level from 5 on takes 3 percent off the previous level's time, not off the base. From a
// base of 10, level 5 gives 9.7 and level 6 gives 9.7 - 0.291 = 9.409, where a cut from the base
// would give 9.4.
TEST(FieldGrowTime, LevelsFromFiveTakeThreePercentOffStepByStep) {
    for (const float base : {10.0F, 37.3F, 123.45F}) {
        SCOPED_TRACE(base);
        FieldRig rig;
        rig.unit->FeildInitGrowTime[0] = base;
        FieldController& f = rig.AddField();
        // The float operations stand in the order the exact comparisons below depend on. An
        // algebraically equal form such as base * 0.97F may round differently in the last bit.
        const float five = base + (base / -100.0F) * 3.0F;
        const float six = five + (five / -100.0F) * 3.0F;
        for (int level : {1, 2, 3, 4}) EXPECT_EQ(f.GetGrowTime(level), base) << level;
        EXPECT_EQ(f.GetGrowTime(5), five);
        EXPECT_EQ(f.GetGrowTime(6), six);
        EXPECT_NEAR(f.GetGrowTime(6), base * 0.97 * 0.97, base * 1e-6);
        // Levels 5 to 20 are 16 reductions, hence the exponent. The tolerance is wider than for
        // level 6 because rounding adds up with each step.
        EXPECT_NEAR(f.GetGrowTime(20), base * std::pow(0.97, 16), base * 1e-5);
    }
}

// Three calls run into the missing entry, two for the grow time and one for the upgrade cost, yet
// they share a single log line.
TEST(FieldGrowTime, AFieldWithoutAnEntryUsesTheWarehouseGrowTimeAndSaysSoOnce) {
    FieldRig rig;
    FieldController& f = rig.AddField({.fieldNo = 6});
    EXPECT_EQ(f.GetGrowTime(1), 0.0F) << "no warehouse in this room: its grow time reads 0";
    f.GetGrowTime(5);
    f.UpdateUpgradeCost();
    EXPECT_EQ(rig.LogLines("has no entry in the unit's per-field lists"), 1u);
}

// Feed stops at 0 instead of going negative, so 1 minus 2 leaves 0. The request for food depends
// on reaching 0 and on the level being below 20, not on how much was asked for.
TEST(FieldFeed, RunningOutBelowTheTopLevelAsksForFood) {
    const struct {
        int level, have, amount, left;
        bool asked;
    } cases[] = {
        {19, 5, 5, 0, true},   // exactly to 0 counts as running out
        {19, 5, 4, 1, false},  // one left
        {19, 1, 2, 0, true},   // a full ration from less than a ration
        {20, 2, 2, 0, false},  // the top level never asks
        {1, 3, 2, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " have " << c.have << " minus " << c.amount);
        FieldRig rig;
        FieldController& f = rig.UnlockedField(c.level);
        // The unlock fills the field a quarter of a second later. Without this wait that fill
        // could land after feedHave is set and spoil the numbers.
        rig.Seconds(0.5);  // past the initial fill
        f.feedHave = c.have;
        f.SubtractFeed(c.amount);
        EXPECT_EQ(f.GetFeedHave(), c.left);
        EXPECT_EQ(rig.popups->requested, c.asked ? std::vector<int>{0} : std::vector<int>{});
    }
}

// The storage of 20 limits what a delivery may add, but it does not cut feed that is already above
// it: 17 + 10 ends at 20, while 25 + 5 stays at 25.
TEST(FieldFeed, DeliveriesStopAtTheFoodMachinesStorage) {
    const struct {
        int have, amount, after;
    } cases[] = {{20, 5, 20}, {25, 5, 25}, {17, 10, 20}, {0, 5, 5}, {19, 1, 20}, {4, 0, 4}};
    FieldRig rig;
    FieldController& f = rig.UnlockedField(2);
    rig.Seconds(0.5);
    // The expected values in the table are worked out for a storage of 20, so another rig default
    // should stop the test here rather than fail row by row.
    ASSERT_EQ(rig.food->currentStorage, 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.have << " + " << c.amount);
        f.feedHave = c.have;
        f.AddFeed(c.amount);
        EXPECT_EQ(f.GetFeedHave(), c.after);
    }
}

// Going from 0 to 4 and back to 0 checks both directions of the switch. A bowl with feed shows its
// image and hides its child, and an empty one does the reverse.
TEST(FieldFeed, TheBowlsShowWhetherThereIsFeed) {
    FieldRig rig;
    FieldController& f = rig.UnlockedField(1);
    // This bowl has an image but no child for the empty look, so UpdateFood has to cope with a
    // bowl that lacks one.
    engine::GameObject& plain = rig.world().CreateObject("plain bowl");
    plain.AddComponent<engine::Image>();
    f.foods.emplace_back(plain);
    for (const int have : {0, 4, 0}) {
        SCOPED_TRACE(have);
        f.feedHave = have;
        f.UpdateFood();
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(f.foods[i]->GetComponent<engine::Image>()->enabled(), have > 0);
            EXPECT_EQ(f.foods[i]->GetChild(0)->activeSelf(), have <= 0) << "the empty look";
        }
        EXPECT_EQ(plain.GetComponent<engine::Image>()->enabled(), have > 0);
    }
    // UpdateFood sets the look of a hidden bowl too, but leaves the bowl hidden. Showing it is the
    // job of EnableFoodSource.
    EXPECT_FALSE(f.foods[1]->activeSelf()) << "the second bowl waits for the manager";
}

// Level 6 has two plates with two bowls each, so plate p owns bowls 2p and 2p + 1. Plate 1
// therefore shows bowl 3.
TEST(FieldFeed, TheManagerShowsAPlatesSecondBowl) {
    FieldRig rig;
    FieldController& f = rig.UnlockedField(6);
    ASSERT_EQ(f.foods.size(), 4u);
    // Valid plates here are 0 and 1. The values -1, 2 and 7 lie below, just past and far past the
    // range, and must change nothing.
    for (int plate : {-1, 2, 7}) f.EnableFoodSource(plate);
    for (const auto& bowl : f.foods) EXPECT_EQ(bowl->activeSelf(), bowl == f.foods[0] || bowl == f.foods[2]);
    f.EnableFoodSource(1);
    EXPECT_TRUE(f.foods[3]->activeSelf());
    EXPECT_FALSE(f.foods[1]->activeSelf());
}

// The fill is twice the feeder's basket and, unlike a delivery, may exceed the storage. With no
// feeder there is nothing to fill from, and the field stays at 0 with its bowl looking empty.
TEST(FieldFeed, AnUnlockFillsTwoBasketsAQuarterSecondLater) {
    const struct {
        int basket;
        bool feeder;
        int filled;
    } cases[] = {
        {10, true, 20},
        {15, true, 30},  // not held to the storage of 20
        {10, false, 0},
        {std::numeric_limits<int>::max() / 2 + 7, true, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.basket);
        FieldRig rig;
        rig.feeder->basketSize = c.basket;
        if (!c.feeder) rig.food->feeders.clear();
        FieldController& f = rig.AddField();
        f.UnlockField(true);
        // Checking at 0.2 and again at 0.3 seconds brackets the quarter-second delay from both
        // sides.
        rig.Seconds(0.2);
        EXPECT_EQ(f.GetFeedHave(), 0);
        rig.Seconds(0.1);
        EXPECT_EQ(f.GetFeedHave(), c.filled);
        EXPECT_EQ(f.foods[0]->GetChild(0)->activeSelf(), c.filled == 0);
    }
}

// One ration a frame, to the growing animals in turn; one that still eats lets its turn pass.
TEST(FieldFeeding, RationsGoOutOneAFrameInListOrder) {
    const struct {
        const char* name;
        int startFeed, holding;  // the field's feed; which animal already holds a ration (-1 none)
        std::vector<std::vector<int>> rations;  // each animal's CurrentFeed after frames 1, 2, 3, 4
        std::vector<int> feedLeft;
    } cases[] = {
        {"all hungry", 5, -1, {{2, 2, 2, 2}, {0, 2, 2, 2}, {0, 0, 2, 2}}, {3, 1, 0, 0}},
        {"the second still eats", 5, 1, {{2, 2, 2, 2}, {2, 2, 2, 2}, {0, 0, 2, 2}}, {3, 3, 1, 1}},
        {"a ration from less", 1, -1, {{2, 2, 2, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldRig rig;
        FieldController& f = rig.UnlockedField(3);
        rig.Seconds(0.5);
        std::vector<AnimalHandler*> animals;
        for (int i = 0; i < 3; ++i) animals.push_back(&rig.PlaceAnimal(f));
        if (c.holding >= 0) animals[static_cast<std::size_t>(c.holding)]->CurrentFeed = 2;
        f.feedHave = c.startFeed;
        for (std::size_t frame = 0; frame < 4; ++frame) {
            // Exactly one frame per round, since each column of the table describes the state
            // after a single turn.
            rig.Frames(1);
            SCOPED_TRACE(frame + 1);
            for (std::size_t a = 0; a < 3; ++a) EXPECT_EQ(animals[a]->CurrentFeed, c.rations[a][frame]) << "animal " << a;
            EXPECT_EQ(f.GetFeedHave(), c.feedLeft[frame]);
        }
    }
}

// The first three animals live in all rows, and a manager at level 1 dooms none. From the fourth
// on, an animal is doomed while the share of doomed ones is still below the vet's rate. The vet's
// rate is in percent, whereas currentDeathRate is a fraction.
TEST(FieldDeathRate, AnimalsAreDoomedFromTheFourthAtTheVetsRate) {
    const struct {
        int managerLevel;
        float vetRate;  // percent
        std::vector<bool> doomed;
        float rate;
    } cases[] = {
        {1, 50.0F, {false, false, false, false, false, false}, 0.0F},
        {2, 10.0F, {false, false, false, true, false}, 0.2F},
        {2, 0.0F, {false, false, false, false, false}, 0.0F},
        {5, 50.0F, {false, false, false, true, true, true}, 0.5F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "manager " << c.managerLevel << " vet " << c.vetRate);
        FieldRig rig;
        // The roles are set before any animal is placed, because an animal's fate is already
        // decided when PlaceAnimal returns.
        rig.manager->currentLevel = c.managerLevel;
        rig.vet->deathRate = c.vetRate;
        FieldController& f = rig.UnlockedField(6);
        for (std::size_t i = 0; i < c.doomed.size(); ++i) {
            AnimalHandler& a = rig.PlaceAnimal(f);
            EXPECT_EQ(!a.isGoingToLive, c.doomed[i]) << "animal " << i + 1;
            // Checks the share midway, in the rows where the fourth animal is doomed. It shows
            // that the rate is updated with each animal and not only at the end.
            if (i == 3 && c.managerLevel >= 2 && c.vetRate > 0.0F) {
                EXPECT_FLOAT_EQ(f.currentDeathRate, 0.25F);
            }
        }
        EXPECT_FLOAT_EQ(f.currentDeathRate, c.rate);
    }
}

// The rows fit one plate for each started group of five levels: level 5 has 1, level 6 has 2,
// level 11 has 3 and level 16 has 4. Expander, containers and bowls have to agree on that number.
TEST(FieldPlates, TheLevelDecidesHowManyPlatesTheFieldHas) {
    const struct {
        int level, plates;
    } cases[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {16, 4}, {20, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        FieldRig rig;
        FieldController& f = rig.UnlockedField(c.level);
        EXPECT_EQ(f.GetComponent<FieldExpander>()->fieldsCount, c.plates);
        EXPECT_EQ(f.containers.size(), static_cast<std::size_t>(c.plates));
        EXPECT_EQ(f.foods.size(), 2u * static_cast<std::size_t>(c.plates));
    }
}

// The plate count must follow the new level, not the old one: going from 5 to 6 adds the second
// plate, while 4 to 5 and 6 to 7 add none.
TEST(FieldPlates, AnUpgradeAddsAPlateExactlyWhenTheNewLevelNeedsOne) {
    const struct {
        int from, plates;
    } cases[] = {{4, 1}, {5, 2}, {6, 2}, {10, 3}, {15, 4}, {19, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        FieldRig rig;
        FieldController& f = rig.UnlockedField(c.from);
        f.UpgradeLevel();
        EXPECT_EQ(f.maxAnimalsAllowed, c.from + 1);
        EXPECT_EQ(f.GetComponent<FieldExpander>()->fieldsCount, c.plates);
    }
}

// Each role adds its level divided by its maximum. For the first row this is 1/12 + 1/50 + 1/50,
// or about 0.1233, times 13.332, or about 1.644. The base of 150 * 1 / 10 = 15 a second then
// becomes about 39.7.
TEST(FieldEarning, TheRateFollowsTheLevelGrowTimeAndTheThreeRoles) {
    const struct {
        int level;
        CurrencyUnit amount;
        int manager, managerMax, food, foodMax, truck, truckMax;
    } cases[] = {
        {1, {150.0F, Notations::s}, 1, 12, 1, 50, 1, 50},
        {3, {150.0F, Notations::s}, 1, 12, 1, 50, 1, 30},
        {7, {2.5F, Notations::K}, 4, 12, 10, 50, 5, 30},
        {20, {900.0F, Notations::M}, 12, 12, 50, 50, 50, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " roles " << c.manager << "/" << c.food << "/" << c.truck);
        FieldRig rig;
        rig.manager->currentLevel = c.manager;
        rig.manager->maxLevels = c.managerMax;
        rig.food->foodModel.currentLevel = c.food;
        rig.food->maxLevels = c.foodMax;
        rig.truck->deliveryModel.currentLevel = c.truck;
        rig.truck->maxLevels = c.truckMax;
        FieldController& f = rig.UnlockedField(c.level);
        const CurrencyUnit amount = c.amount;
        const double factor = (double(c.manager) / c.managerMax + double(c.food) / c.foodMax + double(c.truck) / c.truckMax) * 13.332;
        const double expected = AsDouble(c.amount) * c.level / f.growTime * (1.0 + factor);
        const CurrencyUnit rate = f.GetEarningPerSecond(amount);
        // The tolerance is relative because the amounts range from hundreds to hundreds of
        // millions and are held as floats.
        EXPECT_NEAR(AsDouble(rate), expected, expected * 2e-6);
    }
}

// A maximum of 0 would mean a division by zero, so the truck's term is dropped and the other two
// still count: 150 * 2 / 10 = 30, times about 2.378, gives about 71.3. Three calls leave one log
// line.
TEST(FieldEarning, ARoleWithoutLevelsCountsAsNothingAndIsLoggedOnce) {
    FieldRig rig;
    rig.truck->maxLevels = 0;
    FieldController& f = rig.UnlockedField(2);
    const double factor = (1.0 / 12 + 1.0 / 50) * 13.332;
    for (int i = 0; i < 3; ++i) {
        const CurrencyUnit rate = f.GetEarningPerSecond({150.0F, Notations::s});
        EXPECT_NEAR(AsDouble(rate), 150.0 * 2 / 10.0 * (1.0 + factor), 1e-3);
    }
    EXPECT_EQ(rig.LogLines("a divisor of its earning rate is not above 0"), 1u);
}

// The level in the text is three times the field number minus 3, so field 4 names 9 and field 1
// names 0.
TEST(FieldGuide, ADisabledFieldNamesTheManagerLevelItNeeds) {
    const struct {
        int fieldNo;
        const char* text;
    } cases[] = {
        {4, "Upgrade manager to Level 9 and unlock previous fields to unlock this field."},
        {1, "Upgrade manager to Level 0 and unlock previous fields to unlock this field."},
        {5, "Upgrade manager to Level 12 and unlock previous fields to unlock this field."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fieldNo);
        FieldRig rig;
        // Ample coins make sure that the disabled state alone sends the press to the guide, not a
        // lack of money.
        rig.SetCoins({900.0F, Notations::M});
        FieldController& f = rig.AddField({.fieldNo = c.fieldNo});
        f.isDisabled = true;
        f.LockedBtn();
        EXPECT_TRUE(rig.guidePopup->activeSelf());
        EXPECT_EQ(rig.guideText->text, c.text);
        EXPECT_TRUE(f.isLocked) << "the guide unlocks nothing";
    }
}

// The price grows with the field number in these rows: 10K for field 1, 20K for field 2, 40K for
// field 4. A purchase needs both conditions, and a refused one must leave wallet, visuals, sound,
// events and record untouched.
TEST(FieldUnlock, APurchaseNeedsTheManagersLevelAndTheCoins) {
    const struct {
        const char* name;
        int fieldNo, managerLevel;
        CurrencyUnit coins, left;
        bool unlocked;
    } cases[] = {
        {"manager too low", 2, 2, {100.0F, Notations::K}, {100.0F, Notations::K}, false},
        {"too few coins", 2, 3, {19.0F, Notations::K}, {19.0F, Notations::K}, false},
        {"bought", 2, 3, {100.0F, Notations::K}, {80.0F, Notations::K}, true},
        {"field 1 at level 1", 1, 1, {15.0F, Notations::K}, {5.0F, Notations::K}, true},
        {"field 4 at level 9", 4, 9, {40.0F, Notations::K}, {0.0F, Notations::K}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldRig rig;
        rig.manager->currentLevel = c.managerLevel;
        FieldController& f = rig.AddField({.fieldNo = c.fieldNo});
        rig.Frames(1);
        rig.SetCoins(c.coins);
        EXPECT_EQ(f.CanFieldUnlock(), c.managerLevel >= 3 * c.fieldNo - 3);
        f.LockedBtn();
        EXPECT_EQ(!f.isLocked, c.unlocked);
        EXPECT_EQ(f.lockState->activeSelf(), !c.unlocked);
        EXPECT_EQ(f.machineUnlocked->activeSelf(), c.unlocked);
        EXPECT_EQ(f.machineLocked->activeSelf(), !c.unlocked);
        EXPECT_EQ(f.unlockVfx->activeSelf(), c.unlocked);
        EXPECT_NEAR(AsDouble(rig.Coins()), AsDouble(c.left), 1e-3);
        EXPECT_EQ(rig.sound->unlocks, c.unlocked ? 1 : 0);
        EXPECT_EQ(rig.ads->events, c.unlocked ? std::vector<AnalyticsEvents>{AnalyticsEvents::FieldUnlock}
                                              : std::vector<AnalyticsEvents>{});
        EXPECT_EQ(rig.dialogs->noCoinsShown, 0) << "an unlock never offers coins";
        // A purchase writes the level 1 record at once, while a refused one leaves no record
        // behind.
        EXPECT_EQ(StoredLevel(f.id), c.unlocked ? 1 : -1);
    }
}

// All three ways to unlock are tried again on an open field. Each side effect is first put into a
// state in which a repeat would show.
TEST(FieldUnlock, ASecondUnlockDoesNothing) {
    FieldRig rig;
    rig.SetCoins({5.0F, Notations::K});
    FieldController& f = rig.AddField();
    rig.Frames(1);
    f.UnlockFieldBtnWithTutorial();
    rig.Seconds(0.5);
    ASSERT_FALSE(f.isLocked);
    ASSERT_EQ(f.GetFeedHave(), 20);
    f.feedHave = 3;
    f.unlockVfx->SetActive(false);
    // Level 9 is planted in storage after the first unlock. If a later unlock read the record
    // again, the field would jump from 1 to 9.
    ASSERT_TRUE(SaveData::Save(FieldModel{9, false}, f.id));
    f.UnlockFieldBtnWithTutorial();
    f.UnlockFreeField();
    f.UnlockField(true);
    // Gives a wrongly started second fill enough time to arrive before the feed is checked.
    rig.Seconds(0.5);
    EXPECT_EQ(f.GetFeedHave(), 3) << "no second fill";
    EXPECT_FALSE(f.unlockVfx->activeSelf());
    EXPECT_EQ(f.maxAnimalsAllowed, 1) << "the record is read once";
    EXPECT_EQ(rig.tutorial->told, std::vector<std::string>{"FieldUnlocked"});
    EXPECT_EQ(rig.Coins(), CurrencyUnit(4.0F, Notations::K)) << "the tutorial's 1K is taken once";
}

// The tutorial's unlock must succeed in any case, or the player would be stuck. With 600 against a
// charge of 1K nothing is taken, not even a part.
TEST(FieldUnlock, TheTutorialsChargeIsSkippedWhenTheWalletIsShort) {
    FieldRig rig;
    rig.SetCoins({600.0F, Notations::s});
    FieldController& f = rig.AddField();
    rig.Frames(1);
    f.UnlockFieldBtnWithTutorial();
    EXPECT_FALSE(f.isLocked);
    EXPECT_EQ(rig.Coins(), CurrencyUnit(600.0F, Notations::s));
}

// Coins, level, record, label, grow time, sound, event and achievement have to move together. The
// coin popup appears only when money is the obstacle; at level 20 the press has no effect even
// with a full wallet.
TEST(FieldUpgrade, APaidUpgradeRaisesTheLevelAndReportsIt) {
    const struct {
        const char* name;
        int level;
        CurrencyUnit coins;
        bool upgraded, popup;
    } cases[] = {
        {"level 1", 1, {2.0F, Notations::K}, true, false},
        {"level 3, short", 3, {1.5F, Notations::K}, false, true},
        {"level 3", 3, {1.6F, Notations::K}, true, false},
        {"level 19", 19, {80.0F, Notations::K}, true, false},
        {"at the top", 20, {900.0F, Notations::M}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldRig rig;
        FieldController& f = rig.UnlockedField(c.level);
        rig.SetCoins(c.coins);
        // The price depends on the level before the upgrade, so it is worked out from the row's
        // level and not from the field after the press.
        const CurrencyUnit price = FormulaeManager::CalculateFieldLevelUpgradeAmount(c.level, {1.0F, Notations::K});
        f.UpgradeFieldBtn();
        const int level = c.upgraded ? c.level + 1 : c.level;
        EXPECT_EQ(f.maxAnimalsAllowed, level);
        // A refused upgrade still finds its level here, because the record was already written
        // when the field was unlocked.
        EXPECT_EQ(StoredLevel(f.id), level);
        EXPECT_EQ(f.currLevelText->text, "Lvl " + std::to_string(level));
        EXPECT_EQ(f.growTime, f.GetGrowTime(level));
        EXPECT_EQ(rig.dialogs->noCoinsShown, c.popup ? 1 : 0);
        const double paid = AsDouble(c.coins) - AsDouble(rig.Coins());
        EXPECT_NEAR(paid, c.upgraded ? AsDouble(price) : 0.0, AsDouble(price) * 1e-5);
        EXPECT_EQ(rig.sound->effects, c.upgraded ? std::vector<std::string>{"UpgradeComplete"} : std::vector<std::string>{});
        EXPECT_EQ(rig.ads->events, c.upgraded ? std::vector<AnalyticsEvents>{AnalyticsEvents::FieldUpgrade}
                                              : std::vector<AnalyticsEvents>{});
        using Reports = std::vector<std::pair<std::string, int>>;
        const Reports reported = c.upgraded ? Reports{{"Cattleman", 1}} : Reports{};
        EXPECT_EQ(rig.achievements->reports, reported);
    }
}

// The same button serves both states. On an open field it leads to an upgrade with its usual
// sound, but the analytics event belongs to UpgradeFieldBtn alone.
TEST(FieldUpgrade, TheUnlockButtonOfAnUnlockedFieldUpgradesWithoutAnEvent) {
    FieldRig rig;
    FieldController& f = rig.UnlockedField(2);
    rig.SetCoins({10.0F, Notations::K});
    f.UnlockFieldBtn();
    EXPECT_EQ(f.maxAnimalsAllowed, 3);
    EXPECT_TRUE(rig.ads->events.empty());
    EXPECT_EQ(rig.sound->effects, std::vector<std::string>{"UpgradeComplete"});
}

// Both the paid button and the direct call must respect the lock. With 10K in the wallet, a
// missing check would show as a charge or a higher level.
TEST(FieldUpgrade, ALockedFieldIsNeverUpgraded) {
    FieldRig rig;
    FieldController& f = rig.AddField();
    rig.Frames(1);
    rig.SetCoins({10.0F, Notations::K});
    f.UpgradeFieldBtn();
    f.UpgradeLevel();
    EXPECT_EQ(f.maxAnimalsAllowed, 1);
    EXPECT_EQ(rig.Coins(), CurrencyUnit(10.0F, Notations::K));
    EXPECT_EQ(rig.dialogs->noCoinsShown, 0);
}

// A locked field shows its unlock price and no level text. Once it is open, the label gives the
// price of the next step from the current level.
TEST(FieldLabels, ThePriceLabelShowsTheUnlockOrTheNextUpgrade) {
    const struct {
        bool unlocked;
        int level;
        std::string cost, label;
    } cases[] = {
        {false, 1, "x10K", ""},
        {true, 1, "x1K", "Lvl 1"},
        {true, 2, "x" + FormulaeManager::CalculateFieldLevelUpgradeAmount(2, {1.0F, Notations::K}).ToDisplayString(), "Lvl 2"},
        {true, 11, "x10K", "Lvl 11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "unlocked " << c.unlocked << " level " << c.level);
        FieldRig rig;
        FieldController& f = c.unlocked ? rig.UnlockedField(c.level) : rig.AddField();
        rig.Frames(1);
        EXPECT_EQ(f.upgradeCostText->text, c.cost);
        EXPECT_EQ(f.currLevelText->text, c.label);
    }
}

// Levels are held to 1 to 20, so -3 becomes 1 and 25 becomes 20. The boundary value 20 counts as
// valid and logs nothing. Grow time and label must follow the mended level, not the stored one.
TEST(FieldRecord, ALoadedLevelOutsideItsRangeIsClampedWithOneLine) {
    const struct {
        int stored, level;
        std::size_t lines;
    } cases[] = {{0, 1, 1}, {-3, 1, 1}, {25, 20, 1}, {20, 20, 0}, {7, 7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        FieldRig rig;
        FieldController& f = rig.AddField();
        ASSERT_TRUE(SaveData::Save(FieldModel{c.stored, true}, f.id));
        f.UnlockField(true);
        EXPECT_EQ(f.maxAnimalsAllowed, c.level);
        EXPECT_EQ(f.growTime, f.GetGrowTime(c.level));
        EXPECT_EQ(f.currLevelText->text, "Lvl " + std::to_string(c.level));
        EXPECT_EQ(rig.LogLines("Load mended: cat_field1: currentLevel"), c.lines);
    }
}

// Without a record the field starts at 1, and with resetData set it does so even though level 9 is
// stored. In both cases the 1 is saved during the unlock, so the old 9 is replaced.
TEST(FieldRecord, ANewFieldStartsAtLevelOneAndSavesAtOnce) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        FieldRig rig;
        FieldController& f = rig.AddField();
        f.resetData = reset;
        if (reset) {
            ASSERT_TRUE(SaveData::Save(FieldModel{9, false}, f.id));
        }
        f.UnlockField(true);
        EXPECT_EQ(f.maxAnimalsAllowed, 1);
        EXPECT_EQ(f.growTime, 10.0F);
        EXPECT_EQ(StoredLevel(f.id), 1);
    }
}

// A locked field has not loaded its record yet and still carries its starting level. If any of the
// three save points here wrote that level, the stored 7 would be lost.
TEST(FieldRecord, ALockedFieldKeepsTheLevelOfAnEarlierRun) {
    FieldRig rig;
    FieldController& f = rig.AddField();
    ASSERT_TRUE(SaveData::Save(FieldModel{7, false}, f.id));
    rig.Frames(1);
    rig.PlaceAnimal(f);  // a save point
    f.SaveDataParams();
    rig.world().Destroy(&f.gameObject());
    // Destruction completes within this frame, after which f must not be used. That is why the key
    // is written out below instead of being taken from f.id.
    rig.Frames(1);
    EXPECT_EQ(StoredLevel("cat_field1"), 7);
}

TEST(FieldRecord, AnUnlockedFieldWritesItsLevelAndTheFoodIndicator) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        FieldRig rig;
        FieldController& f = rig.UnlockedField(4);
        // The light as it stands when the record is written: first the opposite, at an animal
        // event, then as the field goes.
        rig.indicator->SetActive(!shown);
        // Placing an animal is a save point, so the record now holds the opposite light. The final
        // value can then only come from the save made as the field goes.
        rig.PlaceAnimal(f);
        ASSERT_EQ(SaveData::Load<FieldModel>("cat_field1")->indicationEnabled, !shown);
        rig.indicator->SetActive(shown);
        rig.world().Destroy(&f.gameObject());
        rig.Frames(1);
        const std::optional<FieldModel> m = SaveData::Load<FieldModel>("cat_field1");
        ASSERT_TRUE(m);
        EXPECT_EQ(m->currentLevel, 4);
        EXPECT_EQ(m->indicationEnabled, shown);
    }
}

TEST(FieldRecord, AnUnchangedRecordIsNotWrittenAgain) {
    FieldRig rig;
    FieldController& f = rig.UnlockedField(4);
    // With the file removed, any write would bring it back, so its absence shows that none of the
    // four animal calls wrote the unchanged record.
    std::filesystem::remove(RecordFile(rig, f.id));
    AnimalHandler& a = rig.PlaceAnimal(f);
    f.AddGrownAnimal(1, &a);
    f.RemoveAnimal(1, &a);
    f.RemoveGrownAnimal(1);
    EXPECT_FALSE(std::filesystem::exists(RecordFile(rig, f.id))) << "level and light as written at the unlock";
    // A new level is a real change, so the record has to reappear, now with 5.
    f.UpgradeLevel();
    EXPECT_EQ(StoredLevel(f.id), 5);
}

TEST(FieldRecord, ALoadedRecordShowsTheFoodIndicatorAsItWasWritten) {
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        FieldRig rig;
        // The light starts opposite to the stored value, so the check passes only if loading
        // actually switches it.
        rig.indicator->SetActive(!stored);
        FieldController& f = rig.AddField();
        ASSERT_TRUE(SaveData::Save(FieldModel{3, stored}, f.id));
        f.UnlockField(true);
        EXPECT_EQ(rig.indicator->activeSelf(), stored);
    }
}

// Three frames would repeat a message that is logged per update. The locked look must still be set
// up without a manager.
TEST(FieldStart, AFieldWithoutManagerSaysSoOnce) {
    FieldRig rig;
    FieldController& f = rig.AddField();
    f.manager.reset();
    rig.Frames(3);
    EXPECT_EQ(rig.LogLines("manager not given"), 1u);
    EXPECT_TRUE(f.lockState->activeSelf());
    EXPECT_TRUE(f.machineLocked->activeSelf());
    EXPECT_FALSE(f.machineUnlocked->activeSelf());
}

// A request is met in full or not at all: taking 4 of 3 removes none instead of three. Animals
// that are taken are the oldest, and they leave the world as well as the list.
TEST(FieldGrownAnimals, TakingMoreThanAreGrownOrNoneTakesNothingButStillSaves) {
    const struct {
        int take;
        std::size_t left;
    } cases[] = {{4, 3}, {0, 3}, {-1, 3}, {2, 1}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.take);
        FieldRig rig;
        FieldController& f = rig.UnlockedField(5);
        // These references are kept outside the field. One turns false when its animal is
        // destroyed, which shows whether the animal itself is gone and not just its list entry.
        std::vector<engine::Ref<AnimalHandler>> grown;
        for (int i = 0; i < 3; ++i) {
            AnimalHandler& a = rig.PlaceAnimal(f);
            f.AddGrownAnimal(1, &a);
            // Follows the handover order, with the animal entering the grown list before it leaves
            // the growing one.
            f.RemoveAnimal(1, &a);
            grown.emplace_back(a);
        }
        // A changed light shows that the call saved.
        rig.indicator->SetActive(true);
        f.RemoveGrownAnimal(c.take);
        EXPECT_TRUE(SaveData::Load<FieldModel>(f.id)->indicationEnabled);
        ASSERT_EQ(f.grownAnimal.size(), c.left);
        const std::size_t taken = 3 - c.left;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(static_cast<bool>(grown[i]), i >= taken) << "oldest first, animal " << i;
            if (i >= taken) {
                EXPECT_EQ(f.grownAnimal[i - taken], grown[i]);
            }
        }
    }
}

// Entries of destroyed animals are cleared before the request is compared with the count. With one
// live animal and a request for 2, nothing is taken, yet the dead entry goes and 1 remains.
TEST(FieldGrownAnimals, AnAnimalThatIsGoneIsDroppedNotCounted) {
    const struct {
        int live, take;
        std::size_t left;
    } cases[] = {{2, 2, 0}, {1, 2, 1}, {2, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.live << " live, take " << c.take);
        FieldRig rig;
        FieldController& f = rig.UnlockedField(5);
        // One animal more than the live count is added, since the first is destroyed next. It sits
        // at the front, where the oldest are taken, so an uncleared entry would be used up in
        // place of a live animal.
        for (int i = 0; i < 1 + c.live; ++i) f.AddGrownAnimal(1, &rig.PlaceAnimal(f));
        rig.world().Destroy(&f.grownAnimal.front()->gameObject());
        EXPECT_EQ(f.GetNoOfGrownAnimals(), c.live);
        f.RemoveGrownAnimal(c.take);
        EXPECT_EQ(f.grownAnimal.size(), c.left);
        for (const auto& a : f.grownAnimal) EXPECT_TRUE(a) << "only live animals stay";
    }
}

}  // namespace
}  // namespace brindlewick::field_test
