// SCAFFOLD: replaced by the implementation
#include "game/production/manager_controller.hpp"

namespace brindlewick {

void ManagerController::CheckAndPutAnimals() {}
void ManagerController::CheckAndPutAfterWait() {}
void ManagerController::FieldUnlocked() {}
CurrencyUnit ManagerController::CalculateEarningPerSecond() const { return CurrencyUnit::Zero(); }
void ManagerController::UpdateEarningPerSecond() {}
void ManagerController::DoubleEarning(bool /*_double*/) {}
void ManagerController::UnlockManager() {}
void ManagerController::VetUnlocked() {}
void ManagerController::TutorialCompleted() {}
void ManagerController::UnlockBtn() {}
int ManagerController::GetManagerLevel() const { return 0; }
int ManagerController::GetManagerMaxLevels() const { return 0; }
int ManagerController::GetUnlockFieldsCount() const { return 0; }
bool ManagerController::CheckAnyFeildHaveAnimal() const { return false; }
float ManagerController::GetAverageGrowTime() const { return 0.0F; }
void ManagerController::ChangeAnim() {}
void ManagerController::UpgradeManagerBtn() {}
void ManagerController::UpgradeLevel() {}
void ManagerController::CheckIsUpgraded() {}
void ManagerController::OnUpgradingButtonClick() {}
void ManagerController::DetectTime() {}
void ManagerController::UpgradeComplete() {}
void ManagerController::UpdateUpgradeCost() {}
void ManagerController::EnableUnlockBtns(int /*n*/) {}
void ManagerController::DisableUnlockBtns() {}
void ManagerController::UnlockFields() {}
void ManagerController::PlayAnim() {}
void ManagerController::GetDataParams() {}
void ManagerController::SaveDataParams() {}

std::optional<TimedUpgrade> ManagerController::GetTimedUpgrade() { return std::nullopt; }

void ManagerController::Awake() { instance.Register(*this, engine::SharedPolicy::OnlyIfNone); }
void ManagerController::Start() {}
void ManagerController::OnDestroy() {}

engine::GameObject* ManagerController::GetContainer(FieldController& /*field*/) { return nullptr; }
engine::GameObject* ManagerController::GetContainerChild(engine::GameObject& /*container*/, FieldController& /*field*/) {
    return nullptr;
}

}  // namespace brindlewick
