#include <array>
#include <string>

#include "content/room/room_parts.hpp"
#include "content/ui_kit.hpp"
#include "engine/game_object.hpp"
#include "game/state/unit_controller.hpp"

namespace content::room {

using engine::GameObject;

// The bell and the doubler, side by side between the manager and the vet.
void BuildPowerups(RoomBuild& b, GameObject& offices) {
    auto powerup = [&offices](std::string objectName, std::string_view sprite, float x) {
        GameObject& holder = ui::Node(offices, objectName, {x, 0.0F}, {170.0F, 170.0F});
        GameObject& unlocked = ui::Picture(holder, "Unlocked", sprite, {0.0F, 0.0F}, {150.0F, 150.0F});
        GameObject& locked = ui::Picture(holder, "Locked", "button_round", {0.0F, 0.0F}, {150.0F, 150.0F},
                                         ui::palette::grey);
        ui::Picture(locked, "Lock", "icon_lock", {0.0F, 0.0F}, {70.0F, 70.0F});
        unlocked.SetActive(false);
        return std::array<GameObject*, 3>{&holder, &locked, &unlocked};
    };
    auto bell = powerup("Bell", "bell", -88.0F);
    auto doubler = powerup("Doubler", "doubler", 88.0F);
    b.unit.bell = bell[0];
    b.unit.bellLocked = bell[1];
    b.unit.bellUnlocked = bell[2];
    b.unit.doublerr = doubler[0];
    b.unit.doublerLocked = doubler[1];
    b.unit.doublerUnlocked = doubler[2];
}

}  // namespace content::room
