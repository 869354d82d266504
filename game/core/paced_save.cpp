#include "game/core/paced_save.hpp"

#include <chrono>
#include <ctime>

namespace brindlewick {
namespace {

// Asked every frame while a change is held: the coarse clock (a few ms fine) costs a fraction
// of the precise one, and a quarter second is all it measures.
double RealSeconds() {
#if defined(CLOCK_MONOTONIC_COARSE)
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0) {
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
#endif
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void PacedSave::Wrote() {
    held_ = false;
    written_ = true;
    lastWrite_ = RealSeconds();
}

bool PacedSave::Changed(double interval) {
    if (interval > 0.0 && written_ && RealSeconds() - lastWrite_ < interval) {
        held_ = true;
        return false;
    }
    Wrote();
    return true;
}

bool PacedSave::Due(double interval) {
    if (!held_ || RealSeconds() - lastWrite_ < interval) return false;
    Wrote();
    return true;
}

bool PacedSave::TakeHeld() {
    if (!held_) return false;
    Wrote();
    return true;
}

}  // namespace brindlewick
