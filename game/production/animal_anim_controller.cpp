// SCAFFOLD: replaced by the implementation
#include "game/production/animal_anim_controller.hpp"

namespace brindlewick {

void AnimalAnimController::PlayGrownAnim() {}
void AnimalAnimController::PlayDeathAnim() {}
AnimalAnimStates AnimalAnimController::GetCurrAnimState() const { return animState; }

}  // namespace brindlewick
