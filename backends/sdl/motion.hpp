#pragma once
// How an object moves on screen from its animator, drawn by the window without the game
// knowing: one table of animator states and bools (motion.cpp), each with a curve over the
// time the animator has spent in its state, so a run looks the same on every machine. Layout
// applies the result to the object and everything under it; the painter greys, fades and
// sparkles it. Pure: no SDL.
//
// States first (an animal "Dead" or "Grown", a worker's "Feed"/"Pick", the truck's "Move",
// "IdleGone" and "Return", the manager's and vet's gestures), then the bools ("Walk" on a
// worker, "Run" on a field's feed machine); the first row that matches wins.
#include <span>
#include <string_view>

#include "engine/math.hpp"

namespace engine {
class Animator;
}

namespace sdl {

struct Motion {
    engine::Vector2 shift;      // in the object's own rectangle: fractions of its width and height, y up
    float degrees = 0.0f;       // counter-clockwise, about `pivot`
    engine::Vector2 pivot;      // fractions of the rectangle from its centre; (0, -0.5) is its foot
    float scale = 1.0f;         // about `pivot`
    float away = 0.0f;          // 0 in place, 1 driven off past the canvas's right edge
    float fade = 1.0f;          // opacity factor
    bool grey = false;          // drawn without colour
    bool hidden = false;        // not drawn at all
    float sparkle = 0.0f;       // opacity of a burst of light over it

    bool still() const {
        return shift.x == 0.0f && shift.y == 0.0f && degrees == 0.0f && scale == 1.0f && away == 0.0f;
    }
};

// The motion of an animator in `state` for `seconds`, with the bools named in `on` set.
Motion MotionFor(std::string_view state, double seconds, std::span<const std::string_view> on);
Motion MotionOf(const engine::Animator& animator);

}  // namespace sdl
