#include "game/shell/ui_handler.hpp"

#include <filesystem>

#include "engine/game_object.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/platform/services.hpp"
#include "engine/world.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/save_data.hpp"

namespace brindlewick {
namespace {

}  // namespace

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
    if (resetToggle) {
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

#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
void UIHandler::Update() {
    const engine::Input* input = engine::services().input;
    if (!input || !input->GetKeyDown(engine::Key::C)) return;
    engine::ScreenCapture* capture = engine::services().capture;
    const engine::DataFolder* data = engine::services().data;
    if (!capture || !data) {
        engine::log().Warning("No screen to capture here.");
        return;
    }
    // Numbered from 0 in every run, so an earlier run's files are overwritten.
    const std::filesystem::path folder = data->Root() / "screenshots";
    const std::filesystem::path file = folder / ("screenshot" + std::to_string(screenshotIndex) + ".png");
    if (const engine::Status made = engine::files::CreateFolders(folder); !made) {
        engine::log().Error("Cannot keep a screenshot: " + made.error());
        return;
    }
    if (const engine::Status saved = capture->Capture(file, kScreenshotScale); !saved) {
        engine::log().Error("Screenshot failed: " + saved.error());
        return;
    }
    engine::log().Message("Screenshot saved: " + file.string());
    ++screenshotIndex;
}
#endif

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
        if (!prefs->Save()) engine::log().Error("The preferences could not be written before quitting.");
    }
    if (engine::AppServices* app = engine::services().app) app->Quit();
}

void UIHandler::OnToggleValueChanged(bool value) {
    if (yesBtn) yesBtn->interactable = value;
}

void UIHandler::ResetToggle() {
    if (resetToggle) resetToggle->SetIsOnWithoutNotify(false);
    OnToggleValueChanged(false);
}

void UIHandler::ResetGameData() {
    // The yes button is the only way here and it is usable only while the toggle is on; a
    // call from anywhere else with the toggle off does nothing.
    if (resetToggle && !resetToggle->isOn()) return;
    LogEvent(AnalyticsEvents::ResetGame);
    SaveData::isReseting = true;
    SaveData::ClearAllData();
    DeveloperOverride = false;
    if (sceneAfterReset.empty() || !world().LoadScene(sceneAfterReset)) {
        engine::log().Error("The game could not start over after the reset.");
        SaveData::EndResetSuppression();
    }
}

#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
void UIHandler::overRideTest() {
    DeveloperOverride = !DeveloperOverride;
    const char* shown = DeveloperOverride ? "True" : "False";
    if (ResetTest) ResetTest->text = std::string("Overide : ") + shown;
    if (engine::Preferences* prefs = engine::services().prefs) prefs->SetInt("Override", DeveloperOverride ? 1 : 0);
    engine::log().Message(std::string("DeveloperOverride Set To : ") + shown);
}
#endif

}  // namespace brindlewick
