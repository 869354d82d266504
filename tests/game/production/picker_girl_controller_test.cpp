/*
 * Drives a hired picker through her round between fields and truck and checks her state after set
 * numbers of frames. Many tests fill in a TruckRig's setup, launch it, set her down by hand on a
 * route with a known load, and run frames until a stop begins. isPicking marks the stop,
 * pointToMove and isReturning tell where she heads next, and basketFill, the fields' removed lists
 * and the sale reports show what changed hands. The start tests script or seed the random numbers
 * instead, which has to happen before the launch because the starts are drawn during it.
 */
#include "game/production/picker_girl_controller.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/production/truck_rig.hpp"

namespace brindlewick::chain_test {
namespace {

// 8.1 units a frame. The 3.0 is TruckSetup's default speed, so a test that changes the rig's speed
// cannot compare against this.
constexpr float kStep = 3.0F * 2.7F;  // the rig's speed after the worker's own x2.7

using stand_in::ScriptedRandom;

// The rig's one picker, launched without fields so she keeps her hiring place at the truck,
// once her start (and the stop its first contact with the truck makes) is over.
PickerGirlController& Hired(TruckRig& rig) {
    // Setup must be complete here, since Launch builds the scene from it. The 1.5 s are 90 frames,
    // enough for the tenth of a second with ignored contacts and the one-second stop after it.
    rig.Launch();
    rig.Seconds(1.5);
    PickerGirlController* p = rig.Picker(0);
    // Throwing ends the test at once. A gtest ASSERT would not compile here, because it returns
    // without a value and this function returns a reference.
    if (!p) throw std::runtime_error("no picker");
    return *p;
}

// Her route over the first `fields` fields, set down at height y heading for `target`.
void SetOff(TruckRig& rig, PickerGirlController& p, std::size_t fields, float y, int target) {
    // With the old route dropped, target counts along the new one: 0 to fields - 1 are pick-up
    // points, and fields itself stands for the truck.
    p.wayPoints.clear();
    for (std::size_t k = 0; k < fields; ++k) p.wayPoints.emplace_back(rig.Point(k));
    p.gameObject().SetPosition({0.0F, y, 0.0F});
    p.pointToMove = target;
    // A flag left over from an earlier stop would make StopsWithin succeed at once.
    p.isPicking = false;
    p.isReturning = target == static_cast<int>(fields);
}

bool StopsWithin(TruckRig& rig, const PickerGirlController& p, std::uint64_t frames) {
    // False when the frames run out first, so callers assert on it. From height 300 the first
    // field takes about 15 steps: boxes 100 and 60 wide touch at a centre distance of 80, hence at
    // 420, and 120 / 8.1 is 14.8.
    return rig.runner->RunUntil([&p] { return p.isPicking; }, frames);
}

int BoxesShown(const PickerGirlController& p) {
    int n = 0;
    for (const auto& b : p.animalsInBoxes) n += b->activeSelf() ? 1 : 0;
    return n;
}

float Height(const PickerGirlController& p) { return p.gameObject().Position().y; }

// She walks up by one fixed step in the next frame.
void ExpectOneStepUp(TruckRig& rig, const PickerGirlController& p) {
    const float h = Height(p);
    rig.Frames(1);
    EXPECT_FLOAT_EQ(Height(p) - h, kStep);
}

// With 3 of 10 in the basket she is not full, so she goes on to point 1. The next target is set as
// the stop begins, but she moves only after the pause: 54 frames in she still stands there, and 66
// frames in she is walking.
TEST(PickerAtAField, WithNothingGrownSheStandsOneSecondAndTakesNothing) {
    TruckRig rig;
    rig.setup.basket = 10;
    PickerGirlController& p = Hired(rig);
    p.basketFill = 3;
    SetOff(rig, p, 2, 300.0F, 0);
    ASSERT_TRUE(StopsWithin(rig, p, 60));
    EXPECT_EQ(p.anim->GetCurrAnimState(), PickerAnimStates::Idle);
    EXPECT_EQ(p.basketFill, 3);
    EXPECT_TRUE(rig.fields[0]->removed.empty());
    EXPECT_EQ(p.pointToMove, 1);
    EXPECT_FALSE(p.isReturning);
    const float stoppedAt = Height(p);

    rig.Seconds(0.9);
    EXPECT_TRUE(p.isPicking);
    EXPECT_EQ(Height(p), stoppedAt);
    rig.Seconds(0.2);
    EXPECT_FALSE(p.isPicking);
    EXPECT_EQ(p.anim->GetCurrAnimState(), PickerAnimStates::MoveFront);
    EXPECT_GT(Height(p), stoppedAt);
    EXPECT_TRUE(p.pickerFront->activeSelf());
    EXPECT_FALSE(p.pickerBack->activeSelf());
}

// Room decides the take: with 7 of 10 filled and 5 grown, 3 are removed and 2 stay. Reaching 10
// sends her to index 3, the truck, even with fields ahead, while 2 + 3 = 5 leaves room and she
// goes on to point 1. The last case fills the basket exactly with nothing left over, so she turns
// back without the hint.
TEST(PickerAtAField, TakesWhatTheBasketHoldsAndTurnsBackOnceItIsFull) {
    struct Case {
        int fill, grown;
        int wantFill, wantLeft;
        std::vector<int> removed;
        bool hint;
        std::vector<int> tutorials;
        bool turnsBack;
    } cases[] = {
        {7, 5, 10, 2, {3}, true, {5}, true},
        {10, 5, 10, 5, {}, true, {5, 5}, true},  // full on arrival: the hint calls twice
        {2, 3, 5, 0, {3}, false, {}, false},
        {9, 1, 10, 0, {1}, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fill " << c.fill << " grown " << c.grown);
        TruckRig rig;
        rig.setup.basket = 10;
        PickerGirlController& p = Hired(rig);
        rig.fields[0]->grown = c.grown;
        // Drops requests made during the launch, so the list compared below holds just those of
        // this stop.
        rig.tutorial->requested.clear();
        p.basketFill = c.fill;
        SetOff(rig, p, 3, 300.0F, 0);
        ASSERT_TRUE(StopsWithin(rig, p, 60));
        EXPECT_EQ(p.basketFill, c.wantFill);
        EXPECT_EQ(rig.fields[0]->grown, c.wantLeft);
        EXPECT_EQ(rig.fields[0]->removed, c.removed);
        EXPECT_EQ(rig.indicator->activeSelf(), c.hint);
        EXPECT_EQ(rig.truck->deliveryModel.indicationEnabled, c.hint);
        EXPECT_EQ(rig.tutorial->requested, c.tutorials);
        EXPECT_EQ(p.anim->GetCurrAnimState(), c.removed.empty() ? PickerAnimStates::Idle : PickerAnimStates::Pick);
        EXPECT_EQ(p.pointToMove, c.turnsBack ? 3 : 1);
        EXPECT_EQ(p.isReturning, c.turnsBack);
        // A basket of 10 shows one box per 10 / 3 = 3 animals in integer division: 5 gives one
        // box, 10 gives three.
        EXPECT_EQ(BoxesShown(p), c.wantFill / 3);

        rig.Seconds(1.1);
        EXPECT_FALSE(p.isPicking);
        EXPECT_EQ(p.pickerBack->activeSelf(), c.turnsBack);
        EXPECT_EQ(p.anim->GetCurrAnimState(), c.turnsBack ? PickerAnimStates::MoveBack : PickerAnimStates::MoveFront);
    }
}

// From 1200 she crosses the triggers at 1000 and 500. Her basket has room for four and both fields
// have four grown, so her direction is what keeps her walking. The truck's trigger is 1120 units
// down, about 139 of the 300 frames.
TEST(PickerAtAField, OnHerWayBackSheWalksPastTheFields) {
    TruckRig rig;
    rig.setup.basket = 10;
    PickerGirlController& p = Hired(rig);
    rig.fields[0]->grown = 4;
    rig.fields[1]->grown = 4;
    p.basketFill = 6;
    SetOff(rig, p, 2, 1200.0F, 2);
    ASSERT_TRUE(StopsWithin(rig, p, 300));
    EXPECT_LT(Height(p), 100.0F);  // at the truck
    EXPECT_TRUE(rig.fields[0]->removed.empty());
    EXPECT_TRUE(rig.fields[1]->removed.empty());
}

// The free places limit the sale: with capacity 6 and 4 loaded, 2 of her 5 go in, 3 stay in the
// basket, and she still sets off for point 0. Filling the last place sends the truck away.
TEST(PickerAtTheTruck, UnloadsWhatFitsAndSetsOffForTheFirstPoint) {
    struct Case {
        bool away;
        int capacity, preload, fill;
        int wantFill;
        std::vector<std::pair<std::string, int>> sold;
        bool truckLeaves;
    } cases[] = {
        {false, 20, 0, 3, 0, {{"Seller", 3}}, false},
        {false, 6, 4, 5, 3, {{"Seller", 4}, {"Seller", 2}}, true},  // two places left
        {true, 6, 6, 4, 4, {{"Seller", 6}}, true},                  // away, not full: off at once
        {false, 6, 0, 6, 0, {{"Seller", 6}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "away " << c.away << " capacity " << c.capacity << " loaded "
                                          << c.preload << " fill " << c.fill);
        TruckRig rig;
        rig.setup.basket = 10;
        rig.setup.capacity = c.capacity;
        PickerGirlController& p = Hired(rig);
        // The preload is reported as a sale too, so it comes first in the wanted list. Loading up
        // to the capacity is also how the third case gets its truck away.
        if (c.preload > 0) rig.truck->LoadTruck(c.preload);
        ASSERT_EQ(rig.truck->deliveryModel.isArrived, !c.away);
        p.basketFill = c.fill;
        SetOff(rig, p, 2, 200.0F, 2);
        ASSERT_TRUE(StopsWithin(rig, p, 60));
        EXPECT_EQ(p.basketFill, c.wantFill);
        EXPECT_EQ(rig.achievements->reports, c.sold);
        EXPECT_EQ(rig.truck->deliveryModel.isArrived, !c.truckLeaves);
        EXPECT_EQ(p.pointToMove, 0);
        EXPECT_FALSE(p.isReturning);
        rig.Seconds(1.1);
        EXPECT_FALSE(p.isPicking);
        EXPECT_TRUE(p.pickerFront->activeSelf());
        ExpectOneStepUp(rig, p);
    }
}

// A full basket is what holds her; in the test above, 4 of 10 lets her go at once. Times count
// from the stop, with retries at 3 s and 6 s, so a truck that is back at about 5 s is not noticed
// until the second retry.
TEST(PickerAtTheTruck, AFullBasketWaitsForTheTruckInThreeSecondSteps) {
    TruckRig rig;
    rig.setup.basket = 10;
    rig.setup.capacity = 20;
    PickerGirlController& p = Hired(rig);
    rig.truck->LoadTruck(20);
    ASSERT_FALSE(rig.truck->deliveryModel.isArrived);
    // LoadTruck(20) has just reported a sale of its own, which would spoil the check for an empty
    // list at 5.9 s.
    rig.achievements->reports.clear();
    p.basketFill = 10;
    SetOff(rig, p, 2, 200.0F, 2);
    ASSERT_TRUE(StopsWithin(rig, p, 60));

    rig.Seconds(4.0);  // one retry, at 3 s, found the truck away
    EXPECT_EQ(p.basketFill, 10);
    EXPECT_TRUE(p.isPicking);
    rig.truck->VideoForTruckCompleted();
    rig.Seconds(1.1);
    ASSERT_TRUE(rig.truck->deliveryModel.isArrived);
    rig.Seconds(0.8);  // 5.9 s: the next retry is at 6 s
    EXPECT_EQ(p.basketFill, 10);
    EXPECT_TRUE(rig.achievements->reports.empty());
    rig.Seconds(0.2);
    EXPECT_EQ(p.basketFill, 0);
    EXPECT_EQ(rig.achievements->reports, (std::vector<std::pair<std::string, int>>{{"Seller", 10}}));
    EXPECT_EQ(p.pointToMove, 0);
    rig.Seconds(1.1);
    EXPECT_FALSE(p.isPicking);
}

// A box stands for size / 3 animals in integer division, but at least 1. Size 12 gives 4 a box, so
// 7 shows one and 8 shows two; size 2 gives 0, taken as 1. In the last case shown is 4, which
// simply expects all three boxes lit.
TEST(PickerBasket, BoxesShowTheFillInSteps) {
    struct Case {
        int size, fill, shown;
    } cases[] = {{12, 7, 1}, {12, 8, 2}, {12, 3, 0}, {12, 12, 3}, {2, 1, 1}, {2, 2, 2}, {5, 4, 4}};
    TruckRig rig;
    PickerGirlController& p = Hired(rig);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << " fill " << c.fill);
        // The launch has already used setup, so the size is changed on the unit itself.
        // UpgradePicker(1) then works out basketSize from it and refreshes the boxes for the fill
        // just written.
        rig.unit->PickerInitBasketSize = c.size;
        p.basketFill = c.fill;
        p.UpgradePicker(1);
        ASSERT_EQ(p.basketSize, c.size);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(p.animalsInBoxes[i]->activeSelf(), static_cast<int>(i) < c.shown) << i;
    }
}

// The size is initial + 4 * (level - 1), so 2 at level 6 becomes 2 + 20 = 22. Speed does not
// change with the level, and AddAnimal on a full basket leaves the fill as it is.
TEST(PickerBasket, GrowsByFourPerLevelAndNeverHoldsMoreThanItsSize) {
    struct Case {
        int initial, level, size;
    } cases[] = {{2, 1, 2}, {2, 6, 22}, {5, 1, 5}, {5, 6, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "initial " << c.initial << " level " << c.level);
        TruckRig rig;
        rig.setup.basket = c.initial;
        PickerGirlController& p = Hired(rig);
        p.UpgradePicker(c.level);
        EXPECT_EQ(p.basketSize, c.size);
        EXPECT_FLOAT_EQ(p.moveSpeed, kStep);
        EXPECT_EQ(SaveData::Load<PickerModel>(p.id)->currentLevel, c.level);
        p.basketFill = p.basketSize;
        EXPECT_FALSE(p.HasSpaceInBasket());
        p.AddAnimal();
        EXPECT_EQ(p.basketFill, p.basketSize);
    }
}

// GetDataParams reads a record replaced after her start. Stored 0 is used as 1 and 80 as 50, with
// one log line each, while the record keeps its old number. Level 50 gives a basket of 2 + 4 * 49
// = 198.
TEST(PickerLevel, AStoredLevelIsAppliedWithoutSavingAndMendedIntoRange) {
    struct Case {
        int stored, level;
        std::size_t lines;
    } cases[] = {{6, 6, 0}, {0, 1, 1}, {80, 50, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TruckRig rig;
        rig.setup.basket = 2;
        PickerGirlController& p = Hired(rig);
        ASSERT_TRUE(SaveData::Save(PickerModel{c.stored}, p.id));
        p.GetDataParams();
        EXPECT_EQ(p.currentLevel, c.level);
        EXPECT_EQ(p.basketSize, 2 + 4 * (c.level - 1));
        EXPECT_EQ(SaveData::Load<PickerModel>(p.id)->currentLevel, c.stored);
        EXPECT_EQ(rig.LogLines("Load mended: test_picker1"), c.lines);
    }
}

// Level 7 gives 4 + 24 = 28 places, so a size of 4 afterwards shows that unlocking works the
// basket out again besides resetting the level.
TEST(PickerLevel, UnlockingStartsHerAtLevelOne) {
    TruckRig rig;
    rig.setup.basket = 4;
    PickerGirlController& p = Hired(rig);
    p.UpgradePicker(7);
    p.UnlockPicker();
    EXPECT_EQ(p.currentLevel, 1);
    EXPECT_EQ(p.basketSize, 4);
    EXPECT_FLOAT_EQ(p.moveSpeed, kStep);
    EXPECT_EQ(SaveData::Load<PickerModel>(p.id)->currentLevel, 1);
}

// A start at 100 is clear of the truck, which she touches up to height 80, and three steps end at
// 124.3, well below the field. No stop can break the walk.
TEST(PickerWalk, AFixedStepPerFrameWhateverTheTimeScale) {
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        TruckRig rig;
        PickerGirlController& p = Hired(rig);
        rig.runner->world().SetTimeScale(scale);
        SetOff(rig, p, 1, 100.0F, 0);
        for (int f = 0; f < 3; ++f) ExpectOneStepUp(rig, p);
    }
}

// Launch has run one frame, so after three more only about 0.07 s have passed. She is already in
// the trigger when the flag clears, so the stop has to come from a contact that began earlier.
TEST(PickerStart, ContactsOfTheFirstTenthOfASecondAreIgnoredAndWhatStillTouchesCountsAfter) {
    TruckRig rig;
    rig.setup.basket = 10;
    rig.setup.fields = 1;
    rig.Launch();
    PickerGirlController& p = *rig.Picker(0);
    rig.fields[0]->grown = 2;
    SetOff(rig, p, 1, 500.0F, 0);  // inside the field's trigger, at its point
    rig.Frames(3);
    EXPECT_TRUE(p.ignoreCollision);
    EXPECT_FALSE(p.isPicking);
    EXPECT_TRUE(rig.fields[0]->removed.empty());
    ASSERT_TRUE(StopsWithin(rig, p, 12));
    EXPECT_FALSE(p.ignoreCollision);
    EXPECT_EQ(rig.fields[0]->removed, std::vector<int>{2});
    EXPECT_EQ(p.basketFill, 2);
    EXPECT_EQ(p.pointToMove, 1);  // then back to the truck, the route's end
}

// A target of -1 means she has no route, and no start is stored for her either. Opening a field
// gives her target 0 from where she stands.
TEST(PickerStart, WithoutPointsSheKeepsHerHiringPlaceUntilAFieldOpens) {
    TruckRig rig;
    PickerGirlController& p = Hired(rig);
    EXPECT_EQ(p.pointToMove, -1);
    EXPECT_EQ(p.gameObject().Position(), rig.unloadPoint->Position());
    EXPECT_TRUE(rig.truck->positions.empty());
    rig.truck->AddWaypointToPickers(*rig.Point(0));
    EXPECT_EQ(p.pointToMove, 0);
    rig.Frames(1);
    EXPECT_FLOAT_EQ(Height(p), kStep);
}

// The script supplies one height, then k and the load. In these cases k of 1 or 3 sends her out
// and 0 or 2 sends her back. The points lie at 500, 1000 and 1500, so 700 on the way out gives
// index 1, and index 3 is the truck.
TEST(PickerStart, HeightLoadAndTargetFollowTheDraws) {
    struct Case {
        float y;
        int k;
        int fillDraw;
        int target;
        bool back, placed;
    } cases[] = {
        {700.0F, 1, 3, 1, false, true},    // out: the first point at or above her
        {700.0F, 2, 8, 3, true, true},     // back: to the truck
        {1450.0F, 3, 1, 2, false, true},
        {-80.0F, 0, 4, 3, true, true},
        {1550.0F, 1, 0, 3, true, false},   // past the last point: she starts at the truck
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "y " << c.y << " k " << c.k);
        TruckRig rig;
        ScriptedRandom script(3);
        script.reals = {c.y};
        script.wholes = {c.k, c.fillDraw};
        rig.randomSource = &script;
        rig.setup.fields = 3;
        rig.setup.basket = 10;
        rig.Launch();
        PickerGirlController& p = *rig.Picker(0);
        EXPECT_EQ(p.pointToMove, c.target);
        EXPECT_EQ(p.isReturning, c.back);
        if (c.placed) {
            ASSERT_EQ(rig.truck->positions.size(), 1U);
            EXPECT_EQ(rig.truck->positions[0], engine::Vector3(0.0F, c.y, 0.0F));
            // Set down there, then the frame's first step.
            EXPECT_NEAR(p.gameObject().localPosition().y, c.y, kStep + 1e-3F);
            EXPECT_EQ(p.basketFill, c.fillDraw);
        } else {
            // 1550 lies above the last point at 1500, so k = 1 does not send her out: she counts
            // as returning, and no start is stored.
            EXPECT_EQ(p.gameObject().Position(), rig.unloadPoint->Position());
            EXPECT_EQ(p.basketFill, 0);
            EXPECT_TRUE(rig.truck->positions.empty());
            // Her first contact with the truck starts the round.
            rig.Seconds(1.5);
            EXPECT_EQ(p.pointToMove, 0);
            EXPECT_FALSE(p.isPicking);
            EXPECT_GT(Height(p), 0.0F);
        }
        rig.Frames(1);
        // In the unplaced case she is walking out again by now, so her back picture must be hidden
        // although c.back is true.
        EXPECT_EQ(p.pickerBack->activeSelf(), c.back && c.placed);
    }
}

// A start drawn beside the truck, on her way out: touching the truck there is no arrival, so
// she walks on to the field and sells what she brings back.
TEST(PickerStart, AnOutwardStartAtTheTruckStillGoesOutAndSells) {
    TruckRig rig;
    ScriptedRandom script(3);
    script.reals = {-30.0F};   // inside the truck's unloading box
    script.wholes = {1, 0};    // out, an empty basket
    rig.randomSource = &script;
    rig.setup.fields = 1;
    rig.setup.basket = 10;
    rig.setup.capacity = 20;
    rig.Launch();
    PickerGirlController& p = *rig.Picker(0);
    ASSERT_EQ(p.pointToMove, 0);
    ASSERT_FALSE(p.isReturning);
    rig.fields[0]->grown = 3;
    // Long enough for more than one round. Later stops find nothing grown, so removed keeps its
    // single entry, and the truck, with room for 20, still holds the 3.
    rig.Seconds(10.0);
    EXPECT_EQ(rig.fields[0]->removed, std::vector<int>{3});
    EXPECT_GT(rig.Coins(), 0.0);
    EXPECT_EQ(rig.truck->CurrentTruckfilled, 3);
}

TEST(PickerStart, ManySeedsKeepTheRules) {
    int back = 0, out = 0, skipped = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        TruckRig rig;
        rig.random = engine::SeededRandom(seed);
        rig.setup.fields = 3;
        rig.setup.basket = 10;
        rig.setup.truckLevel = 14;
        rig.Launch();
        ASSERT_EQ(rig.truck->pickers.size(), 3U);
        // Index into the stored starts. A picker left at the unloading point has no entry there,
        // so this advances separately from the loop over the pickers.
        std::size_t placed = 0;
        const std::vector<engine::Vector3>& starts = rig.truck->positions;
        for (const auto& ref : rig.truck->pickers) {
            const PickerGirlController& p = *ref;
            EXPECT_GE(p.basketFill, 0);
            EXPECT_LT(p.basketFill, p.basketSize);
            if (p.gameObject().Position() == rig.unloadPoint->Position()) {
                ++skipped;
                EXPECT_EQ(p.pointToMove, 3);
                continue;
            }
            ASSERT_LT(placed, starts.size());
            const float y = starts[placed++].y;
            EXPECT_GE(y, -100.0F);
            EXPECT_LT(std::fabs(y), 1500.0F);
            if (p.isReturning) {
                ++back;
                EXPECT_EQ(p.pointToMove, 3);
            } else {
                ++out;
                EXPECT_LT(p.basketFill, p.basketSize / 2);
                ASSERT_GE(p.pointToMove, 0);
                ASSERT_LT(p.pointToMove, 3);
                // Her target is the nearest point at or above her. For y = 700 that is index 1:
                // 1000 is not below her, and the point before it, at 500, is. Index 0 has no point
                // before it to check.
                EXPECT_GE(500.0F + 500.0F * static_cast<float>(p.pointToMove), y);
                if (p.pointToMove > 0) {
                    EXPECT_LT(500.0F * static_cast<float>(p.pointToMove), y);
                }
            }
        }
        EXPECT_EQ(rig.truck->positions.size(), placed);
    }
    // Without these counts, a branch that was never entered would let its checks pass unnoticed.
    EXPECT_GT(back, 0);
    EXPECT_GT(out, 0);
    EXPECT_GT(skipped, 0);
}

// A height too near a stored start is drawn again, and this must end even when no height is far
// enough away. 25 is the middle of -100 to 150, so no draw can be more than 125 from it.
TEST(PickerStart, TheRedrawEndsWhenNoHeightIsFree) {
    TruckRig rig;
    ScriptedRandom counting;  // seeded numbers only, counted
    rig.randomSource = &counting;
    rig.setup.fields = 1;
    rig.Launch();
    // A route 50 high: its whole range (-100 to 150) lies in the band of each stored start.
    rig.fields[0]->gameObject().SetLocalPosition({0.0F, 50.0F, 0.0F});
    rig.truck->positions.assign(3, engine::Vector3(0.0F, 25.0F, 0.0F));
    // The launch drew a start for the first picker, so the count begins afresh for the second.
    counting.realDraws = 0;
    rig.truck->AddPicker(1);
    rig.Frames(1);
    PickerGirlController* p = rig.Picker(1);
    ASSERT_TRUE(p);
    // One draw, then 32 more for each stored start; the last one stands.
    EXPECT_EQ(counting.realDraws, 1 + 32 * 3);
    EXPECT_NE(p->pointToMove, -1);
}

}  // namespace
}  // namespace brindlewick::chain_test
