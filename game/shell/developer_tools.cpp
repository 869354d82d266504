// Everything the developer tools add to the game layer, and the only file of it that reads
// BW_DEV_TOOLS: the override, the C key's screenshots, the U key's chest, the developer panel's
// wallet inputs and the ad network's test devices. Every header reads the same either way, so
// the tests can link this file compiled without the tools to the libraries built with them and
// check a release game.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/game_object.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/platform/services.hpp"
#include "game/ads/ad_networks.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/notations.hpp"
#include "game/rewards/chest_reward_shower.hpp"
#include "game/shell/ui_handler.hpp"

namespace brindlewick {

#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS

bool UIHandler::StoredDeveloperOverride() {
    const engine::Preferences* prefs = engine::services().prefs;
    const bool on = prefs && prefs->GetInt("Override", 0) != 0;
    engine::log().Message(std::string("DeveloperOverride Is : ") + (on ? "True" : "False"));
    return on;
}

void UIHandler::overRideTest() {
    DeveloperOverride = !DeveloperOverride;
    const char* shown = DeveloperOverride ? "True" : "False";
    if (ResetTest) ResetTest->text = std::string("Overide : ") + shown;
    if (engine::Preferences* prefs = engine::services().prefs) prefs->SetInt("Override", DeveloperOverride ? 1 : 0);
    engine::log().Message(std::string("DeveloperOverride Set To : ") + shown);
}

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

void CurrencyManager::DeveloperKeys() {
    const engine::Input* input = engine::services().input;
    if (!input || !input->GetKeyDown(engine::Key::U)) return;
    if (!chest1.build || !chestParent) return;
    engine::GameObject* chest = Instantiate(chest1, chestParent.get());
    if (!chest) return;
    if (auto* shower = chest->GetComponent<ChestRewardShower>()) {
        StartCoroutine(shower->ShowRewards({{ChestRewards::Cash, 3.0f},
                                            {ChestRewards::Coins, 4.0f},
                                            {ChestRewards::Dog, 10.0f},
                                            {ChestRewards::Cow, 123.0f}}));
    }
}

namespace {

std::string_view InputText(const engine::Ref<engine::InputField>& field) {
    if (!field) return "0";
    // An empty input counts as 0 and is shown as such.
    if (field->text.empty()) field->text = "0";
    return field->text;
}

template <class N>
bool ParseWhole(std::string_view s, N& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

void CurrencyManager::AddTest() {
    const std::string_view valueText = InputText(value);
    const std::string_view notationText = InputText(notation);
    const std::string_view cashText = InputText(cash);

    float coins = 0.0f;
    const auto [end, ec] = std::from_chars(valueText.data(), valueText.data() + valueText.size(), coins);
    if (ec != std::errc() || end != valueText.data() + valueText.size() || !std::isfinite(coins)) {
        engine::log().Warning("AddTest: the coin value is not a finite number");
        return;
    }
    int notationValue = 0;
    if (!ParseWhole(notationText, notationValue) || notationValue < 0 || notationValue >= kNotationCount) {
        engine::log().Warning("AddTest: the notation must be a whole number from 0 to 34");
        return;
    }
    int cashValue = 0;
    if (!ParseWhole(cashText, cashValue)) {
        engine::log().Warning("AddTest: the cash must be a whole number within the int range");
        return;
    }
    AddCurrency(CurrencyUnit(coins, static_cast<Notations>(notationValue)));
    AddCash(cashValue);
}

void AdsManager::AddTestDevices(ads::AdRequest& request) const {
    request.testDevices = {std::string(kEmulatorTestDevice)};
    if (!testDeviceID.empty()) request.testDevices.push_back(testDeviceID);
}

#else

// A release build has no override, no keys and no test devices; overRideTest and AddTest are
// not defined at all, so nothing can reach them.
bool UIHandler::StoredDeveloperOverride() { return false; }
void UIHandler::Update() {}
void CurrencyManager::DeveloperKeys() {}
void AdsManager::AddTestDevices(ads::AdRequest&) const {}

#endif

}  // namespace brindlewick
