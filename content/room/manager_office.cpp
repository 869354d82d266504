#include "content/room/room_parts.hpp"
#include "engine/game_object.hpp"
#include "game/state/unit_controller.hpp"

namespace content::room {

void BuildManagerOffice(RoomBuild& b, engine::GameObject& offices) {
    Station manager = MakeStation(offices, "Manager", "manager_desk", "Manager", {-350.0F, 0.0F}, {340.0F, 260.0F});
    b.unit.managerParent = manager.root;
    b.unit.managerLocked = manager.locked;
    b.unit.managerUnlocked = manager.unlocked;
    b.unit.managerBtn = manager.unlockButton;
    b.unit.managerUnlockedBtn = manager.upgradeButton;
}

}  // namespace content::room
