// SCAFFOLD: replaced by the implementation
#include "game/production/picker_girl_controller.hpp"

namespace brindlewick {

void PickerGirlController::UpgradePicker(int /*current*/) {}
void PickerGirlController::UnlockPicker() {}
void PickerGirlController::SaveDataParams() {}
void PickerGirlController::GetDataParams() {}
void PickerGirlController::SetPipckerRandomPos() {}
bool PickerGirlController::HasSpaceInBasket() const { return false; }
void PickerGirlController::AddAnimal() {}
engine::Routine PickerGirlController::EmptyBasket() { co_return; }
void PickerGirlController::PlayWalkAnim() {}

void PickerGirlController::Awake() {}
void PickerGirlController::Start() {}
void PickerGirlController::Update() {}
void PickerGirlController::OnTriggerEnter2D(engine::GameObject& /*other*/) {}

void PickerGirlController::PickAnimals() {}
void PickerGirlController::UpdateWaypoint(engine::GameObject& /*obj*/) {}
void PickerGirlController::UpdateAnimalsInBoxes() {}

}  // namespace brindlewick
