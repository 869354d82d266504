// How animators move what the window draws: the table of states and bools against expected
// transforms at a few moments, then the same motions through the layout with real animators
// running in a headless world (the pivot at the feet, the truck's trip, children following,
// controls staying, the game's own scale kept).
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/frame_loop.hpp"
#include "backends/sdl/layout.hpp"
#include "backends/sdl/motion.hpp"
#include "engine/animator.hpp"
#include "chain_scene.hpp"
#include "ui_fixture.hpp"

namespace sdl::testing {
namespace {

using engine::GameObject;
using engine::Vector2;

// A NaN fails both comparisons, so a motion that comes out as not-a-number falls outside every
// range. The slack of 1e-4 at each end lets a range of zero width still accept float rounding.
struct Range {
    float lo, hi;
    bool Holds(float v) const { return v >= lo - 1e-4f && v <= hi + 1e-4f; }
};
// An expected single value is a range whose ends meet, so exact and loose expectations share one
// check. At(1.12f) accepts about 1.1199 to 1.1201.
constexpr Range At(float v) { return {v, v}; }

// Every field not named must be at rest, so a motion that leaks into another part shows.
struct MotionCase {
    // The label also becomes the last part of the test's name, so it must be unique in the table
    // and hold only letters, digits and underscores.
    const char* label;
    const char* state;
    bool walk = false;
    bool run = false;
    // Time spent in the state, not time since the world began. The fields are filled by designated
    // initializers, which must follow this declaration order.
    double seconds = 0.0;
    Range degrees = At(0);
    Range shiftX = At(0);
    Range shiftY = At(0);
    // Scale and fade are factors, so rest is 1 for them and 0 for the turns, shifts and the rest.
    Range scale = At(1);
    // How much of the trip off the canvas is done: 0 at the dock, 1 fully gone.
    Range away = At(0);
    Range fade = At(1);
    Range sparkle = At(0);
    bool grey = false;
    bool hidden = false;
};
// GoogleTest finds this by argument lookup and prints the label for a failing case instead of the
// struct's raw bytes.
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.label; }

class MotionTable : public ::testing::TestWithParam<MotionCase> {};

TEST_P(MotionTable, GivesTheExpectedTransformAtThatMoment) {
    const MotionCase& c = GetParam();
    // MotionFor takes the names of the bools that are on, so a bool that is off is left out of the
    // list rather than passed as false.
    std::vector<std::string_view> on;
    if (c.walk) on.emplace_back("Walk");
    if (c.run) on.emplace_back("Run");
    const Motion m = MotionFor(c.state, c.seconds, on);
    EXPECT_TRUE(c.degrees.Holds(m.degrees)) << m.degrees;
    EXPECT_TRUE(c.shiftX.Holds(m.shift.x)) << m.shift.x;
    EXPECT_TRUE(c.shiftY.Holds(m.shift.y)) << m.shift.y;
    EXPECT_TRUE(c.scale.Holds(m.scale)) << m.scale;
    EXPECT_TRUE(c.away.Holds(m.away)) << m.away;
    EXPECT_TRUE(c.fade.Holds(m.fade)) << m.fade;
    EXPECT_TRUE(c.sparkle.Holds(m.sparkle)) << m.sparkle;
    EXPECT_EQ(m.grey, c.grey);
    EXPECT_EQ(m.hidden, c.hidden);
    // The pivot has no effect on a pure shift, so it is checked only where something turns or
    // scales. It is a fraction of the size measured from the centre: -0.5 in y is the bottom edge.
    if (m.degrees != 0.0f || m.scale != 1.0f) {
        // Turns and pops happen about the feet, so a figure stays on its spot.
        EXPECT_FLOAT_EQ(m.pivot.x, 0.0f);
        EXPECT_FLOAT_EQ(m.pivot.y, -0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, MotionTable,
    ::testing::Values(
        MotionCase{.label = "unknown_state_rests", .state = "Idle", .seconds = 3},
        MotionCase{.label = "eating_rests", .state = "Eat", .seconds = 2},
        MotionCase{.label = "dead_at_once_grey", .state = "Dead", .grey = true},
        MotionCase{.label = "dead_tipping_and_fading", .state = "Dead", .seconds = 0.55, .degrees = {-80, -20},
                   .fade = {0.3f, 0.95f}, .grey = true},
        MotionCase{.label = "dead_lying_and_gone", .state = "Dead", .seconds = 1.1, .degrees = {-80, -75},
                   .fade = At(0), .grey = true},
        MotionCase{.label = "grown_turning_sparkles", .state = "Grown", .sparkle = At(1)},
        MotionCase{.label = "grown_pops_past_its_size", .state = "Grown", .seconds = 0.2, .scale = {1.13f, 1.25f},
                   .sparkle = {0.5f, 0.9f}},
        MotionCase{.label = "grown_settles_larger", .state = "Grown", .seconds = 2, .scale = At(1.12f)},
        MotionCase{.label = "walk_foot_down", .state = "WalkFront", .walk = true},
        MotionCase{.label = "walk_first_step_up_and_swaying", .state = "WalkFront", .walk = true, .seconds = 0.175,
                   .shiftX = {0.015f, 0.04f}, .shiftY = {0.02f, 0.05f}},
        MotionCase{.label = "walk_next_step_sways_the_other_way", .state = "WalkBack", .walk = true,
                   .seconds = 0.525, .shiftX = {-0.04f, -0.015f}, .shiftY = {0.02f, 0.05f}},
        MotionCase{.label = "walk_state_without_the_bool_rests", .state = "WalkFront", .seconds = 0.175},
        MotionCase{.label = "feeding_dips_even_with_walk_on", .state = "Feed", .walk = true, .seconds = 0.25,
                   .degrees = {-8, -4}, .shiftY = {-0.06f, -0.03f}},
        MotionCase{.label = "picking_dips", .state = "Pick", .seconds = 0.25, .degrees = {-8, -4},
                   .shiftY = {-0.06f, -0.03f}},
        MotionCase{.label = "dip_is_over", .state = "Feed", .seconds = 0.7},
        MotionCase{.label = "machine_runs_shaking_without_turning", .state = "", .run = true, .seconds = 1.0 / 36,
                   .shiftX = {0.015f, 0.02f}, .shiftY = {-0.011f, 0.011f}},
        MotionCase{.label = "truck_leaving_starts_in_place", .state = "Move"},
        MotionCase{.label = "truck_leaving_slowly_at_first", .state = "Move", .seconds = 0.75, .away = {0.1f, 0.45f}},
        MotionCase{.label = "truck_left", .state = "Move", .seconds = 1.5, .away = At(1)},
        MotionCase{.label = "truck_away_not_drawn", .state = "IdleGone", .seconds = 40, .away = At(1), .hidden = true},
        MotionCase{.label = "truck_back_starts_outside", .state = "Return", .away = At(1)},
        MotionCase{.label = "truck_back_mostly_in_by_half_time", .state = "Return", .seconds = 0.75,
                   .away = {0.1f, 0.45f}},
        MotionCase{.label = "truck_back_at_the_dock", .state = "Return", .seconds = 1.5},
        MotionCase{.label = "truck_idle_at_the_dock", .state = "Idle", .seconds = 5},
        MotionCase{.label = "ordering_tilts", .state = "Ordering", .seconds = 0.4, .degrees = {4, 5}},
        MotionCase{.label = "talking_bounces", .state = "Talking", .seconds = 0.2, .shiftY = {0.02f, 0.03f}},
        MotionCase{.label = "working_nods", .state = "Working", .seconds = 0.225, .degrees = {-3, -2.5f},
                   .shiftY = {-0.02f, -0.015f}},
        MotionCase{.label = "thinking_leans", .state = "Thinking", .seconds = 1.5, .degrees = {3.9f, 4}},
        MotionCase{.label = "time_out_of_range_counts_as_the_start", .state = "Dead",
                   .seconds = std::numeric_limits<double>::quiet_NaN(), .grey = true}),
    [](const ::testing::TestParamInfo<MotionCase>& p) { return std::string(p.param.label); });

// Each gesture is sampled 100 times, from 0 to 4.95 s, and its turn and lift are rounded to whole
// numbers: tenths of a degree and thousandths of the shift. Rounding keeps float noise from making
// two equal motions look different.
TEST(Motion, TheOfficeGesturesAreDistinctAndSmall) {
    // Sampled over a few seconds, no two gestures move alike, and none swings far.
    std::set<std::vector<long>> signatures;
    for (const char* state : {"Ordering", "Talking", "Working", "Thinking"}) {
        std::vector<long> signature;
        for (int i = 0; i < 100; ++i) {
            const Motion m = MotionFor(state, i * 0.05, {});
            EXPECT_LE(std::fabs(m.degrees), 6.0f) << state;
            EXPECT_LE(std::fabs(m.shift.y), 0.04f) << state;
            signature.push_back(std::lround(m.degrees * 10));
            signature.push_back(std::lround(m.shift.y * 1000));
        }
        // A set drops duplicates, so two gestures with the same 200 numbers would leave fewer than
        // four entries.
        signatures.insert(signature);
    }
    EXPECT_EQ(signatures.size(), 4u);
}

// MotionOf must give what MotionFor gives for the same state, time and bools. This ties the table
// above to real animators.
TEST(Motion, AnAnimatorIsReadByItsStateTimeAndBools) {
    engine::FrameLoop runner;
    GameObject& worker = runner.world().CreateObject("Feeder");
    auto& anim = worker.AddComponent<engine::Animator>();
    anim.AddState("Idle");
    anim.AddState("WalkFront");
    anim.Play("WalkFront");
    anim.SetBool("Walk", true);
    // Ten frames at 60 a second are about 0.167 s, close to the top of the first step at 0.175 s,
    // so the lift is well away from zero.
    runner.RunFrames(10);
    const std::string_view walk[] = {"Walk"};
    const Motion m = MotionOf(anim);
    const Motion expected = MotionFor("WalkFront", anim.timeInState(), walk);
    // This and the non-zero check below keep the comparison from passing on two motions at rest:
    // at time 0 a walker has its foot down and does not move.
    EXPECT_GT(anim.timeInState(), 0.1);
    EXPECT_FLOAT_EQ(m.shift.y, expected.shift.y);
    EXPECT_FLOAT_EQ(m.degrees, expected.degrees);
    EXPECT_NE(m.shift.y, 0.0f);

    // No frame runs between the change and the reading, so the bool counts at once, while the
    // state is still WalkFront.
    anim.SetBool("Walk", false);
    EXPECT_TRUE(MotionOf(anim).still());
}

// ---- Through the layout ----

class MotionLayout : public ::testing::Test {
protected:
    // The runner owns the world and must be declared first, since members are initialized in this
    // order and the reference below is taken from it.
    engine::FrameLoop runner;
    engine::World& world = runner.world();

    // The result points into the layout passed in, so callers keep that layout in a named variable
    // for as long as they read from it.
    const LaidOut* Find(const std::vector<LaidOut>& layout, const GameObject& o) { return FindLaidOut(layout, &o); }
};

TEST_F(MotionLayout, ADeadAnimalTipsOverItsFeetGreyedAndItsChildrenFollow) {
    GameObject& animal = RootRect(world, "Animal", {100, 200}, {120, 100});
    Paint(animal, {1, 1, 1, 1}, "animal:Cat");
    GameObject& tag = Rect(animal, "Tag", {0, 60}, {80, 30});
    Label(tag, "x1", engine::TextAlignment::MiddleCenter, 20);
    auto& anim = animal.AddComponent<engine::Animator>();
    anim.AddState("Eat");
    anim.AddState("Dead");
    anim.Play("Dead");
    // 33 frames at 60 a second; the same moment as the table's dead_tipping_and_fading row, so the
    // same bounds on turn and fade apply.
    runner.RunFrames(33);  // 0.55 s

    const auto layout = LayOut(world);
    const LaidOut* a = Find(layout, animal);
    const LaidOut* t = Find(layout, tag);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_LT(a->CanvasDegrees(), -20.0f) << "tipped clockwise";
    // The point is local to the rectangle, from its centre: half of the height 100 down is the
    // middle of the bottom edge. At rest it lies at y = 200 - 50 = 150, and a turn about the feet
    // must leave it there.
    const Vector2 foot = a->toCanvas.Apply({0, -50});
    EXPECT_NEAR(foot.x, 100.0f, 1e-3) << "turned about its feet";
    EXPECT_NEAR(foot.y, 150.0f, 1e-3);
    EXPECT_TRUE(a->grey);
    EXPECT_LT(a->fade, 0.95f);
    EXPECT_GT(a->fade, 0.3f);
    // The tag has no animator of its own, so its grey, fade and turn can only come from its
    // parent.
    EXPECT_TRUE(t->grey) << "the look covers the subtree";
    EXPECT_FLOAT_EQ(t->fade, a->fade);
    EXPECT_NEAR(t->CanvasDegrees(), a->CanvasDegrees(), 1e-3);
}

// The animator's scale multiplies the one set by the game and does not replace it. The growing
// animal stays at 100 * 0.6 = 60, and the grown one is drawn at 100 * 0.95 * 1.12 = 106.4.
TEST_F(MotionLayout, TheGamesGrowingScaleIsDrawnAndAGrownAnimalStandsLarger) {
    GameObject& growing = RootRect(world, "Growing", {-200, 0}, {100, 100});
    growing.SetLocalScale({0.6f, 0.6f, 0.6f});
    growing.AddComponent<engine::Animator>().AddState("Eat");
    GameObject& grown = RootRect(world, "Grown", {200, 0}, {100, 100});
    grown.SetLocalScale({0.95f, 0.95f, 0.95f});
    auto& anim = grown.AddComponent<engine::Animator>();
    anim.AddState("Eat");
    anim.AddState("Grown");
    anim.Play("Grown");
    runner.RunSeconds(1.0);

    const auto layout = LayOut(world);
    EXPECT_NEAR(Find(layout, growing)->CanvasSize().x, 60.0f, 1e-3);
    EXPECT_NEAR(Find(layout, grown)->CanvasSize().x, 95.0f * 1.12f, 1e-2);
    // Larger about its feet: the foot line stays where the game put it.
    EXPECT_NEAR(Find(layout, grown)->toCanvas.Apply({0, -50}).y, -50.0f * 0.95f, 1e-3);
}

TEST_F(MotionLayout, TheTruckDrivesOffTheCanvasAndBackWhileItsButtonStays) {
    GameObject& truck = RootRect(world, "Truck", {250, -500}, {460, 320});
    Paint(truck, {1, 1, 1, 1}, "truck");
    GameObject& crates = Rect(truck, "Crates", {-100, 60}, {120, 80});
    Paint(crates, {1, 1, 1, 1}, "food_box");
    GameObject& button = Rect(truck, "TruckBtn", {0, -220}, {300, 80});
    Paint(button, {1, 1, 1, 1}, "button");
    button.AddComponent<engine::Button>();
    engine::Animator& anim = AnimateTruck(truck);

    // Lays the scene out afresh on each call, so it sees the current frame. An object left out of
    // the layout gives nullopt, which is how the test tells "not drawn" from "moved". The centre
    // is copied out before the local layout is destroyed.
    const auto xOf = [&](const GameObject& o) {
        const auto layout = LayOut(world);
        const LaidOut* n = FindLaidOut(layout, &o);
        return n ? std::optional<float>(n->CanvasCentre().x) : std::nullopt;
    };
    EXPECT_FLOAT_EQ(*xOf(truck), 250.0f);
    anim.SetTrigger("Move");
    runner.RunFrames(1);  // the trigger is taken; the trip starts counting next frame
    runner.RunSeconds(0.75);
    // The way out: until the truck's left edge (x = 20) clears the canvas's right edge (540).
    constexpr float kWayOut = 520.0f;
    // The table allows 0.1 to 0.45 of the way at this time, which is x = 302 to 484; an even speed
    // would be at 510.
    const float halfway = *xOf(truck);
    EXPECT_GT(halfway, 260.0f) << "past the dock";
    EXPECT_LT(halfway, 250.0f + kWayOut * 0.5f) << "pulling away slower than an even speed";
    EXPECT_NEAR(*xOf(crates) - halfway, -100.0f, 1e-3) << "what is on the truck rides along";
    // The button is a child of the truck like the crates, but it carries a control, and controls
    // do not take part in the motion. It must also still be hit there: y = -500 - 220 = -720.
    EXPECT_NEAR(*xOf(button), 250.0f, 1e-3) << "the upgrade button stays under the dock";
    EXPECT_NE(HitTest(LayOut(world), {250, -720}).button, nullptr);

    // 0.75 + 0.8 = 1.55 s, just past the trip's 1.5 s, so the animator has gone on to IdleGone.
    runner.RunSeconds(0.8);
    EXPECT_EQ(anim.CurrentState(), "IdleGone");
    EXPECT_FALSE(xOf(truck).has_value()) << "away: not drawn";
    EXPECT_FALSE(xOf(crates).has_value());
    // The button stays in the layout although its parent is not drawn. The fallback of -1 turns a
    // missing button into a plain failed comparison instead of reading an empty optional.
    EXPECT_NEAR(xOf(button).value_or(-1), 250.0f, 1e-3);
    // The button covers y from -760 to -680, so it does not reach this point.
    EXPECT_EQ(HitTest(LayOut(world), {250, -500}).target, nullptr) << "nothing to tap where the truck stood";

    anim.SetTrigger("Return");
    runner.RunFrames(1);
    // With its left edge exactly on the canvas edge at 540, the truck's centre is half its width
    // further right, at 770.
    EXPECT_GT(*xOf(truck), 540.0f + 230.0f) << "comes back from beyond the right edge";
    runner.RunSeconds(0.75);
    const float coming = *xOf(truck);
    EXPECT_GT(coming, 250.0f);
    EXPECT_LT(coming, 250.0f + kWayOut * 0.5f) << "more than half way back in half the time";
    runner.RunSeconds(0.8);
    EXPECT_EQ(anim.CurrentState(), "Idle");
    // Back in Idle the offset is exactly zero, so the truck stands where the game put it, with no
    // drift left from the trip.
    EXPECT_FLOAT_EQ(*xOf(truck), 250.0f);
}

// Two separate worlds are built alike and stepped side by side. Positions are compared with plain
// equality, not a tolerance, because the motion must depend on state and time alone.
TEST_F(MotionLayout, AWalkingWorkerBobsTheSameWayInEveryRunAndIsTappedWhereDrawn) {
    const auto build = [](engine::World& w) -> GameObject& {
        GameObject& worker = RootRect(w, "Feeder", {-440, 0}, {100, 160});
        Paint(worker, {1, 1, 1, 1}, "feeder_front");
        auto& anim = worker.AddComponent<engine::Animator>();
        anim.AddState("Idle");
        anim.AddState("WalkFront");
        anim.Play("WalkFront");
        anim.SetBool("Walk", true);
        return worker;
    };
    GameObject& a = build(world);
    engine::FrameLoop other;
    GameObject& b = build(other.world());
    std::vector<float> heights;
    // 40 frames are about 0.67 s, enough to take in the lifts of both steps, at 0.175 and 0.525 s.
    for (int frame = 0; frame < 40; ++frame) {
        runner.RunFrames(1);
        other.RunFrames(1);
        const auto la = LayOut(world);
        const auto lb = LayOut(other.world());
        const LaidOut* na = FindLaidOut(la, &a);
        const LaidOut* nb = FindLaidOut(lb, &b);
        EXPECT_EQ(na->CanvasCentre().y, nb->CanvasCentre().y);
        EXPECT_EQ(na->CanvasCentre().x, nb->CanvasCentre().x);
        EXPECT_EQ(na->CanvasDegrees(), 0.0f) << "walkers stay upright, the cheap copy";
        // The worker stands at y = 0 and is 160 tall, so its ground line is -80. The step may only
        // lift it, apart from rounding.
        EXPECT_GE(na->toCanvas.Apply({0, -80}).y, -80.0f - 1e-3f) << "feet never sink below the ground";
        heights.push_back(na->CanvasCentre().y);
        // Hit testing uses the same layout as drawing, so a tap follows the figure as it bobs.
        EXPECT_EQ(HitTest(la, na->CanvasCentre()).target, &a);
    }
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    // The table puts the lift at 0.02 to 0.05 of the size, which for a height of 160 is 3.2 to 8
    // units.
    EXPECT_GT(*high - *low, 3.0f) << "it bobs";
    EXPECT_LT(*high - *low, 10.0f) << "a little";
}

// Shifts are fractions of a size, so a holder of size zero would not move at all by its own
// rectangle. The size has to come from the looks under it.
TEST_F(MotionLayout, ABareHolderOfLooksMovesByItsLooksSize) {
    // A worker whose front and back looks are children, and a truck holder with its picture
    // under it: neither has a rectangle of its own.
    GameObject& worker = RootRect(world, "Picker", {440, 0}, {0, 0});
    GameObject& front = Rect(worker, "Front", {0, 0}, {100, 160});
    Paint(front, {1, 1, 1, 1}, "picker_front");
    // The second look is switched off, as when a worker faces the front, and so is left out of the
    // layout.
    Paint(Rect(worker, "Back", {0, 0}, {100, 160}), {1, 1, 1, 1}, "picker_back").gameObject().SetActive(false);
    auto& walk = worker.AddComponent<engine::Animator>();
    // No state is added or played here, so the bool alone has to set the step going.
    walk.SetBool("Walk", true);
    GameObject& holder = RootRect(world, "Delivery", {250, -500}, {0, 0});
    GameObject& truck = Rect(holder, "Truck", {0, 0}, {460, 320});
    Paint(truck, {1, 1, 1, 1}, "truck");
    holder.AddComponent<engine::Animator>().Play("Move");
    // Past the truck's 1.5 s, and 0.2 s into the walker's fifth step, near the top of its lift. At
    // a step's end the lift would be zero and the check below would fail.
    runner.RunSeconds(1.6);

    const auto layout = LayOut(world);
    EXPECT_GT(FindLaidOut(layout, &front)->CanvasCentre().y, 1.0f) << "the look is lifted by the step";
    // The picture's left edge starts at 250 - 230 = 20 and needs 520 to clear the canvas. Measured
    // from the holder's bare point at 250, a way of 290 would leave that edge at 310, still in
    // view.
    EXPECT_GT(FindLaidOut(layout, &truck)->CanvasBounds().left, 540.0f) << "the whole picture has left the canvas";
}

// The animator is switched off in the middle of dying, when the figure would be grey and partly
// tipped. It still holds its state and time, so only the enabled flag can bring the drawing back
// to rest.
TEST_F(MotionLayout, ADisabledAnimatorMovesNothing) {
    GameObject& o = RootRect(world, "Animal", {0, 0}, {100, 100});
    auto& anim = o.AddComponent<engine::Animator>();
    anim.AddState("Dead");
    anim.Play("Dead");
    runner.RunSeconds(0.5);
    anim.SetEnabled(false);
    const auto layout = LayOut(world);
    const LaidOut* n = Find(layout, o);
    EXPECT_FLOAT_EQ(n->CanvasDegrees(), 0.0f);
    EXPECT_FALSE(n->grey);
    EXPECT_FLOAT_EQ(n->fade, 1.0f);
}

}  // namespace
}  // namespace sdl::testing
