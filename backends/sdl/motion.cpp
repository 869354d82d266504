#include "backends/sdl/motion.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/animator.hpp"

namespace sdl {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr engine::Vector2 kFoot{0.0f, -0.5f};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Smooth(float p) { return p * p * (3.0f - 2.0f * p); }

// The truck's trips play 1.5 s, as its animator's "Move" and "Return" states do; a dying animal
// is removed 1.1 s after its death starts.
constexpr float kDriveSeconds = 1.5f;
constexpr float kDyingSeconds = 1.1f;

Motion Dying(float t) {
    Motion m;
    m.grey = true;
    m.pivot = kFoot;
    m.degrees = -80.0f * Smooth(Clamp01(t / 0.7f));
    m.fade = 1.0f - Smooth(Clamp01((t - 0.25f) / (kDyingSeconds - 0.25f)));
    return m;
}

// Grown animals stand a little larger than the growing ones, with a pop and a sparkle as they turn.
Motion Grown(float t) {
    Motion m;
    m.pivot = kFoot;
    const float p = Clamp01(t / 0.4f);
    m.scale = 1.0f + 0.12f * p + 0.1f * std::sin(kPi * p);
    m.sparkle = 1.0f - Clamp01(t / 0.9f);
    return m;
}

// A worker bends down once to tip out or pick up.
Motion Dip(float t) {
    Motion m;
    m.pivot = kFoot;
    const float d = std::sin(kPi * Clamp01(t / 0.5f));
    m.shift.y = -0.05f * d;
    m.degrees = -6.0f * d;
    return m;
}

Motion DriveOff(float t) {
    Motion m;
    const float p = Clamp01(t / kDriveSeconds);
    m.away = p * p;  // pulls away slowly, then speeds off
    return m;
}

Motion Gone(float) {
    Motion m;
    m.away = 1.0f;
    m.hidden = true;
    return m;
}

Motion DriveBack(float t) {
    Motion m;
    const float p = 1.0f - Clamp01(t / kDriveSeconds);
    m.away = p * p;  // comes in fast and rolls to a stop
    return m;
}

// The manager's and the vet's gestures: each its own rhythm, all about the feet.
Motion Tilt(float t) {
    Motion m;
    m.pivot = kFoot;
    m.degrees = 5.0f * std::sin(2.0f * kPi * t / 1.6f);
    return m;
}

Motion Bounce(float t) {
    Motion m;
    m.shift.y = 0.03f * std::fabs(std::sin(kPi * t / 0.4f));
    return m;
}

Motion Nod(float t) {
    Motion m;
    m.pivot = kFoot;
    const float n = std::max(0.0f, std::sin(2.0f * kPi * t / 0.9f));
    m.shift.y = -0.02f * n;
    m.degrees = -3.0f * n;
    return m;
}

Motion Ponder(float t) {
    Motion m;
    m.pivot = kFoot;
    m.degrees = 4.0f * (0.5f - 0.5f * std::cos(2.0f * kPi * t / 3.0f));
    return m;
}

// A step every 0.35 s: up off the ground and swaying to the stepping side, alternately. A sway,
// not a lean: many walk at once, and an unturned picture is the cheap copy.
Motion Walk(float t) {
    Motion m;
    const float phase = kPi * t / 0.35f;
    m.shift.y = 0.035f * std::fabs(std::sin(phase));
    m.shift.x = 0.025f * std::sin(phase);
    return m;
}

// A machine at work rumbles in place (no turn, so it stays an unrotated blit).
Motion Shake(float t) {
    Motion m;
    m.shift.x = 0.018f * std::sin(2.0f * kPi * 9.0f * t);
    m.shift.y = 0.01f * std::sin(2.0f * kPi * 13.0f * t + 1.0f);
    return m;
}

enum class When { State, Bool };

struct Rule {
    When when;
    std::string_view name;
    Motion (*curve)(float seconds);
};

constexpr std::array kRules = {
    Rule{When::State, "Dead", Dying},        Rule{When::State, "Grown", Grown},
    Rule{When::State, "Feed", Dip},          Rule{When::State, "Pick", Dip},
    Rule{When::State, "Move", DriveOff},     Rule{When::State, "IdleGone", Gone},
    Rule{When::State, "Return", DriveBack},  Rule{When::State, "Ordering", Tilt},
    Rule{When::State, "Talking", Bounce},    Rule{When::State, "Working", Nod},
    Rule{When::State, "Thinking", Ponder},   Rule{When::Bool, "Walk", Walk},
    Rule{When::Bool, "Run", Shake},
};

}  // namespace

Motion MotionFor(std::string_view state, double seconds, std::span<const std::string_view> on) {
    const float t = std::isfinite(seconds) ? static_cast<float>(std::max(0.0, seconds)) : 0.0f;
    for (const Rule& r : kRules) {
        const bool match = r.when == When::State ? r.name == state : std::find(on.begin(), on.end(), r.name) != on.end();
        if (match) return r.curve(t);
    }
    return {};
}

Motion MotionOf(const engine::Animator& animator) {
    std::array<std::string_view, kRules.size()> on{};
    std::size_t n = 0;
    for (const Rule& r : kRules)
        if (r.when == When::Bool && animator.GetBool(r.name)) on[n++] = r.name;
    return MotionFor(animator.CurrentState(), animator.timeInState(), std::span(on.data(), n));
}

}  // namespace sdl
