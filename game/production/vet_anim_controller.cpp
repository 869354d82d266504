// SCAFFOLD: replaced by the implementation
#include "game/production/vet_anim_controller.hpp"

namespace brindlewick {

void VetAnimController::PlayThinkingAnim() {}
void VetAnimController::PlayTalkingAnim() {}
void VetAnimController::PlayWorkingAnim() {}
VetAnimStates VetAnimController::GetCurrAnimState() const { return animState; }

}  // namespace brindlewick
