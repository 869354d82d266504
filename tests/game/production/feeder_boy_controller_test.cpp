/*
 * Follows one feeder as it carries feed from the machine to the fields and back, in a room where
 * random draws are scripted. The feeder loads at the machine, walks to each waypoint in turn,
 * leaves a share where it touches a field's trigger, and returns when the basket is empty or the
 * last field is served. pointToMove is the index of the waypoint it heads for; the number of
 * waypoints, 3 in most tests, stands for the machine, and -1 for no target. Some tests let it walk
 * through frames, others park it and call single steps directly.
 */
#include "game/production/feeder_boy_controller.hpp"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/production/food_rig.hpp"

namespace brindlewick::food_test {
namespace {

// Heights in the machine's frame: the loading point 100; the fields' waypoints 560, 1080 and
// 1600, their triggers 100 below each (60 tall); the start range is [0, 1700].
constexpr float kWaypoint[] = {560.0F, 1080.0F, 1600.0F};

// A room whose machine makes nothing by itself and whose one feeder starts from a chosen draw.
class FeederTest : public ::testing::Test {
protected:
    // The scripted draws must be in place before the launch, as the feeder uses them when it
    // starts: heights come from `heights`, directions from `directions`. The stock is set
    // afterwards, once the room has its machine.
    void Launch(std::vector<float> heights, std::vector<int> directions, float stock = 0.0F) {
        rig.setup.isStarted = false;
        rig.scripted.reals.assign(heights.begin(), heights.end());
        rig.scripted.wholes.assign(directions.begin(), directions.end());
        rig.Launch();
        ASSERT_EQ(rig.food->feeders.size(), 1u);
        rig.food->foodModel.currentFood = stock;
    }
    // The feeder's start draw is in the first frame, with its hiring; one more frame lets the
    // pose it starts with show.
    void StartFeeder() { rig.Frames(1); }
    // A feeder that has started, between the fields and touching nothing, standing still, with
    // contacts counting: for the steps tests hand it one by one.
    void LaunchParked(float stock = 0.0F) {
        Launch({700.0F}, {1}, stock);
        StartFeeder();
        // Marked as feeding, the feeder does not walk; the 0.2 s then take it past the first tenth
        // of a second in which contacts have no effect.
        feeder().isFeeding = true;
        rig.Seconds(0.2);
    }
    TestFeeder& feeder() { return rig.Feeder(); }
    // Giving a share plays this sound once, so the number of plays is the number of shares handed
    // out.
    int Fed() const {
        return static_cast<int>(std::count(rig.sound->effects.begin(), rig.sound->effects.end(), "FoodMachine"));
    }

    FoodRig rig;
};

TEST_F(FeederTest, TheBasketGrowsWithTheMachinesLevelAndSaturates) {
    Launch({}, {});
    // Each level multiplies the basket by 1.8 and cuts it to a whole number before the next step:
    // 10, 18, 32 (from 32.4), 57 (from 57.6), 102 (from 102.6). Raising 1.8 to a power and cutting
    // once would give 58 at level 4. By level 34 the product is past the range of int, so the
    // basket stays at INT_MAX.
    const struct {
        int level, basket;
    } cases[] = {{1, 10}, {2, 18}, {3, 32}, {4, 57}, {5, 102}, {34, INT_MAX}, {50, INT_MAX}};
    for (const auto& c : cases) {
        feeder().UpgradeFeeder(c.level);
        EXPECT_EQ(feeder().GetBasketSize(), c.basket) << "level " << c.level;
        EXPECT_FLOAT_EQ(feeder().moveSpeed, 3.0F * 2.7F) << "the speed does not follow the level";
    }
    std::optional<FeederModel> saved = SaveData::Load<FeederModel>(feeder().id);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentLevel, 50);
    // Unlocking starts the feeder over at level 1, in the record as well as in memory.
    feeder().UnlockFeeder();
    EXPECT_EQ(feeder().GetBasketSize(), 10);
    EXPECT_EQ(SaveData::Load<FeederModel>(feeder().id)->currentLevel, 1);
}

TEST_F(FeederTest, AForwardStartTakesAFullBasketToTheFirstFieldAtOrAboveIt) {
    Launch({700.0F}, {1});
    StartFeeder();
    EXPECT_FLOAT_EQ(feeder().gameObject().Position().x, kLaneX) << "x and z are kept";
    EXPECT_GT(rig.HeightOf(feeder()), 700.0F) << "walking up";
    // 700 lies above the first waypoint at 560, so the next one up, 1080 at index 1, becomes the
    // target.
    EXPECT_EQ(feeder().pointToMove, 1);
    EXPECT_EQ(feeder().basketFillRemaining, 10);
    EXPECT_FALSE(feeder().isReturning);
    ASSERT_EQ(rig.food->positions.size(), 1u);
    // The list keeps the height that was drawn, not the one reached after the first step.
    EXPECT_FLOAT_EQ(rig.food->positions[0].y, 700.0F);
    rig.Frames(1);
    EXPECT_TRUE(feeder().feederFront->activeSelf());
    EXPECT_FALSE(feeder().feederBack->activeSelf());
    EXPECT_EQ(feeder().anim->GetCurrAnimState(), FeederAnimStates::MoveFront);
}

TEST_F(FeederTest, ABackwardStartWalksToTheMachineWithAnEmptyBasket) {
    // Even draws send the feeder back to the machine, odd ones such as 1 and 3 send it forward.
    for (int r : {0, 2}) {
        SCOPED_TRACE(r);
        FoodRig fresh;
        fresh.setup.isStarted = false;
        fresh.scripted.reals = {700.0F};
        fresh.scripted.wholes = {r};
        fresh.Launch();
        fresh.Frames(2);
        FeederBoyController& f = fresh.Feeder();
        EXPECT_EQ(f.pointToMove, 3);
        EXPECT_EQ(f.basketFillRemaining, 0);
        EXPECT_TRUE(f.isReturning);
        EXPECT_TRUE(f.feederBack->activeSelf());
        EXPECT_FALSE(f.feederFront->activeSelf());
        EXPECT_EQ(f.anim->GetCurrAnimState(), FeederAnimStates::MoveBack);
    }
}

TEST_F(FeederTest, AStartTooCloseToAnotherFeederIsDrawnAgainAgainstTheRestOfTheList) {
    rig.setup.positions = {{kLaneX, 0.0F, 0.0F}, {kLaneX, 500.0F, 0.0F}};
    Launch({100.0F, 400.0F, 120.0F}, {1});
    // 100 is near 0: drawn again; 400 is clear of 0 but near 500: drawn again; 120 is near 0,
    // but 0 was passed already.
    EXPECT_EQ(rig.scripted.realDraws, 3);
    // The two given positions are joined by the feeder's own, so a feeder starting later keeps
    // clear of it too.
    ASSERT_EQ(rig.food->positions.size(), 3u);
    EXPECT_FLOAT_EQ(rig.food->positions.back().y, 120.0F);
}

TEST_F(FeederTest, TheRedrawOfAStartHeightEndsWhenNoFreeHeightIsLeft) {
    for (std::size_t taken : {1u, 2u}) {
        SCOPED_TRACE(taken);
        FoodRig fresh;
        fresh.setup.isStarted = false;
        fresh.setup.fields = 1;
        fresh.setup.unlockedFields = 1;
        // One field: heights from 0 to 660, and every draw lands on a taken height.
        fresh.scripted.reals.assign(200, 300.0F);
        fresh.scripted.wholes = {1};
        fresh.setup.positions.assign(taken, {kLaneX, 300.0F, 0.0F});
        fresh.Launch();
        // One first draw, then at most 32 more for each taken position: 33 draws with one position
        // and 65 with two. Without that limit the start would never end here, since each draw
        // gives 300 again.
        EXPECT_EQ(fresh.scripted.realDraws, 1 + 32 * static_cast<int>(taken));
        EXPECT_FLOAT_EQ(fresh.food->positions.back().y, 300.0F) << "the last draw stands";
        EXPECT_EQ(fresh.Feeder().pointToMove, 0);
    }
}

TEST_F(FeederTest, WithoutWaypointsTheFeederWaitsAtTheMachineUntilAFieldOpens) {
    rig.setup.unlockedFields = 0;
    Launch({}, {});
    const engine::Vector3 hired = feeder().gameObject().Position();
    rig.Frames(30);
    EXPECT_EQ(rig.scripted.realDraws, 0);
    // With no route there is no height to draw and no start position to list, and -1 marks the
    // missing target. The first waypoint handed over turns it into index 0.
    EXPECT_EQ(feeder().pointToMove, -1);
    EXPECT_EQ(feeder().gameObject().Position(), hired);
    EXPECT_TRUE(rig.food->positions.empty());

    rig.food->AddWaypointToFeeders(*rig.fields[0].waypoint);
    EXPECT_EQ(feeder().pointToMove, 0);
    rig.Frames(10);
    EXPECT_GT(feeder().gameObject().Position().y, hired.y) << "walking out to the field";
}

TEST_F(FeederTest, AStartAboveTheLastFieldStaysAtTheMachineAndLoadsThere) {
    // 1650 is inside the start range but above the last waypoint at 1600, so no field is left to
    // walk to. The feeder keeps its place at the loading point, with the machine as its target and
    // an empty basket.
    Launch({1650.0F}, {1}, 100.0F);
    StartFeeder();
    EXPECT_EQ(feeder().gameObject().Position(), rig.feedPoint->Position());
    EXPECT_TRUE(rig.food->positions.empty());
    EXPECT_EQ(feeder().pointToMove, 3);
    EXPECT_EQ(feeder().basketFillRemaining, 0);
    rig.Frames(10);  // contacts count from 0.1 s
    EXPECT_EQ(feeder().basketFillRemaining, 10);
    EXPECT_FLOAT_EQ(rig.food->foodModel.currentFood, 90.0F);
    EXPECT_EQ(feeder().pointToMove, 0) << "then out to the first field";
}

TEST_F(FeederTest, WalkingIsAFixedStepPerFrameWhateverTheGameSpeed) {
    // From 150 the feeder makes about 21 steps of 8.1 and ends near 320, below the first field's
    // trigger, so no stop disturbs the measured distance.
    Launch({150.0F}, {1});
    StartFeeder();
    for (double scale : {1.0, 2.0}) {
        rig.world().SetTimeScale(scale);
        const engine::Vector3 before = feeder().gameObject().Position();
        rig.Frames(10);
        const engine::Vector3 after = feeder().gameObject().Position();
        EXPECT_NEAR(after.y - before.y, 10 * 8.1F, 0.01F) << "scale " << scale;
        EXPECT_FLOAT_EQ(after.x, kLaneX);
    }
}

TEST_F(FeederTest, NoContactHasAnEffectInTheFirstTenthOfASecond) {
    // The start overlaps the first field's trigger, the feeder's own target.
    Launch({440.0F}, {1});
    StartFeeder();
    ASSERT_EQ(feeder().pointToMove, 0);
    // The start frame and these four stay under 0.1 s, which is six frames; the next four go past
    // it.
    rig.Frames(4);
    EXPECT_EQ(feeder().basketFillRemaining, 10);
    EXPECT_EQ(Fed(), 0);
    EXPECT_TRUE(feeder().ignoreCollision);
    rig.Frames(4);
    EXPECT_FALSE(feeder().ignoreCollision);
    EXPECT_EQ(Fed(), 1) << "the trigger it stands on counts once contacts do";
    // The first of three shares is 10 / 3 rounded up, so 4 leave the basket.
    EXPECT_EQ(feeder().basketFillRemaining, 6);
    EXPECT_EQ(feeder().pointToMove, 1);
}

TEST_F(FeederTest, AnIgnoredContactWithSomethingElseThanTheTargetStaysIgnored) {
    // Forward from the loading point: it touched "Feed" at its birth, but is bound for field 1.
    Launch({100.0F}, {3}, 100.0F);
    StartFeeder();
    ASSERT_EQ(feeder().pointToMove, 0);
    // Long enough for contacts to start counting, but about 100 of walking still ends below the
    // first field. The stock must stay at 100: loading now would take feed for a basket that is
    // already full.
    rig.Frames(12);
    EXPECT_EQ(feeder().basketFillRemaining, 10);
    EXPECT_FLOAT_EQ(rig.food->foodModel.currentFood, 100.0F);
    EXPECT_EQ(feeder().pointToMove, 0);
}

TEST_F(FeederTest, AFullBasketIsSharedOverTheUnlockedFields) {
    LaunchParked();
    // The share is the basket divided by the unlocked fields, rounded up, and is fixed at the
    // first field: 10 over 3 gives 4, 4 and the 2 that remain. Worked out again at the second
    // field, 6 over 3 would give just 2. A count of zero or less hands out the whole basket at
    // once.
    const struct {
        int basket, fields;
        std::vector<int> shares;
    } cases[] = {
        {10, 3, {4, 4, 2}}, {10, 4, {3, 3, 3, 1}}, {6, 4, {2, 2, 2}}, {10, 1, {10}}, {10, 0, {10}}, {10, -2, {10}},
    };
    engine::GameObject& field = rig.fields[0].field->gameObject();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.basket << " over " << c.fields);
        rig.manager->unlockedFieldsCount = c.fields;
        FeederBoyController& f = feeder();
        f.basketFillRemaining = c.basket;
        f.currentFeild = 0;
        std::vector<int> shares;
        // The second condition ends the loop if a share of 0 would keep the basket from emptying.
        while (f.basketFillRemaining > 0 && shares.size() < 10) {
            const int before = f.basketFillRemaining;
            f.AddFeedToField(field);
            shares.push_back(before - f.basketFillRemaining);
        }
        EXPECT_EQ(shares, c.shares);
        EXPECT_EQ(f.currentFeild, 0) << "an empty basket starts a new trip";
    }
}

TEST_F(FeederTest, AFieldWithoutItsControllerGetsNothing) {
    LaunchParked();
    engine::GameObject& bare = rig.world().CreateObject("bare");
    feeder().basketFillRemaining = 10;
    feeder().AddFeedToField(bare);
    EXPECT_EQ(feeder().basketFillRemaining, 10);
    EXPECT_EQ(Fed(), 0);
}

TEST_F(FeederTest, LoadingFillsTheBasketFromTheStock) {
    LaunchParked();
    // `left` is what the basket still holds before loading. The stock loses up to a whole basket
    // in whole units, whatever is still in there: with 3 of 10 left it drops by 10, not 7.
    const struct {
        int basket, left;
        float stock;
        int after;
        float stockAfter;
    } cases[] = {
        {10, 3, 100.0F, 10, 90.0F},  // a whole basket leaves the stock
        {10, 0, 6.7F, 6, 0.7F},      // what the stock holds, in whole units
        {10, 10, 5.0F, 10, 0.0F},
        {10, 4, 0.9F, 4, 0.9F},      // less than one unit: nothing yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << " of " << c.basket << " with " << c.stock);
        FeederBoyController& f = feeder();
        // The routine of the case before may still be running and would load a second time.
        f.StopAllCoroutines();
        f.basketSize = c.basket;
        f.basketFillRemaining = c.left;
        rig.food->foodModel.currentFood = c.stock;
        f.StartCoroutine(f.RefillBasket());
        // Checked without running a frame, so the loading must happen before the routine's first
        // wait.
        EXPECT_EQ(f.basketFillRemaining, c.after);
        EXPECT_NEAR(rig.food->foodModel.currentFood, c.stockAfter, 1e-5F);
    }
}

TEST_F(FeederTest, AtAnEmptyMachineTheFeederChecksAgainEveryThreeSeconds) {
    // Back to the machine, which holds nothing.
    Launch({700.0F}, {0});
    StartFeeder();
    ASSERT_TRUE(rig.runner->RunUntil([&] { return feeder().isFeeding; }, 600));
    EXPECT_EQ(feeder().pointToMove, 3);
    rig.Seconds(1.0);
    // Feed arrives one second into the wait. At 2.9 s the feeder has not noticed it, and at 3.1 s
    // it has looked again and taken all five.
    rig.food->foodModel.currentFood = 5.0F;
    rig.Seconds(1.9);
    EXPECT_EQ(feeder().basketFillRemaining, 0) << "no look before 3 s";
    EXPECT_TRUE(feeder().isFeeding);
    rig.Seconds(0.2);
    EXPECT_EQ(feeder().basketFillRemaining, 5);
    EXPECT_FLOAT_EQ(rig.food->foodModel.currentFood, 0.0F);
    EXPECT_EQ(feeder().pointToMove, 0);
    rig.Seconds(1.0);
    EXPECT_FALSE(feeder().isFeeding) << "a second after loading it walks out";
}

TEST_F(FeederTest, AFieldContactWhileReturningIsIgnored) {
    // Back from above field 2: it passes fields 2 and 1 on its way down.
    Launch({1300.0F}, {0});
    StartFeeder();
    ASSERT_TRUE(feeder().isReturning);
    ASSERT_TRUE(rig.runner->RunUntil([&] { return rig.HeightOf(feeder()) < 300.0F; }, 600));
    EXPECT_EQ(Fed(), 0);
    EXPECT_FALSE(feeder().isFeeding);
    EXPECT_EQ(feeder().pointToMove, 3);
    EXPECT_FALSE(rig.fields[0].machine->GetComponent<engine::Animator>()->GetBool("Run"));
    // Handed directly, too.
    feeder().isReturning = true;
    feeder().isFeeding = false;
    feeder().Touch(*rig.fields[1].trigger);
    EXPECT_FALSE(feeder().isFeeding);
    EXPECT_EQ(Fed(), 0);
}

TEST_F(FeederTest, AFullTripServesTheFieldsInOrderAndComesBackToLoad) {
    Launch({200.0F}, {1}, 100.0F);
    StartFeeder();
    ASSERT_EQ(feeder().pointToMove, 0);
    std::vector<int> baskets;  // after each field's share
    std::vector<float> stops;  // where the feeder stood for it
    int lastFed = 0;
    ASSERT_TRUE(rig.runner->RunUntil(
        [&] {
            // The condition runs once a frame, and a new feeding sound tells that a share was
            // given in that frame.
            if (Fed() != lastFed) {
                lastFed = Fed();
                baskets.push_back(feeder().basketFillRemaining);
                stops.push_back(rig.HeightOf(feeder()));
            }
            return feeder().isReturning;
        },
        3000));
    EXPECT_EQ(baskets, (std::vector<int>{6, 2, 0}));
    ASSERT_EQ(stops.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // At the bottom of each field's trigger, below its waypoint.
        EXPECT_NEAR(stops[i], kWaypoint[i] - 100.0F - 60.0F, 10.0F) << "field " << i + 1;
    }
    EXPECT_EQ(feeder().pointToMove, 3);
}

TEST_F(FeederTest, AfterTheLastFieldTheFeederLoadsAndStartsAgainAtTheFirst) {
    Launch({200.0F}, {1}, 100.0F);
    StartFeeder();
    ASSERT_TRUE(rig.runner->RunUntil([&] { return feeder().isReturning; }, 2000));
    EXPECT_EQ(feeder().basketFillRemaining, 0);
    EXPECT_EQ(feeder().pointToMove, 3);
    ASSERT_TRUE(rig.runner->RunUntil([&] { return feeder().basketFillRemaining > 0; }, 2000));
    EXPECT_EQ(feeder().basketFillRemaining, 10);
    EXPECT_FLOAT_EQ(rig.food->foodModel.currentFood, 90.0F);
    EXPECT_EQ(feeder().pointToMove, 0);
    EXPECT_FALSE(feeder().isReturning);
    EXPECT_TRUE(feeder().objectCollided.get() == rig.feedPoint.get());
    // Three shares belong to the first trip, so the fourth is the first field of the second one,
    // which again takes 4 from a basket of 10.
    ASSERT_TRUE(rig.runner->RunUntil([&] { return Fed() == 4; }, 2000));
    EXPECT_EQ(feeder().basketFillRemaining, 6) << "the first field again";
}

// A field opened while the feeder is out counts in its shares before its waypoint is on the
// route: that trip ends with feed left. The next basket is shared afresh, not by the old share
// forever (which fed a field a seventh of what the machine gave out).
TEST_F(FeederTest, ABasketFilledAgainIsSharedAfreshAfterATripThatLeftFeed) {
    Launch({200.0F}, {1}, 100.0F);
    // Four fields counted but three waypoints on the route: shares of 10 / 4 rounded up are 3, 3
    // and 3, and 1 is left when the route ends.
    rig.manager->unlockedFieldsCount = 4;
    StartFeeder();
    std::vector<int> shares;
    int lastFed = 0;
    int basket = feeder().basketFillRemaining;
    const auto serve = [&](std::size_t count) {
        return rig.runner->RunUntil(
            [&] {
                if (Fed() != lastFed) {
                    lastFed = Fed();
                    shares.push_back(basket - feeder().basketFillRemaining);
                }
                // Kept up to date in each frame, not just at a share; otherwise the refill at the
                // machine would distort the next difference.
                basket = feeder().basketFillRemaining;
                return shares.size() >= count;
            },
            6000);
    };
    ASSERT_TRUE(serve(3));
    EXPECT_EQ(shares, (std::vector<int>{3, 3, 3}));
    ASSERT_TRUE(rig.runner->RunUntil([&] { return feeder().isReturning; }, 2000));
    EXPECT_EQ(feeder().basketFillRemaining, 1) << "back with feed left";
    // With the count back at 3, the basket goes from 1 to 10 at the machine and must be split as
    // 4, 4 and 2. Kept shares of 3 would show up here.
    rig.manager->unlockedFieldsCount = 3;
    shares.clear();
    ASSERT_TRUE(serve(3));
    EXPECT_EQ(shares, (std::vector<int>{4, 4, 2})) << "a full basket split over the three fields";
    EXPECT_EQ(feeder().basketFillRemaining, 0);
}

TEST_F(FeederTest, AFieldStopRunsTheFieldsFeedMachineForThreeSeconds) {
    Launch({440.0F}, {1});
    StartFeeder();
    rig.Frames(8);
    ASSERT_EQ(Fed(), 1);
    auto* run = rig.fields[0].machine->GetComponent<engine::Animator>();
    EXPECT_TRUE(run->GetBool("Run"));
    EXPECT_TRUE(rig.fields[0].machine->GetComponent<BoxSpawner>()->canSpawn);
    EXPECT_TRUE(feeder().isFeeding);
    // The feeder's stop and the machine's run are timed apart: the feeder is free after one
    // second, while the machine runs on until about three.
    rig.Seconds(1.05);
    EXPECT_FALSE(feeder().isFeeding) << "a second at the field";
    rig.Seconds(2.0);
    EXPECT_FALSE(run->GetBool("Run"));
}

TEST_F(FeederTest, TheNextTargetFollowsTheBasketAndTheRoute) {
    LaunchParked();
    engine::GameObject& field = rig.fields[1].field->gameObject();
    engine::GameObject& point = *rig.feedPoint;
    // The target moves up by one while feed and fields remain. An empty basket or the last field
    // gives 3, the machine, even with 5 still in the basket. At the machine any of the starting
    // values 3, -1 and -2 leads to field 0. With canUpdatePoint false nothing moves.
    const struct {
        const char* what;
        engine::GameObject* obj;
        int from, basket;
        bool canUpdate;
        int to;
        bool returning;
    } cases[] = {
        {"empty basket at a field", &field, 0, 0, true, 3, true},
        {"feed left at a field", &field, 0, 5, true, 1, false},
        {"the last field served", &field, 2, 5, true, 3, true},
        {"loaded at the machine", &point, 3, 10, true, 0, false},
        {"no target", &point, -1, 10, true, 0, false},
        {"minus two", &point, -2, 10, true, 0, false},
        {"within a second of the last change", &field, 0, 5, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FeederBoyController& f = feeder();
        f.pointToMove = c.from;
        f.basketFillRemaining = c.basket;
        f.canUpdatePoint = c.canUpdate;
        f.isReturning = false;
        f.UpdateWaypoint(*c.obj);
        EXPECT_EQ(f.pointToMove, c.to);
        EXPECT_EQ(f.isReturning, c.returning);
        EXPECT_FALSE(f.canUpdatePoint);
    }
}

TEST_F(FeederTest, ATargetChangeIsHeldForASecond) {
    LaunchParked();
    engine::GameObject& field = rig.fields[0].field->gameObject();
    FeederBoyController& f = feeder();
    f.pointToMove = 0;
    f.basketFillRemaining = 9;
    f.UpdateWaypoint(field);
    // A feeder standing on a trigger could report the same contact twice; the hold keeps it from
    // skipping a field.
    f.UpdateWaypoint(field);
    EXPECT_EQ(f.pointToMove, 1) << "the second change within a second is ignored";
    rig.Seconds(1.05);
    EXPECT_TRUE(f.canUpdatePoint);
    f.UpdateWaypoint(field);
    EXPECT_EQ(f.pointToMove, 2);
}

TEST_F(FeederTest, AFieldTriggerWithoutAFieldAboveItGivesNothingButTheTargetAdvances) {
    LaunchParked();
    engine::GameObject& loose = rig.world().CreateObject("loose");
    loose.tag = "Field";
    FeederBoyController& f = feeder();
    f.isReturning = false;
    f.isFeeding = false;
    f.pointToMove = 0;
    f.basketFillRemaining = 10;
    feeder().Touch(loose);
    EXPECT_EQ(f.basketFillRemaining, 10);
    // Moving on matters here: a target left at 0 would keep the feeder at a field that can never
    // take its feed.
    EXPECT_EQ(f.pointToMove, 1);
    EXPECT_TRUE(f.isFeeding);
    EXPECT_TRUE(rig.log.Contains("has no field above it"));
}

TEST_F(FeederTest, ALostWaypointIsDroppedAndTheTargetFollows) {
    Launch({1200.0F}, {1});
    StartFeeder();
    ASSERT_EQ(feeder().pointToMove, 2);
    rig.world().Destroy(rig.fields[0].waypoint.get());
    rig.Frames(1);
    EXPECT_EQ(feeder().wayPoints.size(), 2u);
    // With the first waypoint gone the others move down one place, so index 2 has to become 1 for
    // the feeder to keep heading for the third field.
    EXPECT_EQ(feeder().pointToMove, 1);
    EXPECT_EQ(feeder().wayPoints[1].get(), rig.fields[2].waypoint.get());
}

TEST_F(FeederTest, TheLookTurnsAfterItsDelay) {
    LaunchParked();
    FeederBoyController& f = feeder();
    // The first argument picks the back look, the second is the delay in seconds.
    f.StartCoroutine(f.UpdatePose(true, 1.0F));
    rig.Seconds(0.9);
    EXPECT_TRUE(f.feederFront->activeSelf());
    rig.Seconds(0.2);
    EXPECT_TRUE(f.feederBack->activeSelf());
    EXPECT_FALSE(f.feederFront->activeSelf());
}

TEST_F(FeederTest, AHiddenFeedMachineIsLeftAlone) {
    LaunchParked();
    // Hidden before the routine starts, so neither the spawning nor the running look may be
    // switched on.
    rig.fields[0].machine->SetActive(false);
    feeder().StartCoroutine(feeder().PlayFeedMachineAnim(rig.fields[0].machine));
    EXPECT_FALSE(rig.fields[0].machine->GetComponent<BoxSpawner>()->canSpawn);
    EXPECT_FALSE(rig.fields[0].machine->GetComponent<engine::Animator>()->GetBool("Run"));
}

}  // namespace
}  // namespace brindlewick::food_test
