// Paced writes without waiting: an interval of an hour never passes during a test, one of 0
// has always passed.
#include "game/core/paced_save.hpp"

#include <gtest/gtest.h>

namespace brindlewick {
namespace {

constexpr double kHour = 3600.0;

TEST(PacedSave, WithoutAnIntervalEveryChangeIsWrittenAtOnce) {
    PacedSave pace;
    // An interval of 0 has passed even right after the previous write, so each call answers true
    // and no change is held.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(pace.Changed(0.0)) << i;
    EXPECT_FALSE(pace.TakeHeld()) << "nothing waits";
    EXPECT_FALSE(pace.Due(0.0));
}

TEST(PacedSave, ChangesWithinTheIntervalWaitForItsEndOrAFlush) {
    PacedSave pace;
    EXPECT_TRUE(pace.Changed(kHour)) << "the first change has no write to wait after";
    EXPECT_FALSE(pace.Changed(kHour));
    EXPECT_FALSE(pace.Changed(kHour));
    EXPECT_FALSE(pace.Due(kHour)) << "the hour is not over";
    // The interval is an argument of each call, so the change still held against 3600 seconds is
    // due against 0. A true answer also clears it.
    EXPECT_TRUE(pace.Due(0.0)) << "a shorter interval is over";
    EXPECT_FALSE(pace.Due(0.0)) << "written: nothing waits";

    EXPECT_FALSE(pace.Changed(kHour));
    EXPECT_TRUE(pace.TakeHeld());
    EXPECT_FALSE(pace.TakeHeld());
}

TEST(PacedSave, AWriteOfItsOwnStartsTheIntervalAndTakesWhatWasHeld) {
    PacedSave pace;
    pace.Wrote();
    EXPECT_FALSE(pace.Changed(kHour)) << "right after a write";
    // This write drops the change held one line earlier, so a flush afterwards finds nothing.
    pace.Wrote();
    EXPECT_FALSE(pace.TakeHeld()) << "the write took it";
}

}  // namespace
}  // namespace brindlewick
