// SCAFFOLD: replaced by the implementation
#include "game/boosts/btn_disabler.hpp"

namespace brindlewick {

void BtnDisabler::EnableBtn() {}
void BtnDisabler::DisableBtn() {}

void ShowUpgradeButtonForLevel(BtnDisabler* /*button*/, int /*level*/, int /*maxLevels*/, engine::Text* /*levelText*/) {}

}  // namespace brindlewick
