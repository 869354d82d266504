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

DrawThrottle::DrawThrottle(std::uint64_t ticksPerSecond, int backgroundFps)
    : backgroundGap_(std::max<std::uint64_t>(1, ticksPerSecond) /
                     static_cast<std::uint64_t>(std::max(1, backgroundFps))) {}

bool DrawThrottle::ShouldDraw(std::uint64_t now, WindowView view, bool logicRan) const {
    // The first picture always; after it, nothing new to show means nothing to draw.
    if (!drewOnce_) return true;
    return logicRan && TicksUntilAllowed(now, view) == 0;
}

void DrawThrottle::Drew(std::uint64_t now) {
    lastDrawn_ = now;
    drewOnce_ = true;
}

std::uint64_t DrawThrottle::TicksUntilAllowed(std::uint64_t now, WindowView view) const {
    if (view == WindowView::Focused || !drewOnce_ || now < lastDrawn_) return 0;
    const std::uint64_t since = now - lastDrawn_;
    return since >= backgroundGap_ ? 0 : backgroundGap_ - since;
}

}  // namespace sdl
