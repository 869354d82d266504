#include "game/production/vet_anim_controller.hpp"

#include "engine/animator.hpp"

namespace brindlewick {

void VetAnimController::PlayThinkingAnim() {
    animState = VetAnimStates::Thinking;
    if (anim) anim->SetTrigger("Think");
}

void VetAnimController::PlayTalkingAnim() {
    animState = VetAnimStates::Talking;
    if (anim) anim->SetTrigger("Talk");
}

void VetAnimController::PlayWorkingAnim() {
    animState = VetAnimStates::Working;
    if (!anim) return;
    anim->ResetTrigger("Work");
    // No trigger leads here, so the figure is put into its working look directly.
    anim->Play("Working");
}

VetAnimStates VetAnimController::GetCurrAnimState() const { return animState; }

}  // namespace brindlewick
