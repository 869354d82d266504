/*
 * Puts a room's unit into its tutorial state and keeps its locked and unlocked looks in step with
 * it. Start shows the powerups whose tutorial steps are done, gives a tutorial unit its first
 * field, picker and feeder, and then passes four scene objects to the tutorial popups.
 * ShowingTutorial locks the whole unit, and TutorialCompleted gives back part of its buttons. The
 * changes of looks depend on the shared game state showing room 0.
 */
#include "game/state/unit_controller.hpp"

#include "game/ads/deep_link_manager.hpp"
#include "game/core/show.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/food_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace brindlewick {
namespace {

void Usable(const engine::Ref<engine::Button>& b, bool usable) {
    if (b) b->interactable = usable;
}

// A missing list, or one too short to hold the step, counts as not done; the size test must stay
// ahead of the indexing.
bool TutorialDone(const GameStateModel& m, std::size_t step) {
    return m.TutorialsDone && step < m.TutorialsDone->size() && (*m.TutorialsDone)[step];
}

}  // namespace

bool IsRoomZeroShown() {
    const GameStateController* state = GameStateController::instance.get();
    return state && state->gameStateModel.currentRoomNo == 0;
}

void UnitController::Awake() { instance.Register(*this, engine::SharedPolicy::NewestWins); }

void UnitController::Start() {
    if (const GameStateController* state = GameStateController::instance.get()) {
        if (state->gameStateModel.currentRoomNo == 0 && !isTutorialUnit) {
            if (TutorialDone(state->gameStateModel, 2)) UnlockBell();
            if (TutorialDone(state->gameStateModel, 3)) UnlockDoubler();
        }
    }
    const DeepLinkManager* remote = DeepLinkManager::Instance.get();
    // Without a DeepLinkManager the whole block is skipped, just as when its show flag is set.
    if (remote && !remote->show && isTutorialUnit) {
        if (field1) field1->UnlockField(false);
        if (deliveryManager) deliveryManager->AddPicker(deliveryManager->deliveryModel.currentLevel);
        if (foodManager) foodManager->AddFeeder(foodManager->foodModel.currentLevel);
    }
    AssignTutorialVariables();
}

void UnitController::AssignTutorialVariables() {
    TutorialController* popups = TutorialController::Instance.get();
    if (!popups) return;
    popups->foodIndicator = foodIndicator;
    popups->deliveryIndicator = deliveryIndicator;
    popups->bell = bell;
    popups->doubler = doublerr;
}

void UnitController::UnlockBell() {
    if (!IsRoomZeroShown()) return;
    Show(bellLocked, false);
    Show(bellUnlocked, true);
}

void UnitController::UnlockDoubler() {
    if (!IsRoomZeroShown()) return;
    Show(doublerLocked, false);
    Show(doublerUnlocked, true);
}

void UnitController::ShowingTutorial() {
    if (!IsRoomZeroShown()) return;
    Show(managerLocked, true);
    Show(managerUnlocked, false);
    Show(foodLocked, true);
    Show(foodUnlocked, false);
    Show(deliveryLocked, true);
    Show(deliveryUnlocked, false);
    Show(deliveryTruck, false);
    Show(fieldLocked, true);
    Show(feedMachineLocked, true);
    for (const auto* b : {&managerBtn, &foodBtn, &deliveryBtn, &field1UnlockBtn, &vetBtn, &field1Btn, &field2Btn,
                          &field3Btn, &field4Btn, &field5Btn}) {
        Usable(*b, false);
    }
    Show(bellLocked, true);
    Show(bellUnlocked, false);
    Show(doublerLocked, true);
    Show(doublerUnlocked, false);
    // The warehouse sets addStockBtn only when it builds its rows, 0.5 s after its own Start;
    // called at once, WarehouseThings could find no button to disable.
    Invoke("WarehouseThings", 1.5, [this] { WarehouseThings(); });  // game time
}

void UnitController::TutorialCompleted() {
    // Half of the ten buttons that ShowingTutorial disables; the manager, food, delivery and both
    // field 1 buttons are left as they are.
    for (const auto* b : {&vetBtn, &field2Btn, &field3Btn, &field4Btn, &field5Btn}) Usable(*b, true);
}

void UnitController::WarehouseThings() {
    if (WarehouseManager* warehouse = WarehouseManager::Instance.get()) Usable(warehouse->addStockBtn, false);
}

}  // namespace brindlewick
