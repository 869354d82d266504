/*
 * Runs one hint at a time. StartTutorial decides whether a request may run, puts the arrow under
 * its anchor and starts the ShowTutorial routine, which unlocks or shows the feature, opens the
 * popup and brings in the arrow last. The button press ends in CompleteCall, which records the
 * hint, sends the arrow home and may start the next one. isTutorialRunning guards that whole span,
 * and calledIndex tells CompleteCall which hint it is closing.
 */
#include "game/onboarding/tutorial_controller.hpp"

#include <cstddef>
#include <string>

#include "engine/platform/log.hpp"
#include "engine/platform/services.hpp"
#include "game/ads/deep_link_manager.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/show.hpp"
#include "game/onboarding/text_animation.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/map_size_setter.hpp"
#include "game/state/unit_controller.hpp"

namespace brindlewick {

namespace {

// These values are also positions in TutorialsDone, TextDetails, arrowPos and arrowRot, and
// callers pass them as plain numbers (DeliveryManager asks for 2). TutorialsDone is saved, so
// renumbering would credit old saves to other hints.
enum Hint { kFood = 0, kMap = 1, kBell = 2, kDoubler = 3, kWarehouse = 4, kTruck = 5 };

void DisableOnTutorial(bool hideMap, bool hideWarehouse) {
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->DisableOnTutorial(hideMap, hideWarehouse);
}

}  // namespace

// Without a game state, or with a list too short for the index, the hint counts as not done.
bool TutorialController::Done(int index) const {
    const GameStateController* state = GameStateController::instance.get();
    if (!state) return false;
    const auto& done = state->gameStateModel.TutorialsDone;
    return done && static_cast<std::size_t>(index) < done->size() && (*done)[static_cast<std::size_t>(index)];
}

void TutorialController::StartTutorial(int index) {
    if (index < 0 || index >= kHintCount) {
        engine::log().Warning("StartTutorial: there is no hint " + std::to_string(index));
        return;
    }
    const DeepLinkManager* remote = DeepLinkManager::Instance.get();
    if (SkipTutorial || isTutorialRunning || Done(index) || !remote || !remote->show) return;
    // Set before the routine starts, so a request made meanwhile is dropped.
    isTutorialRunning = true;
    // The map hint has no anchor and uses no arrow.
    if (index != kMap) SetParent(index);
    if (!StartCoroutine(ShowTutorial(index))) isTutorialRunning = false;  // refused: never block the others
}

engine::Routine TutorialController::ShowTutorial(int index) {
    switch (index) {
        case kMap:
            if (mapFitter) mapFitter->SetCurrentUnitAreaPos();
            Show(map, true);
            break;
        case kBell:
            if (UnitController* unit = UnitController::instance.get()) unit->UnlockBell();
            break;
        case kDoubler:
            if (UnitController* unit = UnitController::instance.get()) unit->UnlockDoubler();
            break;
        default:
            break;
    }
    co_await engine::WaitForSeconds(kPrepareSeconds);

    // Only the map hint passes false for the map and only the warehouse hint passes false for the
    // warehouse: food gives (true, true), the map (false, true).
    DisableOnTutorial(index != kMap, index != kWarehouse);
    if ((index == kFood || index == kBell || index == kDoubler || index == kTruck) && unitScrollbar) {
        unitScrollbar->SetVerticalNormalizedPosition(unitScrollValue);
    }
    Show(Popup, true);
    if (TextAnimation) {
        const std::string text = static_cast<std::size_t>(index) < TextDetails.size() ? TextDetails[static_cast<std::size_t>(index)]
                                                                                     : std::string();
        TextAnimation->ShowTextAnimation(text, NextButton ? &NextButton->gameObject() : nullptr);
    }
    // Set in the same step that opens the popup, with no wait between, because a press of the
    // button makes CompleteCall act on this index.
    calledIndex = index;
    co_await engine::WaitForSeconds(kArrowDelay);

    if (index != kMap) ShowArrow(index);
}

engine::Ref<engine::GameObject> TutorialController::Anchor(int index) const {
    switch (index) {
        case kFood: return foodIndicator;
        case kBell: return bell;
        case kDoubler: return doubler;
        case kWarehouse: return WarehouseIndicator;
        case kTruck: return deliveryIndicator;
        default: return {};
    }
}

void TutorialController::SetParent(int index) {
    const engine::Ref<engine::GameObject> anchor = Anchor(index);
    // A missing anchor leaves the arrow where it was.
    if (!arrow || !anchor) return;
    // Remembered only while empty; taken anew for each hint, it could become a room's anchor.
    if (!arrowHome_) arrowHome_ = arrow->parent();
    // An anchor hidden at the moment (an indicator badge that is off) lends its place: the arrow
    // goes beside it under its parent, where it can be seen.
    arrowOffset_ = {};
    engine::GameObject* parent = anchor.get();
    if (!anchor->activeSelf() && anchor->parent()) {
        arrowOffset_ = anchor->localPosition();
        parent = anchor->parent();
    }
    arrow->SetParent(parent, false);
}

void TutorialController::ShowArrow(int index) {
    if (!arrow) return;
    const auto i = static_cast<std::size_t>(index);
    // For a hidden anchor at (10, 20) and an arrowPos of (0, 50), the arrow stands at (10, 70)
    // under the anchor's parent; for a visible one the offset is zero and it stands at (0, 50)
    // under the anchor itself.
    if (i < arrowPos.size()) arrow->SetLocalPosition(arrowPos[i] + arrowOffset_);
    if (i < arrowRot.size()) arrow->SetLocalEulerZ(arrowRot[i].z);
    arrow->SetActive(true);
}

void TutorialController::CompleteCall() {
    if (!isTutorialRunning) return;  // a second press of the same popup
    if (GameStateController* state = GameStateController::instance.get()) {
        auto& done = state->gameStateModel.TutorialsDone;
        if (done && static_cast<std::size_t>(calledIndex) < done->size()) {
            (*done)[static_cast<std::size_t>(calledIndex)] = true;
            state->SaveDataParams();
        }
    }
    // Cleared before the follow-up below, since StartTutorial refuses while it is set.
    isTutorialRunning = false;
    Show(Popup, false);
    // The arrow goes home first: left under a room's anchor it would go with the room.
    if (arrow && arrowHome_) arrow->SetParent(arrowHome_.get(), false);
    if (calledIndex == kDoubler) {
        DisableOnTutorial(true, true);
        StartTutorial(kMap);
    } else if (calledIndex == kBell) {
        DisableOnTutorial(true, true);
        StartTutorial(kDoubler);
    }
    // Safe after a follow-up has started: that hint shows its own arrow only after both its waits,
    // 1.5 s in, and its text reveals the button again.
    Show(arrow, false);
    if (NextButton) NextButton->gameObject().SetActive(false);
}

void TutorialController::Awake() { Instance.Register(*this, engine::SharedPolicy::OnlyIfNone); }

}  // namespace brindlewick
