#include "backends/sdl/pacer.hpp"

#include <algorithm>

namespace sdl {

FramePacer::FramePacer(std::uint64_t ticksPerSecond, int framesPerSecond, int maxCatchUp)
    : ticksPerSecond_(std::max<std::uint64_t>(1, ticksPerSecond)),
      fps_(static_cast<std::uint64_t>(std::max(1, framesPerSecond))),
      maxCatchUp_(static_cast<std::uint64_t>(std::max(1, maxCatchUp))) {}

int FramePacer::Advance(std::uint64_t elapsedTicks) {
    // Whole seconds and the remainder apart, so even a huge counter jump cannot overflow.
    const std::uint64_t seconds = elapsedTicks / ticksPerSecond_;
    const std::uint64_t units = pending_ + (elapsedTicks % ticksPerSecond_) * fps_;
    std::uint64_t due = seconds * fps_ + units / ticksPerSecond_;
    pending_ = units % ticksPerSecond_;
    if (due > maxCatchUp_) {
        dropped_ += due - maxCatchUp_;
        due = maxCatchUp_;
        pending_ = 0;  // start afresh rather than run behind for ever
    }
    return static_cast<int>(due);
}

std::uint64_t FramePacer::TicksUntilNextFrame() const {
    if (pending_ >= ticksPerSecond_) return 0;
    // Round up so that waiting this long always makes a frame due.
    return (ticksPerSecond_ - pending_ + fps_ - 1) / fps_;
}

}  // namespace sdl
