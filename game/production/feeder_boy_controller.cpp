// SCAFFOLD: replaced by the implementation
#include "game/production/feeder_boy_controller.hpp"

namespace brindlewick {

void FeederBoyController::UpgradeFeeder(int /*current*/) {}
void FeederBoyController::UnlockFeeder() {}
void FeederBoyController::SaveDataParams() {}
int FeederBoyController::GetBasketSize() const { return 0; }
bool FeederBoyController::IsThereFeedInBasket() const { return false; }
void FeederBoyController::SetFeederRandomPos() {}
void FeederBoyController::UpdateWaypoint(engine::GameObject& /*obj*/) {}
void FeederBoyController::AddFeedToField(engine::GameObject& /*F*/) {}
void FeederBoyController::PlayWalkAnim() {}
engine::Routine FeederBoyController::RefillBasket() { co_return; }
engine::Routine FeederBoyController::EndFeeding() { co_return; }
engine::Routine FeederBoyController::PauseUpdatingPoint() { co_return; }
engine::Routine FeederBoyController::StartDetectingCollision() { co_return; }
engine::Routine FeederBoyController::UpdatePose(bool /*isBack*/, float /*time*/) { co_return; }
engine::Routine FeederBoyController::PlayFeedMachineAnim(engine::Ref<engine::GameObject> /*machine*/) { co_return; }

void FeederBoyController::Awake() {}
void FeederBoyController::Start() {}
void FeederBoyController::Update() {}
void FeederBoyController::OnTriggerEnter2D(engine::GameObject& /*other*/) {}

}  // namespace brindlewick
