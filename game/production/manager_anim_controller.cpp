/*
 * Records which idle animation the manager figure is in and passes the matching trigger to its
 * animator. The state changes even without an animator, so GetCurrAnimState reports the last
 * request, not what is seen on screen.
 */
#include "game/production/manager_anim_controller.hpp"

#include "engine/animator.hpp"

namespace brindlewick {

void ManagerAnimController::PlayOrderingAnim() {
    animState = ManagerAnimStates::Ordering;
    if (anim) anim->SetTrigger("Order");
}

void ManagerAnimController::PlayTalkingAnim() {
    animState = ManagerAnimStates::Talking;
    if (anim) anim->SetTrigger("Talk");
}

// The working look is only cleared here, never fired: the figure keeps its last animation.
void ManagerAnimController::PlayWorkingAnim() {
    animState = ManagerAnimStates::Working;
    if (anim) anim->ResetTrigger("Work");
}

ManagerAnimStates ManagerAnimController::GetCurrAnimState() const { return animState; }

void AddManagerLooks(engine::Animator& animator) {
    animator.AddState("Ordering");
    animator.AddState("Talking");
    animator.AddState("Working");
    // The trigger names must match those used in the Play methods above.
    animator.AddTransition("", "Order", "Ordering");
    animator.AddTransition("", "Talk", "Talking");
    animator.AddTransition("", "Work", "Working");
}

}  // namespace brindlewick
