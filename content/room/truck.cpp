#include "content/room/room_parts.hpp"
#include "engine/game_object.hpp"
#include "game/state/unit_controller.hpp"

namespace content::room {

void BuildTruck(RoomBuild& b, engine::GameObject& machines) {
    Station truck = MakeStation(machines, "Truck", "truck", "Truck", {250.0F, 0.0F}, {460.0F, 320.0F});
    b.unit.deliveryParent = truck.root;
    b.unit.deliveryLocked = truck.locked;
    b.unit.deliveryUnlocked = truck.unlocked;
    b.unit.deliveryTruck = truck.unlocked;
    b.unit.deliveryBtn = truck.unlockButton;
    b.unit.deliveryUnlockedBtn = truck.upgradeButton;
    b.unit.deliveryIndicator = &Indicator(*truck.root, {200.0F, 190.0F});
}

}  // namespace content::room
