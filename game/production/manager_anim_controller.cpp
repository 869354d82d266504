// SCAFFOLD: replaced by the implementation
#include "game/production/manager_anim_controller.hpp"

namespace brindlewick {

void ManagerAnimController::PlayOrderingAnim() {}
void ManagerAnimController::PlayTalkingAnim() {}
void ManagerAnimController::PlayWorkingAnim() {}
ManagerAnimStates ManagerAnimController::GetCurrAnimState() const { return animState; }

}  // namespace brindlewick
