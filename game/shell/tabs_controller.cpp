/*
 * Switches a tab strip to the tab of a given index. SwitchTabBtn checks the index and its button,
 * moves the highlight, copies the button's label, then hides the pages and shows the chosen one.
 */
#include "game/shell/tabs_controller.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"

namespace brindlewick {

void TabsController::SwitchTabBtn(int index) {
    if (index < 0 || index >= static_cast<int>(tabBtns.size()) || !tabBtns[static_cast<std::size_t>(index)]) {
        if (!loggedBadIndex_) {
            loggedBadIndex_ = true;
            engine::log().Warning("TabsController: there is no tab " + std::to_string(index));
        }
        return;
    }
    const engine::GameObject& button = *tabBtns[static_cast<std::size_t>(index)];
    PlaceEnableImg(index);
    if (enableText) {
        // The label must be the button's first child. PlaceEnableImg has already put the highlight
        // under this button, but at sibling index 1, so child 0 is still the label.
        const engine::GameObject* label = button.GetChild(0);
        const auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        if (text) enableText->text = text->text;
    }
    DisableAllTabs();
    // A button with no matching page is accepted: the highlight moves and every page stays hidden.
    if (static_cast<std::size_t>(index) < tabs.size() && tabs[static_cast<std::size_t>(index)]) {
        tabs[static_cast<std::size_t>(index)]->SetActive(true);
    }
}

// The highlight sits just above the button's own first child: at the corner on the first tab,
// mirrored on the last, centred on the others.
void TabsController::PlaceEnableImg(int index) {
    if (!enableImg || index < 0 || index >= static_cast<int>(tabBtns.size())) return;
    engine::GameObject* button = tabBtns[static_cast<std::size_t>(index)].get();
    if (!button || !enableImg->SetParent(button, false)) return;
    enableImg->SetSiblingIndex(1);
    const int last = static_cast<int>(tabBtns.size()) - 1;
    engine::Vector2 pos = enableImgPos;
    // With four buttons, index 0 gets the corner position, 1 and 2 the middle one, and 3 the
    // corner with x negated. A lone button is both first and last, and counts as first.
    if (index == 0) {
        pos = enableImgCornerPos;
    } else if (index == last) {
        pos = {-enableImgCornerPos.x, enableImgCornerPos.y};
    }
    enableImg->SetAnchoredPosition(pos);
}

void TabsController::DisableAllTabs() {
    for (const auto& tab : tabs) {
        if (tab) tab->SetActive(false);
    }
}

}  // namespace brindlewick
