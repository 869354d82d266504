// SCAFFOLD: replaced by the implementation
#include "game/production/feeder_anim_controller.hpp"

namespace brindlewick {

void FeederAnimController::PlayIdleAnim() {}
void FeederAnimController::PlayWalkFrontAnim() {}
void FeederAnimController::PlayWalkBackAnim() {}
void FeederAnimController::PlayFeedAnim() {}
FeederAnimStates FeederAnimController::GetCurrAnimState() const { return animState; }

}  // namespace brindlewick
