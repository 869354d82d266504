/*
 * Records the requested state of a feeder in animState and passes it on to the animator when there
 * is one. Since the state is stored first, GetCurrAnimState gives the last request even without an
 * animator.
 */
#include "game/production/feeder_anim_controller.hpp"

#include "engine/animator.hpp"

namespace brindlewick {

void FeederAnimController::PlayIdleAnim() {
    animState = FeederAnimStates::Idle;
    if (!anim) return;
    anim->SetBool("Walk", false);
    // Clears a direction requested earlier, so it does not outlast the stop.
    anim->ResetTrigger("Front");
    anim->ResetTrigger("Back");
}

void FeederAnimController::PlayWalkFrontAnim() {
    animState = FeederAnimStates::MoveFront;
    if (!anim) return;
    anim->SetBool("Walk", true);
    anim->SetTrigger("Front");
}

void FeederAnimController::PlayWalkBackAnim() {
    animState = FeederAnimStates::MoveBack;
    if (!anim) return;
    anim->SetBool("Walk", true);
    anim->SetTrigger("Back");
}

void FeederAnimController::PlayFeedAnim() {
    animState = FeederAnimStates::Feed;
    if (anim) anim->SetTrigger("Feed");
}

FeederAnimStates FeederAnimController::GetCurrAnimState() const { return animState; }

}  // namespace brindlewick
