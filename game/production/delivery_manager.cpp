// SCAFFOLD: replaced by the implementation
#include "game/production/delivery_manager.hpp"

namespace brindlewick {

void DeliveryManager::LoadTruck(int /*value*/) {}
int DeliveryManager::GetSpaceLeft() const { return 0; }
void DeliveryManager::IndicationForUpgrade(bool /*visible*/) {}
void DeliveryManager::AddPicker(int /*currentlevel*/) {}
void DeliveryManager::AddWaypointToPickers(engine::GameObject& /*point*/) {}
void DeliveryManager::HirePicker() {}
void DeliveryManager::InitializingUpgradesData() {}
CurrencyUnit DeliveryManager::GetUpgradeAmount() const { return CurrencyUnit::Zero(); }
void DeliveryManager::UpgradeClicked() {}
void DeliveryManager::OnUpgradingButtonClick() {}
void DeliveryManager::CheckIsUpgraded() {}
void DeliveryManager::DetectTime() {}
void DeliveryManager::UpgradeComplete() {}
void DeliveryManager::CallAdForTruck() {}
void DeliveryManager::VideoForTruckCompleted() {}
void DeliveryManager::UnlockDeliveryBtn() {}
std::optional<DeliveryModel> DeliveryManager::LoadDataParams() { return std::nullopt; }
void DeliveryManager::SaveDataParams() {}
std::string DeliveryManager::GetAnimalSprite(const std::string& /*name*/) const { return {}; }

std::optional<TimedUpgrade> DeliveryManager::GetTimedUpgrade() { return std::nullopt; }

void DeliveryManager::Awake() {}
void DeliveryManager::Start() {}
void DeliveryManager::OnApplicationPause(bool /*paused*/) {}
void DeliveryManager::OnApplicationQuit() {}
void DeliveryManager::OnDestroy() {}

}  // namespace brindlewick
