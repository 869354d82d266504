#include "game/core/paced_save.hpp"

#include <chrono>

namespace brindlewick {
namespace {

double RealSeconds() {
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
