// Fixed 60 Hz logic frames from a free-running counter, whatever rate the display draws at,
// with a bounded catch-up after a stall.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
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

}  // namespace
}  // namespace sdl
