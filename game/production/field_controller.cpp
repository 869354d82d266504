// SCAFFOLD: replaced by the implementation
#include "game/production/field_controller.hpp"

namespace brindlewick {

void FieldController::AddFeed(int /*amount*/) {}
void FieldController::SubtractFeed(int /*amount*/) {}
int FieldController::GetFeedHave() const { return 0; }
void FieldController::AddAnimal(int /*amount*/, AnimalHandler* /*animal*/) {}
void FieldController::RemoveAnimal(int /*amount*/, AnimalHandler* /*animal*/) {}
void FieldController::AddGrownAnimal(int /*amount*/, AnimalHandler* /*animal*/) {}
void FieldController::RemoveGrownAnimal(int /*amount*/) {}
int FieldController::GetNoOfGrowingAnimals() const { return 0; }
int FieldController::GetNoOfGrownAnimals() const { return 0; }
int FieldController::GetNoOfAnimalsToFeed() const { return 0; }
bool FieldController::HasSpace() const { return false; }
int FieldController::GetAllowedAnimalsCount() const { return 0; }
CurrencyUnit FieldController::GetEarningPerSecond(const CurrencyUnit& /*Amount*/) const { return CurrencyUnit::Zero(); }
float FieldController::GetGrowTime(int /*currLevel*/) const { return 0.0F; }
void FieldController::EnableFoodSource(int /*plateIndex*/) {}
void FieldController::AddContainers(engine::GameObject& /*animalContainer*/) {}
void FieldController::AddPlates(int /*platesCount*/) {}
void FieldController::UpdateFood() {}
void FieldController::UnlockField(bool /*callFromManager*/) {}
bool FieldController::CanFieldUnlock() const { return false; }
void FieldController::UpgradeLevel() {}
void FieldController::CalculateDeathRate() {}
void FieldController::LockMachine(bool /*lockk*/) {}
void FieldController::UpdateUpgradeCost() {}
void FieldController::GetDataParams() {}
void FieldController::SaveDataParams() {}

void FieldController::LockedBtn() {}
void FieldController::UnlockFieldBtn() {}
void FieldController::UpgradeFieldBtn() {}
void FieldController::UnlockFreeField() {}
void FieldController::UnlockFieldBtnWithTutorial() {}

void FieldController::Awake() {}
void FieldController::Start() {}
void FieldController::Update() {}
void FieldController::OnApplicationQuit() {}
void FieldController::OnDestroy() {}

engine::Routine FieldController::FillFeed() { co_return; }

}  // namespace brindlewick
