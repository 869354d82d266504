#include "game/shell/ui_handler.hpp"

#include "engine/platform/preferences.hpp"
#include "engine/platform/services.hpp"
#include "game/core/currency_manager.hpp"

namespace brindlewick {

void UIHandler::Awake() {
#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
    const engine::Preferences* prefs = engine::services().prefs;
    DeveloperOverride = prefs && prefs->GetInt("Override", 0) != 0;
    engine::log().Message(std::string("DeveloperOverride Is : ") + (DeveloperOverride ? "True" : "False"));
#else
    DeveloperOverride = false;
#endif
    Instance.Register(*this, engine::SharedPolicy::OnlyIfNone);
}

void UIHandler::Start() {
    if (CurrencyManager* wallet = CurrencyManager::Instance.get()) wallet->UpdateCurrencyCash();
}

void UIHandler::UpdateCurrencyOnUI(const std::string& value) {
    if (currentCurrencyText) currentCurrencyText->text = value;
}

void UIHandler::UpdateCashOnUI(int value) {
    if (currentCashText) currentCashText->text = std::to_string(value);
}

}  // namespace brindlewick
