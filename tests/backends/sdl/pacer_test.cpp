// Fixed 60 Hz logic frames from a free-running counter, whatever rate the display draws at,
// with a bounded catch-up after a stall; pictures at most ten a second behind other windows.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdint>
#include <string>
#include <limits>

#include "backends/sdl/pacer.hpp"

namespace sdl {
namespace {

struct RateCase {
    const char* label;
    std::uint64_t ticksPerSecond;
    std::uint64_t ticksPerCall;  // one drawn frame of the display
    std::uint64_t calls;
    int expectedFrames;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.label; }

class PacerRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(PacerRate, RunsSixtyFramesPerSecondOfRealTimeExactly) {
    const RateCase& c = GetParam();
    FramePacer pacer(c.ticksPerSecond);
    int frames = 0;
    int most = 0;
    for (std::uint64_t i = 0; i < c.calls; ++i) {
        const int due = pacer.Advance(c.ticksPerCall);
        frames += due;
        most = std::max(most, due);
    }
    EXPECT_EQ(frames, c.expectedFrames);
    EXPECT_EQ(pacer.droppedFrames(), 0u);
    EXPECT_LE(most, 2);  // steady drawing never bunches frames up
}

INSTANTIATE_TEST_SUITE_P(
    Displays, PacerRate,
    ::testing::Values(
        // A millisecond counter does not divide by 60: ten minutes still give exactly 36000.
        RateCase{"ms_counter_1khz_draws", 1000, 1, 600'000, 36'000},
        RateCase{"ns_counter_60hz", 1'000'000'000, 16'666'667, 60 * 60, 3600},
        RateCase{"ns_counter_144hz_display", 144'000, 1000, 144 * 30, 60 * 30},
        RateCase{"slow_30hz_display", 90'000, 3000, 3000, 6000},  // two per draw
        RateCase{"odd_counter_75hz", 3'579'545, 47'728, 75 * 20, 1200}),
    [](const ::testing::TestParamInfo<RateCase>& p) { return std::string(p.param.label); });

TEST(FramePacer, AfterAStallCatchesUpAFewFramesAndDropsTheRest) {
    FramePacer pacer(1000, 60, 4);
    EXPECT_EQ(pacer.Advance(2000), 4);  // two seconds frozen
    EXPECT_EQ(pacer.droppedFrames(), 116u);
    // Back to normal at once, without running the backlog later.
    int frames = 0;
    for (int i = 0; i < 1000; ++i) frames += pacer.Advance(1);
    EXPECT_EQ(frames, 60);
    // A counter jump of any size neither overflows nor runs more than the budget.
    EXPECT_EQ(pacer.Advance(std::numeric_limits<std::uint64_t>::max() / 2), 4);
}

TEST(FramePacer, SaysHowLongUntilTheNextFrame) {
    FramePacer pacer(1000);
    EXPECT_EQ(pacer.Advance(0), 0);
    const std::uint64_t wait = pacer.TicksUntilNextFrame();
    EXPECT_EQ(wait, 17u);  // 16.67 ms, rounded up
    EXPECT_EQ(pacer.Advance(wait - 1), 0);
    EXPECT_EQ(pacer.TicksUntilNextFrame(), 1u);
    EXPECT_EQ(pacer.Advance(1), 1);
}

// The window's loop on a fake millisecond counter: logic frames from the pacer, pictures when
// the throttle allows, the view switching at the times given.
struct LoopRun {
    int logicFrames = 0;
    int pictures = 0;
    std::uint64_t longestGap = 0;  // ticks between pictures after the first
};
LoopRun Loop(std::uint64_t fromTick, std::uint64_t toTick, WindowView view, FramePacer& pacer, DrawThrottle& throttle,
         std::uint64_t& last, bool& logicRan, std::uint64_t& lastPicture) {
    LoopRun r;
    for (std::uint64_t now = fromTick; now < toTick; ++now) {
        const int due = pacer.Advance(now - last);
        last = now;
        r.logicFrames += due;
        logicRan = logicRan || due > 0;
        if (throttle.ShouldDraw(now, view, logicRan)) {
            if (r.pictures > 0) r.longestGap = std::max(r.longestGap, now - lastPicture);
            throttle.Drew(now);
            lastPicture = now;
            logicRan = false;
            ++r.pictures;
        }
    }
    return r;
}

struct ViewCase {
    const char* label;
    WindowView view;
    int fewestPictures, mostPictures;  // from 0 to 10 s, both ends
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.label; }

class ThrottleView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ThrottleView, LogicKeepsSixtyAndPicturesFollowTheView) {
    const ViewCase& c = GetParam();
    FramePacer pacer(1000);
    DrawThrottle throttle(1000);
    std::uint64_t last = 0, lastPicture = 0;
    bool logicRan = false;
    const LoopRun r = Loop(0, 10'001, c.view, pacer, throttle, last, logicRan, lastPicture);
    EXPECT_EQ(r.logicFrames, 600);
    EXPECT_GE(r.pictures, c.fewestPictures);
    EXPECT_LE(r.pictures, c.mostPictures);
    if (c.view != WindowView::Focused) {
        EXPECT_GE(r.longestGap, 100u);
        EXPECT_LE(r.longestGap, 117u);  // the first logic frame after a tenth of a second
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, ThrottleView,
    ::testing::Values(ViewCase{"focused_draws_every_logic_frame", WindowView::Focused, 601, 601},
                      ViewCase{"unfocused_at_most_ten_a_second", WindowView::Unfocused, 80, 101},
                      ViewCase{"minimised_at_most_ten_a_second", WindowView::Minimised, 80, 101}),
    [](const ::testing::TestParamInfo<ViewCase>& p) { return std::string(p.param.label); });

TEST(DrawThrottle, TheFirstPictureAlwaysAndNoneWithoutALogicFrame) {
    DrawThrottle throttle(1000);
    EXPECT_TRUE(throttle.ShouldDraw(0, WindowView::Minimised, false));
    throttle.Drew(0);
    for (WindowView v : {WindowView::Focused, WindowView::Unfocused, WindowView::Minimised}) {
        EXPECT_FALSE(throttle.ShouldDraw(5000, v, false));  // nothing moved: nothing to draw
        EXPECT_TRUE(throttle.ShouldDraw(5000, v, true));
    }
}

TEST(DrawThrottle, BackInFrontDrawsAtOnceAndBehindWaitsOutTheGap) {
    DrawThrottle throttle(1000);
    throttle.Drew(1000);
    EXPECT_FALSE(throttle.ShouldDraw(1050, WindowView::Unfocused, true));
    EXPECT_EQ(throttle.TicksUntilAllowed(1050, WindowView::Unfocused), 50u);
    EXPECT_EQ(throttle.TicksUntilAllowed(1050, WindowView::Focused), 0u);
    EXPECT_TRUE(throttle.ShouldDraw(1050, WindowView::Focused, true));
    EXPECT_TRUE(throttle.ShouldDraw(1100, WindowView::Unfocused, true));
    // A counter that went back (never expected) does not hold pictures off for ever.
    EXPECT_TRUE(throttle.ShouldDraw(10, WindowView::Unfocused, true));
}

TEST(DrawThrottle, SwitchingViewsMidRunChangesOnlyThePictures) {
    FramePacer pacer(1000);
    DrawThrottle throttle(1000);
    std::uint64_t last = 0, lastPicture = 0;
    bool logicRan = false;
    const LoopRun front = Loop(0, 2000, WindowView::Focused, pacer, throttle, last, logicRan, lastPicture);
    const LoopRun behind = Loop(2000, 4000, WindowView::Unfocused, pacer, throttle, last, logicRan, lastPicture);
    const LoopRun back = Loop(4000, 6001, WindowView::Focused, pacer, throttle, last, logicRan, lastPicture);
    EXPECT_EQ(front.logicFrames + behind.logicFrames + back.logicFrames, 360);
    EXPECT_EQ(front.pictures, front.logicFrames + 1);  // the first picture comes before any frame
    EXPECT_LE(behind.pictures, 20);
    EXPECT_GE(behind.pictures, 16);
    EXPECT_EQ(back.pictures, back.logicFrames);
}

}  // namespace
}  // namespace sdl
