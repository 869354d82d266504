#pragma once
// Fixed-rate logic frames from a free-running counter. Workers move a fixed step per frame, so
// the logic rate is part of the game's balance: 60 frames per second of real time whatever the
// display does. Time is kept in whole counter ticks (times the frame rate), so nothing drifts
// however long the game runs. After a stall (a dragged window, a breakpoint) at most
// `maxCatchUp` frames run at once and the rest of the backlog is dropped.
#include <cstdint>

namespace sdl {

class FramePacer {
public:
    FramePacer(std::uint64_t ticksPerSecond, int framesPerSecond = 60, int maxCatchUp = 4);

    // `elapsedTicks` of real time have passed since the last call; returns how many logic
    // frames are due now (0 .. maxCatchUp).
    int Advance(std::uint64_t elapsedTicks);
    // Ticks until the next frame is due (0 when one is due already).
    std::uint64_t TicksUntilNextFrame() const;
    std::uint64_t droppedFrames() const { return dropped_; }

private:
    std::uint64_t ticksPerSecond_;
    std::uint64_t fps_;
    std::uint64_t maxCatchUp_;
    std::uint64_t pending_ = 0;  // real time not yet run, in ticks x fps
    std::uint64_t dropped_ = 0;
};

}  // namespace sdl
