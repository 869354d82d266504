// Routines and delayed calls: when they run, in game time, and when they stop.
#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scheduler.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// Writes its steps to a list outside itself, which outlives it when it is destroyed.
class Host : public Component {
public:
    explicit Host(std::vector<std::string>* out) : steps(*out) {}
    std::vector<std::string>& steps;

    // Records a step before each wait and "done" after the last one, so a count of n gives n
    // waits. With count 1, "done" comes exactly one wait after "tick0".
    Routine Ticker(double wait, int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back("tick" + std::to_string(i));
            co_await WaitForSeconds(wait);
        }
        steps.push_back("done");
    }
    Routine Frames() {
        steps.push_back("f0");
        co_await NextFrame();
        steps.push_back("f1");
    }
    Routine FailsOnSecondStep() {
        steps.push_back("first");
        co_await NextFrame();
        throw std::runtime_error("step failed");
    }
    // Destroying the object does not cut the running step short: the code goes on to its next
    // co_await, and from there it is never resumed. The third step recorded would mean that it
    // was.
    Routine DestroysOwnObject() {
        steps.push_back("before");
        co_await NextFrame();
        Destroy(&gameObject());
        steps.push_back("after destroy, same step");
        co_await NextFrame();
        steps.push_back("never");
    }
    // Hiding works the same way from inside: the step finishes, and the wait that follows is the
    // last thing the routine does.
    Routine HidesOwnObject() {
        co_await NextFrame();
        gameObject().SetActive(false);
        co_await NextFrame();
        steps.push_back("never");
    }
};

class RoutineTest : public EngineTest {
protected:
    std::vector<std::string> hostSteps;
    std::vector<std::string> otherSteps;
    // Members are built in the order declared, so the object must come before the component added
    // to it.
    GameObject& object = world.CreateObject("host");
    Host& host = object.AddComponent<Host>(&hostSteps);

    // Frames run until `step` appears; returns how many it took (0 if never within 1000).
    int FramesUntil(const std::string& step) {
        // Only the last recorded step is compared, so a step followed by another in the same frame
        // would be missed. The count starts from this call, not from the start of the routine.
        for (int f = 1; f <= 1000; ++f) {
            runner.RunFrames(1);
            if (!host.steps.empty() && host.steps.back() == step) return f;
        }
        return 0;
    }
};

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
    auto h = host.StartCoroutine(host.Ticker(1.0, 2));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"tick0"}));
    EXPECT_TRUE(h.IsRunning());
    // Both counts are 60 because each begins where the previous one ended: "tick1" at frame 60,
    // "done" at frame 120.
    EXPECT_EQ(FramesUntil("tick1"), 60) << "1 s of game time at 60 Hz";
    EXPECT_EQ(FramesUntil("done"), 60);
    EXPECT_FALSE(h.IsRunning());
}

struct ScaleCase {
    double scale;
    double wait;
    int frames;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "scale " << c.scale << ", wait " << c.wait; }

class RoutineScale : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

// At scale 2 a frame brings 1/30 s of game time, so a wait of 1 s takes 30 frames. At scale 0 game
// time stands still: all 1000 frames pass and FramesUntil gives 0, the value expected for that
// case.
TEST_P(RoutineScale, WaitsRunInGameTime) {
    world.SetTimeScale(GetParam().scale);
    host.StartCoroutine(host.Ticker(GetParam().wait, 1));
    EXPECT_EQ(FramesUntil("done"), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineScale,
                         ::testing::Values(ScaleCase{1.0, 1.0, 60}, ScaleCase{2.0, 1.0, 30},
                                           ScaleCase{1.0, 0.001, 1},  // shorter than a frame: next frame
                                           ScaleCase{1.0, 0.0, 1}, ScaleCase{0.0, 1.0, 0}));

TEST_F(RoutineTest, NextFrameWaitsExactlyOneFrame) {
    host.StartCoroutine(host.Frames());
    EXPECT_EQ(FramesUntil("f1"), 1);
}

TEST_F(RoutineTest, StopByHandleEndsIt) {
    auto h = host.StartCoroutine(host.Ticker(0.1, 100));
    // A wait of 0.1 s is 6 frames, so a tick or two has followed "tick0" by now and many are left.
    // The 30 frames after Stop would hold about five more.
    runner.RunFrames(13);
    h.Stop();
    const auto seen = host.steps.size();
    runner.RunFrames(30);
    EXPECT_EQ(host.steps.size(), seen);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, HidingTheObjectStopsItsRoutinesForGood) {
    auto h = host.StartCoroutine(host.Ticker(0.1, 100));
    runner.RunFrames(7);
    object.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // The object is shown again before the count is taken, so the test tells a routine that has
    // ended from one that is merely paused while hidden.
    object.SetActive(true);
    const auto seen = host.steps.size();
    runner.RunFrames(30);
    EXPECT_EQ(host.steps.size(), seen);
}

TEST_F(RoutineTest, StartingOnAHiddenObjectIsRefusedWithALogLine) {
    object.SetActive(false);
    auto h = host.StartCoroutine(host.Ticker(0.1, 3));
    EXPECT_FALSE(h.IsRunning());
    // Calling Ticker only creates the routine. Its body begins in StartCoroutine, so a refused
    // start leaves not even "tick0".
    EXPECT_TRUE(host.steps.empty());
    EXPECT_TRUE(Log().Contains("is not active"));
}

TEST_F(RoutineTest, ARoutineMayDestroyOrHideItsOwnObject) {
    host.StartCoroutine(host.DestroysOwnObject());
    runner.RunFrames(5);
    // The list is read directly and not through host, because that component has been destroyed by
    // now.
    EXPECT_EQ(hostSteps, (std::vector<std::string>{"before", "after destroy, same step"}));

    GameObject& other = world.CreateObject("other");
    auto& h2 = other.AddComponent<Host>(&otherSteps);
    auto handle = h2.StartCoroutine(h2.HidesOwnObject());
    runner.RunFrames(5);
    EXPECT_TRUE(otherSteps.empty());
    EXPECT_FALSE(handle.IsRunning());
}

// The bad routine throws on the first frame, while the good one is in a wait of 30 frames and must
// be untouched by it. The log carries both the general line and the exception's own text.
TEST_F(RoutineTest, AThrowingStepEndsOnlyThatRoutine) {
    auto bad = host.StartCoroutine(host.FailsOnSecondStep());
    auto good = host.StartCoroutine(host.Ticker(0.5, 4));
    runner.RunFrames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_TRUE(Log().Contains("routine step of"));
    EXPECT_TRUE(Log().Contains("step failed"));
}

TEST_F(RoutineTest, AHostedRoutineBelongsToItsHost) {
    GameObject& display = world.CreateObject("display");
    auto& shown = display.AddComponent<Host>(&otherSteps);
    // The routine is written by one component and started by another. It adds to the steps of
    // `shown`, but its life hangs on `host`, the one StartCoroutine was called on.
    auto h = host.StartCoroutine(shown.Ticker(0.1, 100));
    display.SetActive(false);
    EXPECT_TRUE(h.IsRunning()) << "hiding the routine's author does not stop it";
    object.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitUntilIsCheckedOncePerFrame) {
    bool open = false;
    // The coroutine reaches its captures through the lambda object, so the lambda must outlive it.
    // That is why it has a name here and is not called as a temporary.
    auto gate = [&]() -> Routine {
        co_await WaitUntil([&] { return open; });
        host.steps.push_back("through");
    };
    host.StartCoroutine(gate());
    runner.RunFrames(10);
    EXPECT_TRUE(host.steps.empty());
    open = true;
    EXPECT_EQ(FramesUntil("through"), 1);
}

// ---- delayed calls ---------------------------------------------------------------------

TEST_F(RoutineTest, SeveralCallsOfOneNameAllRunInDueOrder) {
    // A second call under the same name does not replace the first. Number 2 is due at 0.2 s and
    // goes first; 1 and 3 are both due at 0.5 s and keep the order in which they were asked for.
    std::vector<int> ran;
    host.Invoke("Pass", 0.5, [&] { ran.push_back(1); });
    host.Invoke("Pass", 0.2, [&] { ran.push_back(2); });
    host.Invoke("Pass", 0.5, [&] { ran.push_back(3); });
    EXPECT_TRUE(host.IsInvoking("Pass"));
    runner.RunSeconds(1.0);
    EXPECT_EQ(ran, (std::vector<int>{2, 1, 3}));
    EXPECT_FALSE(host.IsInvoking("Pass"));
}

// Unlike routines, a delayed call goes on counting and runs while its object is hidden.
// Destruction does drop it: the repeating call would first be due at 0.1 s, and the object is gone
// before any frame runs.
TEST_F(RoutineTest, DelayedCallsSurviveHidingButNotDestruction) {
    int hiddenRuns = 0;
    int destroyedRuns = 0;
    host.Invoke("A", 0.5, [&] { ++hiddenRuns; });
    object.SetActive(false);
    runner.RunSeconds(1.0);
    EXPECT_EQ(hiddenRuns, 1);

    object.SetActive(true);
    host.InvokeRepeating("B", 0.1, 0.1, [&] { ++destroyedRuns; });
    world.Destroy(&object);
    runner.RunSeconds(1.0);
    EXPECT_EQ(destroyedRuns, 0);
}

TEST_F(RoutineTest, RepeatingCallsRunInGameTimeUntilCancelled) {
    int runs = 0;
    world.SetTimeScale(2.0);
    host.InvokeRepeating("Sub", 1.0, 1.0, [&] { ++runs; });
    runner.RunSeconds(5.0);  // 10 s of game time: due at 1, 2, ..., 10
    EXPECT_EQ(runs, 10);
    host.CancelInvoke("Sub");
    runner.RunSeconds(5.0);
    EXPECT_EQ(runs, 10);
}

TEST_F(RoutineTest, ZeroDelayRunsNextFrameNotNow) {
    int runs = 0;
    host.Invoke("Now", 0.0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    runner.RunFrames(1);
    EXPECT_EQ(runs, 1);
}

// Both calls are due at the same moment and the bad one was asked for first, so its exception must
// not keep the rest of that frame's calls from running.
TEST_F(RoutineTest, AThrowingDelayedCallIsLoggedAndOthersRun) {
    int runs = 0;
    host.Invoke("Bad", 0.1, [] { throw std::runtime_error("call failed"); });
    host.Invoke("Good", 0.1, [&] { ++runs; });
    runner.RunSeconds(0.5);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Log().Contains("delayed call 'Bad'"));
}

}  // namespace
}  // namespace engine::testing
