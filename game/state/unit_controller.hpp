#pragma once
// The hub of one room's production chain: the unit's animal, every per-room starting parameter
// the production parts read, and the wiring of the unit's components, buttons and looks. The
// room shown owns the shared instance; the newest unit wins (the old room's object goes).
// At its start it applies room 0's tutorial state and hands its objects to the tutorial popups.
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/core/currency_unit.hpp"
#include "game/core/save/records.hpp"

namespace brindlewick {

class ManagerController;
class VetController;
class DeliveryManager;
class FoodManager;
class Bell;
class Doubler;
class FieldController;

class UnitController : public engine::Component {
public:
    static inline engine::SharedInstance<UnitController> instance;

    // Unit components.
    engine::Ref<ManagerController> managerController;
    engine::Ref<VetController> vetController;
    engine::Ref<DeliveryManager> deliveryManager;
    engine::Ref<FoodManager> foodManager;
    engine::Ref<brindlewick::Bell> Bell;
    engine::Ref<Doubler> doubler;
    engine::Ref<FieldController> field1;

    // Per-room starting parameters; the room's template overrides these defaults.
    bool isTutorialUnit = false;
    engine::Template animalTemplate;
    std::string animalManaging;
    CurrencyUnit AnimalSellAmount{150.0f, Notations::s};
    CurrencyUnit ManagerInitLevelUpgradeAmount;
    int ManagerInitialUnlockTime = 15;  // minutes per level
    CurrencyUnit VetunlockAmount;
    CurrencyUnit VetInitLevelUpgradeAmount;
    int VetInitialUnlockTime = 15;
    DeliveryModel InitialDeliveryModel;
    CurrencyUnit DeliveryInitLevelUpgradeAmount;
    int DeliveryInitialUnlockTime = 15;
    int DeliveryInitialCapacity = 2;
    FoodModel InitialFoodModel;
    float InitialFood = 1.0f;  // feed per second per food level
    CurrencyUnit FoodInitLevelUpgradeAmount;
    int FoodInitialUnlockTime = 15;
    int FoodInitialStorage = 2;
    std::vector<CurrencyUnit> FeildInitLevelUpgradeAmount;  // index: field number - 1
    std::vector<CurrencyUnit> FeildUnlockAmount;
    std::vector<float> FeildInitGrowTime;  // seconds at field levels 1 to 4
    int PickerInitBasketSize = 1;
    int FeederInitBasketSize = 1;

    // Buttons the tutorial locks and unlocks.
    engine::Ref<engine::Button> managerBtn, managerUnlockedBtn, foodBtn, foodUnlockedBtn, deliveryBtn,
        deliveryUnlockedBtn, vetBtn, field1UnlockBtn, field1Btn, field2Btn, field3Btn, field4Btn, field5Btn;
    // Where the main tutorial points its arrow.
    engine::Ref<engine::GameObject> managerParent, foodParent, deliveryParent, fieldParent;
    // Locked and unlocked looks.
    engine::Ref<engine::GameObject> managerLocked, managerUnlocked, foodLocked, foodUnlocked, deliveryLocked,
        deliveryUnlocked, deliveryTruck, fieldLocked, feedMachineLocked, bellLocked, bellUnlocked,
        doublerLocked, doublerUnlocked;
    // Handed to the tutorial popups.
    engine::Ref<engine::GameObject> foodIndicator, deliveryIndicator, bell, doublerr;

    // Room 0 only: show the powerup as available.
    void UnlockBell();
    void UnlockDoubler();
    // Room 0 only: everything locked for the tutorial's start.
    void ShowingTutorial();
    void TutorialCompleted();
    void WarehouseThings();

protected:
    void Awake() override;
    void Start() override;

private:
    void AssignTutorialVariables();
};

// True when the game state shows room 0 (the only room with tutorial looks).
bool IsRoomZeroShown();

}  // namespace brindlewick
