// SCAFFOLD: replaced by the implementation
#include "game/production/picker_anim_controller.hpp"

namespace brindlewick {

void PickerAnimController::PlayIdleAnim() {}
void PickerAnimController::PlayWalkFrontAnim() {}
void PickerAnimController::PlayWalkBackAnim() {}
void PickerAnimController::PlayPickAnim() {}
PickerAnimStates PickerAnimController::GetCurrAnimState() const { return animState; }

}  // namespace brindlewick
