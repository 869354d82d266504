#include "content/room/room_parts.hpp"
#include "content/ui_kit.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/state/unit_controller.hpp"

namespace content::room {

using engine::GameObject;

void BuildFoodMachine(RoomBuild& b, GameObject& machines) {
    Station food = MakeStation(machines, "FoodMachine", "food_machine", "Feed", {-270.0F, 0.0F}, {360.0F, 320.0F});
    b.unit.foodParent = food.root;
    b.unit.foodLocked = food.locked;
    b.unit.foodUnlocked = food.unlocked;
    b.unit.foodBtn = food.unlockButton;
    b.unit.foodUnlockedBtn = food.upgradeButton;
    GameObject& feedLocked = ui::Picture(*food.root, "MachineLocked", "panel", {0.0F, 40.0F}, {360.0F, 320.0F},
                                         {0.2F, 0.2F, 0.2F, 0.35F});
    feedLocked.SetActive(false);
    b.unit.feedMachineLocked = &feedLocked;
    b.unit.foodIndicator = &Indicator(*food.root, {150.0F, 190.0F});
}

}  // namespace content::room
