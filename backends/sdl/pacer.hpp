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

// How much of the window the player can see working.
enum class WindowView { Focused, Unfocused, Minimised };

// When to draw. In front, a picture follows every logic frame that ran; behind other windows or
// minimised, at most `backgroundFps` a second, so a window left open costs little while its
// logic keeps its own rate. Times are counter ticks.
class DrawThrottle {
public:
    explicit DrawThrottle(std::uint64_t ticksPerSecond, int backgroundFps = 10);

    // Whether to draw at `now`, `logicRan` when a logic frame ran since the last picture.
    bool ShouldDraw(std::uint64_t now, WindowView view, bool logicRan) const;
    void Drew(std::uint64_t now);
    // Ticks from `now` until a picture may be drawn in this view (0 when it may already).
    std::uint64_t TicksUntilAllowed(std::uint64_t now, WindowView view) const;

private:
    std::uint64_t backgroundGap_;  // ticks between pictures behind
    std::uint64_t lastDrawn_ = 0;
    bool drewOnce_ = false;
};

}  // namespace sdl
