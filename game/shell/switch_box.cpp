// SCAFFOLD: replaced by the implementation
#include "game/shell/switch_box.hpp"

namespace brindlewick {

void SwitchBox::SwitchToEnable() {}
void SwitchBox::SwitchToDisable() {}
void SwitchBox::Start() {}

}  // namespace brindlewick
