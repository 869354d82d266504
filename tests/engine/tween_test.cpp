// Tweens: reaching the target in game time, loops, stopping, completion.
#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>

#include "engine/tween.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

class TweenTest : public EngineTest {
protected:
    GameObject& parent = world.CreateObject("parent");
    GameObject& box = parent.AddChild("box");
    int completions = 0;

    // Every tween made here is called "slide", so stopping by that name reaches all of them, on
    // whichever object. Completions of all of them add up in one counter.
    TweenSettings Settings(float to, double time) {
        TweenSettings s;
        s.name = "slide";
        s.axis = TweenAxis::Y;
        s.to = to;
        s.time = time;
        s.onComplete = [this] { ++completions; };
        return s;
    }
};

// The delay ends at 0.5 s and the move from 10 to 20 takes 1 s more. At 1.0 s it is half way, at
// 15; the tolerance of 0.2 leaves room for about one frame, which is 10 / 60 or 0.17 at even
// speed. At 1.5 s the target must be hit exactly.
TEST_F(TweenTest, ReachesTheTargetAfterDelayAndTimeThenCompletesOnce) {
    box.SetLocalPosition({3.0F, 10.0F, 0.0F});
    TweenSettings s = Settings(20.0F, 1.0);
    s.delay = 0.5;
    world.tweens().Start(box, s);
    runner.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(box.localPosition().y, 10.0F) << "still in its delay";
    runner.RunSeconds(0.5);
    EXPECT_NEAR(box.localPosition().y, 15.0F, 0.2F);
    runner.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(box.localPosition().y, 20.0F);
    EXPECT_FLOAT_EQ(box.localPosition().x, 3.0F) << "other axes untouched";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(world.tweens().IsRunning("slide"));
}

TEST_F(TweenTest, TimeScaleSpeedsItUp) {
    world.SetTimeScale(2.0);
    world.tweens().Start(box, Settings(6.0F, 1.0));
    // At scale 2, half a second of running gives the full second of game time the tween needs.
    runner.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(box.localPosition().y, 6.0F);
    EXPECT_EQ(completions, 1);
}

// The target is a world height of 150 and the parent stands at 100, so the box must end at a local
// height of 50.
TEST_F(TweenTest, WorldAxisMovesThroughTheParent) {
    parent.SetLocalPosition({0.0F, 100.0F, 0.0F});
    TweenSettings s = Settings(150.0F, 0.5);
    s.local = false;
    world.tweens().Start(box, s);
    runner.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(box.Position().y, 150.0F);
    EXPECT_FLOAT_EQ(box.localPosition().y, 50.0F);
}

struct LoopCase {
    const char* label;
    LoopType loop;
    int loops;
    double seconds;
    float expectedY;
    int expectedCompletions;
};
// Test names show the case's label, not its bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.label; }

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// A loop count of -1 means no end for Restart and PingPong, which then never complete, while None
// plays once whatever the count. Restart at 2.5 s is half way through its third pass, at 5. Three
// ping-pong legs go 0, 10, 0, 10 and complete once; two legs of an endless one are back at 0.
TEST_P(TweenLoops, EndWhereTheLoopTypeSays) {
    const LoopCase& c = GetParam();
    TweenSettings s = Settings(10.0F, 1.0);
    s.loop = c.loop;
    s.loops = c.loops;
    world.tweens().Start(box, s);
    runner.RunSeconds(c.seconds);
    EXPECT_NEAR(box.localPosition().y, c.expectedY, 1e-3F);
    EXPECT_EQ(completions, c.expectedCompletions);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(LoopCase{"once", LoopType::None, -1, 3.0, 10.0F, 1},
                      LoopCase{"restart_twice", LoopType::Restart, 2, 3.0, 10.0F, 1},
                      LoopCase{"restart_forever_midway", LoopType::Restart, -1, 2.5, 5.0F, 0},
                      LoopCase{"pingpong_three_legs", LoopType::PingPong, 3, 4.0, 10.0F, 1},
                      LoopCase{"pingpong_back_home", LoopType::PingPong, -1, 2.0, 0.0F, 0}),
    [](const ::testing::TestParamInfo<LoopCase>& p) { return std::string(p.param.label); });

// Covers three ways to end early: by name, which catches both objects' tweens at once; by object,
// which leaves the other's tween alone; and by destroying the object. The last run of 2 s is
// longer than the tweens' 1 s, so any survivor would have completed and been counted.
TEST_F(TweenTest, StoppedOrOrphanedTweensNeverComplete) {
    world.tweens().Start(box, Settings(10.0F, 1.0));
    GameObject& other = world.CreateObject("other");
    world.tweens().Start(other, Settings(10.0F, 1.0));
    runner.RunSeconds(0.5);
    world.tweens().StopByName("slide");
    EXPECT_EQ(world.tweens().Count(), 0U);

    world.tweens().Start(box, Settings(10.0F, 1.0));
    world.tweens().Start(other, Settings(10.0F, 1.0));
    world.tweens().StopAll(box);
    world.Destroy(&other);
    runner.RunSeconds(2.0);
    EXPECT_EQ(completions, 0);
}

// The exception must not leave the frame: RunSeconds returns normally, and its text is found in
// the log behind a fixed prefix.
TEST_F(TweenTest, AThrowingCompletionIsLogged) {
    TweenSettings s = Settings(1.0F, 0.1);
    s.onComplete = [] { throw std::runtime_error("completion failed"); };
    world.tweens().Start(box, s);
    runner.RunSeconds(0.5);
    EXPECT_TRUE(Log().Contains("tween completion failed: completion failed"));
}

// The ends are compared with a small tolerance because some curves reach them only up to rounding.
// The middle values tell the curves apart: 0.5 squared is 0.25 for InQuad, and OutQuad mirrors it
// as 1 - 0.25 = 0.75.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (EaseType e : {EaseType::Linear, EaseType::InQuad, EaseType::OutQuad, EaseType::InOutQuad, EaseType::InSine,
                       EaseType::OutSine, EaseType::InOutSine, EaseType::OutBack, EaseType::InBack}) {
        EXPECT_NEAR(Ease(e, 0.0F), 0.0F, 1e-6F) << static_cast<int>(e);
        EXPECT_NEAR(Ease(e, 1.0F), 1.0F, 1e-6F) << static_cast<int>(e);
    }
    EXPECT_FLOAT_EQ(Ease(EaseType::InQuad, 0.5F), 0.25F);
    EXPECT_FLOAT_EQ(Ease(EaseType::OutQuad, 0.5F), 0.75F);
    EXPECT_GT(Ease(EaseType::OutBack, 0.8F), 1.0F) << "overshoots before settling";
}

}  // namespace
}  // namespace engine::testing
