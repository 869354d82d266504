// The headless runner: fixed 60 Hz frames that move the fake wall clock, and its services.
#include <gtest/gtest.h>

#include "backends/headless/runner.hpp"
#include "engine/platform/services.hpp"

namespace engine::headless {
namespace {

// Drives the runner through whole frames and checks how the fake clock, the frame count and the
// global services move together. A counting component records how often it was updated and the
// time it last saw, so a test can compare what a frame observed with what the runner reports
// afterwards. Constructing a runner replaces what services() returns, so the order in which
// runners are built and draws are taken matters here.
struct Counter : Component {
    int frames = 0;
    DateTime lastSeen;
    void Update() override {
        ++frames;
        lastSeen = services().clock->NowUtc();
    }
};

TEST(Runner, EachFrameAdvancesTheWallClockBeforeTheFrameRuns) {
    Runner runner;
    const DateTime start = runner.clock()->NowUtc();
    auto& c = runner.world().CreateObject("c").AddComponent<Counter>();
    runner.RunSeconds(3600.0);
    EXPECT_EQ(c.frames, 60 * 3600);
    EXPECT_EQ(runner.world().time().frameCount, 60U * 3600U);
    // Compared in whole ticks with no tolerance: a rounding error repeated over 216,000 frames
    // would show here.
    EXPECT_EQ((runner.clock()->NowUtc() - start).Ticks(), 3600 * TimeSpan::TicksPerSecond) << "no drift";
    EXPECT_EQ(c.lastSeen, runner.clock()->NowUtc());
    EXPECT_NEAR(runner.world().time().time, 3600.0, 1e-6);
}

TEST(Runner, PauseLetsWallTimePassWithoutFrames) {
    Runner runner;
    const DateTime start = runner.clock()->NowUtc();
    runner.Pause(600.0);
    runner.Resume();
    EXPECT_NEAR((runner.clock()->NowUtc() - start).TotalSeconds(), 600.0, 1e-6);
    EXPECT_EQ(runner.world().time().frameCount, 0U);
}

TEST(Runner, SameSeedSameDraws) {
    Runner a({.seed = 7});
    const float first = services().random->Range(0.0F, 1.0F);
    // The first draw is taken before this line, because from here on services() gives the second
    // runner's generator.
    Runner b({.seed = 7});
    EXPECT_EQ(services().random->Range(0.0F, 1.0F), first);
}

TEST(Runner, InstallsItsServicesForItsLifetimeOnly) {
    const Services before = services();
    {
        Runner runner;
        EXPECT_EQ(services().log, runner.memoryLog());
        EXPECT_NE(services().input, nullptr);
        EXPECT_NE(services().prefs, nullptr);
    }
    EXPECT_EQ(services().log, before.log);
    EXPECT_EQ(services().clock, before.clock);
}

TEST(Runner, KeysAreDownForOneFrame) {
    Runner runner;
    struct KeyWatch : Component {
        int seen = 0;
        void Update() override { seen += services().input->GetKeyDown(Key::U) ? 1 : 0; }
    };
    auto& w = runner.world().CreateObject("w").AddComponent<KeyWatch>();
    // Gets the component's first frame over before the press, so the three frames below can all
    // see the key.
    runner.RunFrames(1);  // Start
    runner.PressKey(Key::U);
    runner.RunFrames(3);
    EXPECT_EQ(w.seen, 1);
}

TEST(Runner, QuitStopsFramesAndRemovesEverything) {
    Runner runner;
    auto& c = runner.world().CreateObject("c").AddComponent<Counter>();
    // After Quit the plain reference c must not be used; the Ref turns false instead.
    Ref<Counter> ref = &c;
    runner.RunFrames(2);
    runner.Quit();
    EXPECT_FALSE(ref);
    EXPECT_EQ(runner.world().rootCount(), 0U);
    runner.RunFrames(5);
    EXPECT_EQ(runner.world().time().frameCount, 2U);
    EXPECT_TRUE(runner.quitRequested());
}

}  // namespace
}  // namespace engine::headless
