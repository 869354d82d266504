// The frame loop: fixed 60 Hz frames that move the fake wall clock, and its services.
#include <gtest/gtest.h>

#include <optional>

#include "engine/frame_loop.hpp"
#include "engine/platform/services.hpp"

namespace engine {
namespace {

// Keeps the wall-clock time seen in its latest Update, which lets a test tell whether the clock
// moved before or after the frame.
struct Counter : Component {
    int frames = 0;
    DateTime lastSeen;
    void Update() override {
        ++frames;
        lastSeen = services().clock->NowUtc();
    }
};

TEST(FrameLoop, EachFrameAdvancesTheWallClockBeforeTheFrameRuns) {
    FrameLoop loop;
    const DateTime start = loop.clock()->NowUtc();
    auto& c = loop.world().CreateObject("c").AddComponent<Counter>();
    loop.RunSeconds(3600.0);
    // An hour at 60 frames a second is 216,000 updates, enough for a small rounding error per
    // frame to add up.
    EXPECT_EQ(c.frames, 60 * 3600);
    EXPECT_EQ(loop.world().time().frameCount, 60U * 3600U);
    // Compared in whole ticks, so the match is exact, while the game time below is a
    // floating-point sum and gets a tolerance.
    EXPECT_EQ((loop.clock()->NowUtc() - start).Ticks(), 3600 * TimeSpan::kTicksPerSecond) << "no drift";
    // If the clock moved after the frame, the last Update would have seen a time one frame behind.
    EXPECT_EQ(c.lastSeen, loop.clock()->NowUtc());
    EXPECT_NEAR(loop.world().time().time, 3600.0, 1e-6);
}

TEST(FrameLoop, PauseLetsWallTimePassWithoutFrames) {
    FrameLoop loop;
    const DateTime start = loop.clock()->NowUtc();
    loop.Pause(600.0);
    loop.Resume();
    EXPECT_NEAR((loop.clock()->NowUtc() - start).TotalSeconds(), 600.0, 1e-6);
    EXPECT_EQ(loop.world().time().frameCount, 0U);
}

TEST(FrameLoop, SameSeedSameDraws) {
    FrameLoop a({.seed = 7});
    // Drawn before the second loop is built, because services() then refers to that loop's random
    // source.
    const float first = services().random->Range(0.0F, 1.0F);
    FrameLoop b({.seed = 7});
    EXPECT_EQ(services().random->Range(0.0F, 1.0F), first);
}

TEST(FrameLoop, InstallsItsServicesForItsLifetimeOnly) {
    // A copy of the services from before the loop, to compare with once the inner scope has
    // destroyed it.
    const Services before = services();
    {
        FrameLoop loop;
        EXPECT_EQ(services().log, loop.memoryLog());
        EXPECT_NE(services().input, nullptr);
        EXPECT_NE(services().prefs, nullptr);
    }
    EXPECT_EQ(services().log, before.log);
    EXPECT_EQ(services().clock, before.clock);
}

// Keys reach the game through the loop's keyboard whoever supplied the other services: the
// window passes its presses on through the loop, which ends them after each frame.
TEST(FrameLoop, KeysAreDownForOneFrame) {
    struct KeyWatch : Component {
        int seen = 0;
        void Update() override { seen += services().input->GetKeyDown(Key::U) ? 1 : 0; }
    };
    // Declared outside the loop over both cases, so the caller's services outlive each FrameLoop
    // that uses them.
    KeyboardState callerKeys;
    MemoryLog log;
    Services given;
    given.log = &log;
    given.input = &callerKeys;
    for (const bool callerServices : {false, true}) {
        SCOPED_TRACE(callerServices ? "caller's services" : "the loop's own services");
        // An optional lets either constructor be chosen at run time and destroys the loop at the
        // end of each pass.
        std::optional<FrameLoop> loop;
        if (callerServices) {
            loop.emplace(given, nullptr);
        } else {
            loop.emplace();
        }
        auto& w = loop->world().CreateObject("w").AddComponent<KeyWatch>();
        loop->RunFrames(1);  // Start
        loop->PressKey(Key::U);
        // Three frames for one press: a key left down after its first frame would be counted more
        // than once.
        loop->RunFrames(3);
        EXPECT_EQ(w.seen, 1);
    }
}

TEST(FrameLoop, QuitStopsFramesAndRemovesEverything) {
    FrameLoop loop;
    auto& c = loop.world().CreateObject("c").AddComponent<Counter>();
    // The Ref turns empty when its component is destroyed, so it can be tested after Quit, when
    // the plain reference c may no longer be used.
    Ref<Counter> ref = &c;
    loop.RunFrames(2);
    loop.Quit();
    EXPECT_FALSE(ref);
    EXPECT_EQ(loop.world().rootCount(), 0U);
    // Frames asked for after Quit do not run, so the count stays at the 2 from before.
    loop.RunFrames(5);
    EXPECT_EQ(loop.world().time().frameCount, 2U);
    EXPECT_TRUE(loop.QuitRequested());
}

}  // namespace
}  // namespace engine
