// SCAFFOLD: replaced by the implementation
#include "game/shell/tabs_controller.hpp"

namespace brindlewick {

void TabsController::SwitchTabBtn(int /*index*/) {}
void TabsController::PlaceEnableImg(int /*index*/) {}
void TabsController::DisableAllTabs() {}

}  // namespace brindlewick
