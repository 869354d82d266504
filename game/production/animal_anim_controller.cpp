/*
 * Records the end an animal was sent to and fires the matching trigger; the record is made even
 * without an animator, so GetCurrAnimState gives the last request, not what is on screen.
 */
#include "game/production/animal_anim_controller.hpp"

#include "engine/animator.hpp"

namespace brindlewick {

void AnimalAnimController::PlayGrownAnim() {
    animState = AnimalAnimStates::Grown;
    if (anim) anim->SetTrigger("Grown");
}

void AnimalAnimController::PlayDeathAnim() {
    animState = AnimalAnimStates::Dead;
    if (anim) anim->SetTrigger("Dead");
}

AnimalAnimStates AnimalAnimController::GetCurrAnimState() const { return animState; }

void AnimalAnimController::AddStates(engine::Animator& animator) {
    animator.AddState("Eat");
    for (const char* end : {"Grown", "Dead"}) {
        animator.AddState(end);
        animator.AddTransition("", end, end);
    }
}

}  // namespace brindlewick
