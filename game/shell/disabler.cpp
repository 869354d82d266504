// SCAFFOLD: replaced by the implementation
#include "game/shell/disabler.hpp"

namespace brindlewick {

void Disabler::DisableObject() {}

}  // namespace brindlewick
