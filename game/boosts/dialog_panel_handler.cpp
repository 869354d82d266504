// SCAFFOLD: replaced by the implementation
#include "game/boosts/dialog_panel_handler.hpp"

namespace brindlewick {

void DialogPanelHandler::ShowNoCoinsPopup() {}
void DialogPanelHandler::ShowUpgradingPopup(engine::Ref<engine::Image> /*FillImage*/, int /*currentLevel*/,
                                            UpgradeOf /*upgradeOf*/) {}
void DialogPanelHandler::HideUpgradingPopup() {}
void DialogPanelHandler::OnUpgradingCashClick() {}
void DialogPanelHandler::OnUpgradingAdClick() {}
void DialogPanelHandler::OnUpgradingAdCompleted() {}

void DialogPanelHandler::Awake() { instance.Register(*this, engine::SharedPolicy::OnlyIfNone); }
void DialogPanelHandler::Update() {}

}  // namespace brindlewick
