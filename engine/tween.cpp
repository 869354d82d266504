/*
 * Runs the list of position tweens. Start cleans the settings and appends a record; Step advances
 * the records by game time, writes the eased positions, erases the finished records and then runs
 * their completions. The two stop methods only set `done`, so they leave the list's size alone and
 * a stopped record stays until the next Step erases it. IsRunning and Count therefore skip records
 * that are done or whose object is gone.
 */
#include "engine/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/dispatch.hpp"
#include "engine/game_object.hpp"

namespace engine {

namespace {
// Summed 1/60 s frames fall a hair short of whole seconds; a tween of 1 s ends on frame 60.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

// The input is clamped, the output is not: OutBack at t = 0.5 has u = -0.5 and gives about 1.09,
// past the target, before it settles at 1.
float Ease(EaseType ease, float t) {
    constexpr float kPi = 3.14159265358979323846F;
    constexpr float kBack = 1.70158F;
    t = std::clamp(t, 0.0F, 1.0F);
    switch (ease) {
        case EaseType::Linear: return t;
        case EaseType::InQuad: return t * t;
        case EaseType::OutQuad: return 1.0F - (1.0F - t) * (1.0F - t);
        case EaseType::InOutQuad: return t < 0.5F ? 2.0F * t * t : 1.0F - 2.0F * (1.0F - t) * (1.0F - t);
        case EaseType::InSine: return 1.0F - std::cos(t * kPi / 2.0F);
        case EaseType::OutSine: return std::sin(t * kPi / 2.0F);
        case EaseType::InOutSine: return -(std::cos(kPi * t) - 1.0F) / 2.0F;
        case EaseType::InBack: return (kBack + 1.0F) * t * t * t - kBack * t * t;
        case EaseType::OutBack: {
            const float u = t - 1.0F;
            return 1.0F + (kBack + 1.0F) * u * u * u + kBack * u * u;
        }
    }
    return t;
}

float TweenSystem::Read(const Tween& t) const {
    const Vector3 p = t.settings.local ? t.object->localPosition() : t.object->Position();
    return t.settings.axis == TweenAxis::X ? p.x : p.y;
}

void TweenSystem::Write(Tween& t, float value) const {
    Vector3 p = t.settings.local ? t.object->localPosition() : t.object->Position();
    (t.settings.axis == TweenAxis::X ? p.x : p.y) = value;
    if (t.settings.local) {
        t.object->SetLocalPosition(p);
    } else {
        t.object->SetPosition(p);
    }
}

void TweenSystem::Start(GameObject& object, TweenSettings settings) {
    // A negative, infinite or NaN time becomes 0, so such a tween jumps to its target in the first
    // step past its delay.
    if (!std::isfinite(settings.time) || settings.time < 0.0) settings.time = 0.0;
    if (!std::isfinite(settings.delay) || settings.delay < 0.0) settings.delay = 0.0;
    Tween t;
    t.object = &object;
    t.settings = std::move(settings);
    tweens_.push_back(std::move(t));
}

void TweenSystem::StopByName(std::string_view name) {
    for (auto& t : tweens_) {
        if (t.settings.name == name) t.done = true;
    }
}

void TweenSystem::StopAll(const GameObject& object) {
    for (auto& t : tweens_) {
        if (t.object.get() == &object) t.done = true;
    }
}

bool TweenSystem::IsRunning(std::string_view name) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.done && t.object && t.settings.name == name; });
}

std::size_t TweenSystem::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.done && t.object; }));
}

void TweenSystem::Step(double seconds) {
    std::vector<std::function<void()>> completions;
    // Completions run after the pass: they may start or stop tweens.
    for (auto& t : tweens_) {
        if (t.done) continue;
        if (!t.object) {
            t.done = true;
            continue;
        }
        t.elapsed += seconds;
        if (t.elapsed + kTimeTolerance < t.settings.delay) continue;
        if (!t.begun) {
            t.begun = true;
            // Read once and kept for all plays: Restart and PingPong return to this value even if
            // something else moves the object meanwhile.
            t.from = Read(t);
        }
        const bool loops = t.settings.loop != LoopType::None;
        // A negative count never meets the end test below and so plays for ever; 0 counts as one
        // play.
        const int plays = loops && t.settings.loops != 0 ? t.settings.loops : 1;
        // With time 1, no delay, a first step of 2.5 s and three Restart plays, run goes 2.5, 1.5,
        // 0.5: two plays end and the third is left halfway.
        double run = t.elapsed - t.settings.delay;
        // A play that ends inside this step hands the rest of the step to the next play.
        while (true) {
            const double dur = t.settings.time;
            const bool finished = run + kTimeTolerance >= dur;
            const float frac = dur <= 0.0 ? 1.0F : static_cast<float>(std::min(run / dur, 1.0));
            const float a = t.reversed ? t.settings.to : t.from;
            const float b = t.reversed ? t.from : t.settings.to;
            Write(t, a + (b - a) * Ease(t.settings.ease, frac));
            if (!finished) break;
            ++t.played;
            if (plays >= 0 && t.played >= plays) {
                t.done = true;
                // Copied out because the record is erased before the completions run; inside one,
                // IsRunning no longer counts this tween.
                if (t.settings.onComplete) completions.push_back(t.settings.onComplete);
                break;
            }
            if (t.settings.loop == LoopType::PingPong) t.reversed = !t.reversed;
            run -= dur;
            // Keeps elapsed equal to the delay plus the time into the current play, from which the
            // next step goes on.
            t.elapsed -= dur;
            if (dur <= 0.0) break;  // a zero-length loop plays once per step
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.done; });
    for (auto& fn : completions) Guarded("tween completion", nullptr, fn);
}

}  // namespace engine
