// One room as the scene editor would hold it: the unit controller with the room's parameters
// and the rows of content/room/room_parts.hpp stacked on the room's floor.
#include <string>

#include "content/room/room_parts.hpp"
#include "content/scenes.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"

namespace content {

namespace {

using engine::GameObject;

// The room's parameters, as the unit controller holds them.
void CopyParameters(const RoomParams& room, brindlewick::UnitController& unit) {
    unit.isTutorialUnit = room.isTutorialUnit;
    unit.animalManaging = room.animalManaging;
    unit.AnimalSellAmount = ToCoins(room.AnimalSellAmount);
    unit.ManagerInitLevelUpgradeAmount = ToCoins(room.ManagerInitLevelUpgradeAmount);
    unit.ManagerInitialUnlockTime = room.ManagerInitialUnlockTime;
    unit.VetunlockAmount = ToCoins(room.VetunlockAmount);
    unit.VetInitLevelUpgradeAmount = ToCoins(room.VetInitLevelUpgradeAmount);
    unit.VetInitialUnlockTime = room.VetInitialUnlockTime;
    unit.InitialDeliveryModel.currentLevel = room.InitialDeliveryModel.currentLevel;
    unit.InitialDeliveryModel.TruckReturnTime = room.InitialDeliveryModel.TruckReturnTime;
    unit.InitialDeliveryModel.isArrived = room.InitialDeliveryModel.isArrived;
    unit.InitialDeliveryModel.ReturnRemainingTime = room.InitialDeliveryModel.ReturnRemainingTime;
    unit.DeliveryInitLevelUpgradeAmount = ToCoins(room.DeliveryInitLevelUpgradeAmount);
    unit.DeliveryInitialUnlockTime = room.DeliveryInitialUnlockTime;
    unit.DeliveryInitialCapacity = room.DeliveryInitialCapacity;
    unit.InitialFoodModel.currentLevel = room.InitialFoodModel.currentLevel;
    unit.InitialFoodModel.currentFood = room.InitialFoodModel.currentFood;
    unit.InitialFood = room.InitialFood;
    unit.FoodInitLevelUpgradeAmount = ToCoins(room.FoodInitLevelUpgradeAmount);
    unit.FoodInitialUnlockTime = room.FoodInitialUnlockTime;
    unit.FoodInitialStorage = room.FoodInitialStorage;
    unit.FeildInitLevelUpgradeAmount.clear();
    unit.FeildUnlockAmount.clear();
    unit.FeildInitGrowTime.clear();
    for (int f = 0; f < kFieldsPerRoom; ++f) {
        const auto i = static_cast<std::size_t>(f);
        unit.FeildInitLevelUpgradeAmount.push_back(ToCoins(room.FeildInitLevelUpgradeAmount[i]));
        unit.FeildUnlockAmount.push_back(ToCoins(room.FeildUnlockAmount[i]));
        unit.FeildInitGrowTime.push_back(room.FeildInitGrowTime[i]);
    }
    unit.PickerInitBasketSize = room.PickerInitBasketSize;
    unit.FeederInitBasketSize = room.FeederInitBasketSize;
}

}  // namespace

engine::Template RoomTemplate(const RoomParams& room, const UnitLimits& limits) {
    std::string name = room.isTutorialUnit ? "TutorialRoom" : "Room_" + room.animalManaging;
    // The template keeps its own copy: it is built again each time the room is shown.
    return {std::move(name), [room, limits](GameObject& root) {
                // The root is the floor and the column the rows stack in; it grows with the fields.
                root.SetSizeDelta(brindlewick::GameStateController::kRoomContainerSize);
                root.AddComponent<engine::Image>().sprite = "room_floor";
                root.AddComponent<engine::LayoutGroup>();

                auto& unit = root.AddComponent<brindlewick::UnitController>();
                CopyParameters(room, unit);
                room::RoomBuild b{root, unit, room, limits};
                room::BuildHeader(b);
                room::BuildFields(b);
                GameObject& machines = room::Row(b, "Machines", room::kMachinesHeight);
                room::BuildFoodMachine(b, machines);
                room::BuildTruck(b, machines);
                GameObject& offices = room::Row(b, "Offices", room::kOfficesHeight);
                room::BuildManagerOffice(b, offices);
                room::BuildPowerups(b, offices);
                room::BuildVetOffice(b, offices);
                room::WireFields(b);
            }};
}

}  // namespace content
