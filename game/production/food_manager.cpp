// SCAFFOLD: replaced by the implementation
#include "game/production/food_manager.hpp"

namespace brindlewick {

int FoodManager::GetCurrentFood() const { return 0; }
void FoodManager::SubtractFood(float /*amount*/) {}
void FoodManager::EnableIndication(bool /*visible*/) {}
void FoodManager::AddFeeder(int /*currenlevel*/) {}
void FoodManager::AddWaypoints(FeederBoyController& /*feeder*/) {}
void FoodManager::AddWaypointToFeeders(engine::GameObject& /*point*/) {}
void FoodManager::InitializeUpgradesData() {}
CurrencyUnit FoodManager::GetUpgradeAmount() const { return CurrencyUnit::Zero(); }
void FoodManager::UpgradeClicked() {}
void FoodManager::CheckIsUpgraded() {}
void FoodManager::DetectTime() {}
void FoodManager::UpgradeComplete() {}
void FoodManager::OnUpgradingButtonClick() {}
void FoodManager::UnlockFoodBtn() {}
void FoodManager::HireOneCareTaker() {}
void FoodManager::UpdateAchievement() {}
std::optional<FoodModel> FoodManager::LoadDataParams() { return std::nullopt; }
void FoodManager::SaveDataParams() {}

std::optional<TimedUpgrade> FoodManager::GetTimedUpgrade() { return std::nullopt; }

void FoodManager::Awake() {}
void FoodManager::Start() {}
void FoodManager::OnDestroy() {}

}  // namespace brindlewick
