// One room as the scene editor would hold it: the unit controller with the room's parameters,
// the floor, and the places of the manager, the vet, the five fields, the food machine, the
// truck and the two powerups, each with its locked look (and unlock button) and its unlocked
// look (and upgrade button). The production components move into these places as they are built.
#include <algorithm>
#include <array>
#include <string>

#include "content/room_template.hpp"
#include "content/scenes.hpp"
#include "content/ui_kit.hpp"
#include "engine/world.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"

namespace content {

namespace {

using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

// A station of the unit: its locked look (a padlock plate with the unlock button) and its
// unlocked look (the picture with the upgrade button). Each look carries its own button, so
// showing one look offers only that look's action.
struct Station {
    GameObject* root = nullptr;
    GameObject* locked = nullptr;
    GameObject* unlocked = nullptr;
    engine::Button* unlockButton = nullptr;
    engine::Button* upgradeButton = nullptr;
};

Station MakeStation(GameObject& room, std::string name, std::string_view sprite, std::string_view title,
                    Vector2 pos, Vector2 size) {
    Station s;
    s.root = &ui::Node(room, name, pos, {size.x, size.y + 120.0F});
    const Vector2 lookPos{0.0F, 40.0F};
    // Both buttons sit under the station, below whichever look is shown.
    const Vector2 buttonPos{0.0F, -size.y / 2 - 20.0F - lookPos.y};
    const Vector2 buttonSize{std::max(220.0F, size.x - 40.0F), 84.0F};
    s.unlocked = &ui::Picture(*s.root, "Unlocked", sprite, lookPos, size);
    s.upgradeButton = &ui::ButtonNode(*s.unlocked, name + "Btn", "button", buttonPos, buttonSize, palette::kGreen);
    ui::Label(s.upgradeButton->gameObject(), "Caption", std::string(title) + "  Lvl 1", {0.0F, 0.0F}, buttonSize,
              34.0F, TextAlignment::MiddleCenter, palette::kWhite);
    s.locked = &ui::Picture(*s.root, "Locked", "panel", lookPos, size, {1.0F, 1.0F, 1.0F, 0.85F});
    ui::Picture(*s.locked, "Lock", "icon_lock", {0.0F, 20.0F}, {90.0F, 90.0F});
    ui::Label(*s.locked, "Text", "Locked", {0.0F, -55.0F}, {size.x, 50.0F}, 34.0F,
              TextAlignment::MiddleCenter, palette::kInkSoft);
    s.unlockButton = &ui::ButtonNode(*s.locked, name + "UnlockBtn", "button", buttonPos, buttonSize,
                                     palette::kAmber, "Unlock " + std::string(title), 34.0F);
    s.locked->SetActive(false);
    return s;
}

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

// The manager's office and the vet, at the top of the room.
void BuildOffices(GameObject& root, brindlewick::UnitController& unit) {
    Station manager = MakeStation(root, "Manager", "manager_desk", "Manager", {-230.0F, 1560.0F}, {380.0F, 260.0F});
    unit.managerParent = manager.root;
    unit.managerLocked = manager.locked;
    unit.managerUnlocked = manager.unlocked;
    unit.managerBtn = manager.unlockButton;
    unit.managerUnlockedBtn = manager.upgradeButton;
    Station vet = MakeStation(root, "Vet", "vet_desk", "Vet", {270.0F, 1560.0F}, {340.0F, 260.0F});
    unit.vetBtn = vet.upgradeButton;
}

// The five fields, top to bottom. The first one's locked look (shown while the tutorial holds
// it) carries its unlock button; every field has its own upgrade or unlock button.
void BuildFields(GameObject& root, brindlewick::UnitController& unit) {
    GameObject& fields = ui::Node(root, "Fields", {0.0F, 260.0F}, {1060.0F, 2300.0F});
    unit.fieldParent = &fields;
    std::array<engine::Button*, kFieldsPerRoom> fieldButtons{};
    const Vector2 buttonPos{330.0F, -150.0F};
    const Vector2 buttonSize{280.0F, 80.0F};
    for (int f = 0; f < kFieldsPerRoom; ++f) {
        const float y = 920.0F - 460.0F * static_cast<float>(f);
        GameObject& field = ui::Node(fields, "Field" + std::to_string(f + 1), {0.0F, y}, {1040.0F, 430.0F});
        ui::Picture(field, "Plot", f == 0 ? "field_plot" : "field_locked", {0.0F, 0.0F}, {1000.0F, 400.0F});
        ui::Label(field, "Name", "Field " + std::to_string(f + 1), {-330.0F, 150.0F}, {300.0F, 60.0F}, 38.0F,
                  TextAlignment::MiddleLeft, palette::kWhite);
        fieldButtons[static_cast<std::size_t>(f)] =
            &ui::ButtonNode(field, "FieldBtn", "button", buttonPos, buttonSize, f == 0 ? palette::kGreen : palette::kAmber,
                            f == 0 ? "Lvl 1" : "Unlock", 36.0F);
        if (f == 0) {
            GameObject& locked = ui::Picture(field, "Locked", "field_locked", {0.0F, 0.0F}, {1000.0F, 400.0F});
            unit.field1UnlockBtn =
                &ui::ButtonNode(locked, "UnlockBtn", "button", buttonPos, buttonSize, palette::kAmber, "Unlock", 36.0F);
            locked.SetActive(false);
            unit.fieldLocked = &locked;
        }
    }
    unit.field1Btn = fieldButtons[0];
    unit.field2Btn = fieldButtons[1];
    unit.field3Btn = fieldButtons[2];
    unit.field4Btn = fieldButtons[3];
    unit.field5Btn = fieldButtons[4];
}

// A machine's warning badge, hidden until the machine needs the player.
GameObject& Indicator(GameObject& machine, Vector2 pos) {
    GameObject& badge = ui::Picture(machine, "Indicator", "badge", pos, {60.0F, 60.0F}, palette::kAmber);
    badge.SetActive(false);
    return badge;
}

// The food machine and the truck at the bottom.
void BuildMachines(GameObject& root, brindlewick::UnitController& unit) {
    Station food = MakeStation(root, "FoodMachine", "food_machine", "Feed", {-270.0F, -1320.0F}, {360.0F, 320.0F});
    unit.foodParent = food.root;
    unit.foodLocked = food.locked;
    unit.foodUnlocked = food.unlocked;
    unit.foodBtn = food.unlockButton;
    unit.foodUnlockedBtn = food.upgradeButton;
    GameObject& feedLocked = ui::Picture(*food.root, "MachineLocked", "panel", {0.0F, 40.0F}, {360.0F, 320.0F},
                                         {0.2F, 0.2F, 0.2F, 0.35F});
    feedLocked.SetActive(false);
    unit.feedMachineLocked = &feedLocked;
    unit.foodIndicator = &Indicator(*food.root, {150.0F, 190.0F});

    Station truck = MakeStation(root, "Truck", "truck", "Truck", {250.0F, -1320.0F}, {460.0F, 320.0F});
    unit.deliveryParent = truck.root;
    unit.deliveryLocked = truck.locked;
    unit.deliveryUnlocked = truck.unlocked;
    unit.deliveryTruck = truck.unlocked;
    unit.deliveryBtn = truck.unlockButton;
    unit.deliveryUnlockedBtn = truck.upgradeButton;
    unit.deliveryIndicator = &Indicator(*truck.root, {200.0F, 190.0F});
}

// The two powerups, side by side under the machines.
void BuildPowerups(GameObject& root, brindlewick::UnitController& unit) {
    auto powerup = [&root](std::string objectName, std::string_view sprite, float x) {
        GameObject& holder = ui::Node(root, objectName, {x, -1760.0F}, {220.0F, 220.0F});
        GameObject& unlocked = ui::Picture(holder, "Unlocked", sprite, {0.0F, 0.0F}, {180.0F, 180.0F});
        GameObject& locked = ui::Picture(holder, "Locked", "button_round", {0.0F, 0.0F}, {180.0F, 180.0F},
                                         palette::kGrey);
        ui::Picture(locked, "Lock", "icon_lock", {0.0F, 0.0F}, {80.0F, 80.0F});
        unlocked.SetActive(false);
        return std::array<GameObject*, 3>{&holder, &locked, &unlocked};
    };
    auto bell = powerup("Bell", "bell", -140.0F);
    auto doubler = powerup("Doubler", "doubler", 140.0F);
    unit.bell = bell[0];
    unit.bellLocked = bell[1];
    unit.bellUnlocked = bell[2];
    unit.doublerr = doubler[0];
    unit.doublerLocked = doubler[1];
    unit.doublerUnlocked = doubler[2];
}

}  // namespace

engine::Template RoomTemplate(const RoomParams& room) {
    std::string name = room.isTutorialUnit ? "TutorialRoom" : "Room_" + room.animalManaging;
    // The template keeps its own copy: it is built again each time the room is shown.
    return {std::move(name), [room](GameObject& root) {
                const Vector2 size = brindlewick::GameStateController::kRoomContainerSize;
                root.SetSizeDelta(size);
                ui::Picture(root, "Floor", "room_floor", {0.0F, 0.0F}, size);
                ui::Label(root, "Title", room.animalManaging + " Farm", {0.0F, 1960.0F}, {900.0F, 110.0F}, 64.0F,
                          TextAlignment::MiddleCenter, palette::kWhite);
                ui::Picture(root, "Mascot", "animal:" + room.animalManaging, {0.0F, 1830.0F}, {150.0F, 150.0F});

                auto& unit = root.AddComponent<brindlewick::UnitController>();
                CopyParameters(room, unit);
                BuildOffices(root, unit);
                BuildFields(root, unit);
                BuildMachines(root, unit);
                BuildPowerups(root, unit);
            }};
}

}  // namespace content
