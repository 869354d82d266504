#pragma once
// Game time, advanced once per frame by the world. The time scale is applied here and only
// here: deltaTime = unscaledDeltaTime * timeScale. Routines, delayed calls, tweens and
// animators run on game time; audio runs on real (unscaled) time. Wall-clock dates are a
// separate service (engine/platform/clock.hpp).
#include <cstdint>

namespace engine {

struct Time {
    double deltaTime = 0.0;          // game seconds of the current frame
    double unscaledDeltaTime = 0.0;  // real seconds of the current frame
    double time = 0.0;               // game seconds since the world started
    double unscaledTime = 0.0;       // real seconds since the world started
    double timeScale = 1.0;          // 0 stops game time, 2 runs it at double speed
    std::uint64_t frameCount = 0;    // frames begun so far; the first frame is 1

    double realtimeSinceStartup() const { return unscaledTime; }
};

}  // namespace engine
