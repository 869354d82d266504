/*
 * Connects the top bar and settings controls to the wallet labels, preferences, application
 * services and saved data. Awake loads the developer flag and shares the instance; Start hooks the
 * reset toggle to the yes button and arranges the rate-us and quit buttons. The remaining methods
 * respond to calls from outside, and ResetGameData checks the toggle again before clearing
 * anything.
 */
#include "game/shell/ui_handler.hpp"

#include "engine/game_object.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services.hpp"
#include "engine/world.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/save_data.hpp"

namespace brindlewick {

void UIHandler::Awake() {
    DeveloperOverride = StoredDeveloperOverride();
    Instance.Register(*this, engine::SharedPolicy::OnlyIfNone);
}

void UIHandler::Start() {
    if (CurrencyManager* wallet = CurrencyManager::Instance.get()) wallet->UpdateCurrencyCash();
    if (resetToggle) {
        // The listener holds a Ref, not a bare pointer, so a toggle that outlives this component
        // calls nothing.
        engine::Ref<UIHandler> self = this;
        resetToggle->onValueChanged.AddListener([self](bool value) {
            if (self) self->OnToggleValueChanged(value);
        });
    }
    if (!engine::IsOpenableUrl(RateUsURL) && rateusBtn) {
        rateusBtn->SetActive(false);
        if (quitBtn) quitBtn->SetLocalPosition(rateusBtn->localPosition());
    }
}

void UIHandler::UpdateCurrencyOnUI(const std::string& value) {
    if (currentCurrencyText) currentCurrencyText->text = value;
}

void UIHandler::UpdateCashOnUI(int value) {
    if (currentCashText) currentCashText->text = std::to_string(value);
}

void UIHandler::CallRateUs() {
    const engine::Preferences* prefs = engine::services().prefs;
    if (prefs && prefs->GetInt("rateus", 0) != 0) return;
    // Without an address to open the prompt would lead nowhere.
    if (!engine::IsOpenableUrl(RateUsURL)) return;
    // Calls one to four raise the counter and return; the fifth reaches 5, sets it back to 0 and
    // shows the dialog. Calls turned away by the checks above are not counted.
    if (++RateUsCounter < kRateUsEvery) return;
    RateUsCounter = 0;
    if (RateusDialog) RateusDialog->SetActive(true);
}

void UIHandler::RateUs() {
    LogEvent(AnalyticsEvents::RateUs);
    if (engine::Preferences* prefs = engine::services().prefs) prefs->SetInt("rateus", 1);
    if (engine::AppServices* app = engine::services().app) app->OpenUrl(RateUsURL);
    if (RateusDialog) RateusDialog->SetActive(false);
}

void UIHandler::ExitGame() {
    LogEvent(AnalyticsEvents::QuitGame);
    if (engine::Preferences* prefs = engine::services().prefs) {
        // A failed write is only logged; the game still quits.
        if (!prefs->Save()) engine::log().Error("The preferences could not be written before quitting.");
    }
    if (engine::AppServices* app = engine::services().app) app->Quit();
}

void UIHandler::OnToggleValueChanged(bool value) {
    if (yesBtn) yesBtn->interactable = value;
}

void UIHandler::ResetToggle() {
    // The toggle is cleared without telling its listener, so the yes button is disabled by the
    // direct call that follows.
    if (resetToggle) resetToggle->SetIsOnWithoutNotify(false);
    OnToggleValueChanged(false);
}

void UIHandler::ResetGameData() {
    // The yes button is the only way here and it is usable only while the toggle is on; a
    // call from anywhere else with the toggle off does nothing.
    if (resetToggle && !resetToggle->isOn()) return;
    LogEvent(AnalyticsEvents::ResetGame);
    // Set before the data is cleared, so that components saving while the old scene goes away do
    // not write their old state back.
    SaveData::isReseting = true;
    SaveData::ClearAllData();
    // The flag is static and outlives the scene change, so it has to be cleared by hand.
    DeveloperOverride = false;
    // An empty scene name skips the load and counts as a failure. Saving must then be switched on
    // again here, as no new scene will do it.
    if (sceneAfterReset.empty() || !world().LoadScene(sceneAfterReset)) {
        engine::log().Error("The game could not start over after the reset.");
        SaveData::EndResetSuppression();
    }
}

}  // namespace brindlewick
