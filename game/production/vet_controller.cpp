// SCAFFOLD: replaced by the implementation
#include "game/production/vet_controller.hpp"

namespace brindlewick {

float VetController::GetDeathRatePercentage() const { return 0.0F; }
void VetController::UpdateDeathRate() {}
void VetController::LockVet() {}
void VetController::UnlockVet() {}
void VetController::LockedBtn() {}
void VetController::UnlockVetBtn() {}
void VetController::UpgradeLevel() {}
void VetController::CheckIsUpgraded() {}
void VetController::DetectTime() {}
void VetController::UpgradeComplete() {}
void VetController::OnUpgradingButtonClick() {}
void VetController::UpdateUpgradeCost() {}
void VetController::PlayAnim() {}
void VetController::GetDataParams() {}
void VetController::SaveDataParams() {}

std::optional<TimedUpgrade> VetController::GetTimedUpgrade() { return std::nullopt; }

void VetController::Start() {}
void VetController::OnApplicationQuit() {}
void VetController::OnDestroy() {}

}  // namespace brindlewick
