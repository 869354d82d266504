/*
 * Builds the pieces that the room's part builders share. A station is one root holding two sibling
 * looks, each with its own button; the caller gets plain pointers to them, adds its controller and
 * click handlers, and may pass the upgrade button on to JoinLook.
 */
#include <algorithm>

#include "content/room/room_parts.hpp"
#include "content/ui_kit.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/boosts/btn_disabler.hpp"

namespace content::room {

using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

Station MakeStation(GameObject& parent, std::string name, std::string_view sprite, std::string_view title,
                    Vector2 pos, Vector2 size) {
    Station s;
    s.root = &ui::Node(parent, name, pos, {size.x, size.y + 120.0F});
    // The buttons are children of a look, so the look's own offset is taken off again: a 260-high
    // look puts its button at -130 - 20 - 40 = -190, which is -150 from the station's centre.
    const Vector2 lookPos{0.0F, 40.0F};
    // Both buttons sit under the station, below whichever look is shown.
    const Vector2 buttonPos{0.0F, -size.y / 2 - 20.0F - lookPos.y};
    const Vector2 buttonSize{std::max(220.0F, size.x - 40.0F), 84.0F};
    s.unlocked = &ui::Picture(*s.root, "Unlocked", sprite, lookPos, size);
    s.upgradeButton = &ui::ButtonNode(*s.unlocked, name + "Btn", "button", buttonPos, buttonSize, palette::kGreen);
    // Callers find this label by the name "Caption": the truck makes it its level label, the
    // manager's office hides it.
    ui::Label(s.upgradeButton->gameObject(), "Caption", std::string(title) + "  Lvl 1", {0.0F, 0.0F}, buttonSize,
              34.0F, TextAlignment::MiddleCenter, palette::kWhite);
    s.locked = &ui::Picture(*s.root, "Locked", "panel", lookPos, size, {1.0F, 1.0F, 1.0F, 0.85F});
    ui::Picture(*s.locked, "Lock", "icon_lock", {0.0F, 20.0F}, {90.0F, 90.0F});
    ui::Label(*s.locked, "Text", "Locked", {0.0F, -55.0F}, {size.x, 50.0F}, 34.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    s.unlockButton = &ui::ButtonNode(*s.locked, name + "UnlockBtn", "button", buttonPos, buttonSize,
                                     palette::kAmber, "Unlock " + std::string(title), 34.0F);
    // Only the locked look is hidden, so a new station shows as unlocked until something swaps the
    // two.
    s.locked->SetActive(false);
    return s;
}

void JoinLook(brindlewick::BtnDisabler& look, engine::Button& button, engine::Text& level, GameObject& coin,
              engine::Text& cost) {
    look.btn = &button;
    look.currLevel = &level.gameObject();
    look.currLevelText = &level;
    look.coinIcon = &coin;
    look.cost = &cost.gameObject();
}

GameObject& Indicator(GameObject& machine, Vector2 pos) {
    GameObject& badge = ui::Picture(machine, "Indicator", "badge", pos, {60.0F, 60.0F}, palette::kAmber);
    badge.SetActive(false);
    return badge;
}

// The position stays zero because the root's vertical layout group stacks the rows.
GameObject& Row(RoomBuild& b, std::string name, float height) {
    return ui::Node(b.root, std::move(name), {0.0F, 0.0F}, {kRoomWidth, height});
}

}  // namespace content::room
