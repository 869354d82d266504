// SCAFFOLD: replaced by the implementation
#include "game/shell/popup.hpp"

namespace brindlewick {

void Popup::OnEnable() {}

}  // namespace brindlewick
