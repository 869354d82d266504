#pragma once
// A tab strip: the selected tab's page is shown and the others hidden, and a highlight moves
// onto the selected button (a corner position on the first tab, mirrored on the last). Bound to
// the tab buttons; no timers. An index outside the lists changes nothing (logged once).
// Left to decide: which tab shows when the screen first opens (nothing here selects one).
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {
class Text;
}  // namespace engine

namespace brindlewick {

class TabsController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> tabBtns;
    std::vector<engine::Ref<engine::GameObject>> tabs;  // pages, same order
    engine::Ref<engine::GameObject> enableImg;          // the highlight
    engine::Ref<engine::Text> enableText;               // the selected tab's label
    engine::Vector2 enableImgPos;        // on a middle tab
    engine::Vector2 enableImgCornerPos;  // on the first tab; x mirrored on the last

    void SwitchTabBtn(int index);
    void PlaceEnableImg(int index);
    void DisableAllTabs();

private:
    bool loggedBadIndex_ = false;
};

}  // namespace brindlewick
