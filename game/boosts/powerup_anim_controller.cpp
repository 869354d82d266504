/*
 * Turns the animator's current state into a pose for the object this component sits on; nothing
 * here sets the animator's bool. SetUpStates builds the two-state graph, and Update then follows
 * it through IsRunning. The pose is worked out afresh from game time, not added up frame by frame,
 * so it cannot drift.
 */
#include "game/boosts/powerup_anim_controller.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/time.hpp"

namespace brindlewick {
namespace {

// With 1.6 swings a second one swing takes 0.625 s, and the picture first reaches 14 degrees a
// quarter of the way in, at 0.156 s.
constexpr double kSwingDegrees = 14.0;
constexpr double kSwingsPerSecond = 1.6;
constexpr double kPulse = 0.07;
constexpr double kPulsesPerSecond = 1.0;

}  // namespace

void PowerupAnimController::SetUpStates(engine::Animator& animator, std::string_view runningBool) {
    animator.AddState(std::string(kIdleState));
    animator.AddState(std::string(kRunningState));
    animator.AddBoolTransition(std::string(kIdleState), std::string(runningBool), true, std::string(kRunningState));
    animator.AddBoolTransition(std::string(kRunningState), std::string(runningBool), false, std::string(kIdleState));
    animator.Play(kIdleState);
}

bool PowerupAnimController::IsRunning() const { return anim && anim->CurrentState() == kRunningState; }

void PowerupAnimController::Update() {
    const bool running = IsRunning();
    if (glow && glow->activeSelf() != running) glow->SetActive(running);
    engine::GameObject& picture = gameObject();
    if (!running) {
        // The rest pose is written once, on the first frame after a run ends; later idle frames
        // leave the transform alone.
        if (moving_) {
            picture.SetLocalEulerZ(0.0F);
            picture.SetLocalScale(engine::Vector3::One());
            moving_ = false;
        }
        return;
    }
    moving_ = true;
    const double t = time().time;
    if (motion == Motion::Swing) {
        picture.SetLocalEulerZ(static_cast<float>(kSwingDegrees * std::sin(2.0 * std::numbers::pi * kSwingsPerSecond * t)));
    } else {
        // The scale stays between 0.93 and 1.07; at t = 0.25 s the sine is 1 and s is 1.07.
        const auto s = static_cast<float>(1.0 + kPulse * std::sin(2.0 * std::numbers::pi * kPulsesPerSecond * t));
        picture.SetLocalScale({s, s, 1.0F});
    }
}

}  // namespace brindlewick
