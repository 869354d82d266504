/*
 * Records each pose request before touching the animator, so GetCurrAnimState reports the last
 * request even when no animator is attached.
 */
#include "game/production/picker_anim_controller.hpp"

#include "engine/animator.hpp"

namespace brindlewick {

void PickerAnimController::PlayIdleAnim() {
    animState = PickerAnimStates::Idle;
    if (engine::Animator* a = anim.get()) {
        a->SetBool("Walk", false);
        // A pose trigger left over from the walk would turn her round again on its own.
        a->ResetTrigger("Front");
        a->ResetTrigger("Back");
    }
}

void PickerAnimController::PlayWalkFrontAnim() {
    animState = PickerAnimStates::MoveFront;
    if (engine::Animator* a = anim.get()) {
        a->SetBool("Walk", true);
        a->SetTrigger("Front");
    }
}

void PickerAnimController::PlayWalkBackAnim() {
    animState = PickerAnimStates::MoveBack;
    if (engine::Animator* a = anim.get()) {
        a->SetBool("Walk", true);
        a->SetTrigger("Back");
    }
}

// Leaves "Walk" as it is: the picker goes idle on touching a field, before she picks, so it is
// already false by then. animState stays Pick until another pose is asked for.
void PickerAnimController::PlayPickAnim() {
    animState = PickerAnimStates::Pick;
    if (engine::Animator* a = anim.get()) a->SetTrigger("Pick");
}

PickerAnimStates PickerAnimController::GetCurrAnimState() const { return animState; }

}  // namespace brindlewick
