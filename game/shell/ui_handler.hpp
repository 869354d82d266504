#pragma once
// The top bar and the settings panel's shell actions: rate-us, quit, the reset of all data
// behind its confirmation toggle and, in developer builds, the override toggle and the C-key
// screenshot. The first instance is shared; a later one stays but is not shared.
//
// DeveloperOverride is read from the preference "Override" when the component is created, and
// only in builds with the developer tools (BW_DEV_TOOLS, game/shell/developer_tools.cpp); a
// release build ignores a stored value and says nothing about it. Persisted components read the flag when they load, so
// those that load before this component is created see false.
//
// Rate-us: every fifth CallRateUs of a run shows the prompt until the player has rated
// ("rateus" = 1). The address is opened only when it is an https:// address; any other, like
// an empty one, hides the rate-us button and the quit button takes its place.
// Quit writes the preferences first; the back end then ends the loop, and every component
// saves as it goes. The reset loads sceneAfterReset, whose building ends the suppression of
// saves; if that scene cannot be loaded, saving is switched on again at once.
#include <string>

#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "engine/ui.hpp"

namespace brindlewick {

class UIHandler : public engine::Component {
public:
    static inline engine::SharedInstance<UIHandler> Instance;
    static inline bool DeveloperOverride = false;
    static constexpr int kRateUsEvery = 5;
    static constexpr int kScreenshotScale = 2;

    engine::Ref<engine::Text> currentCurrencyText;
    engine::Ref<engine::Text> currentCashText;
    engine::Ref<engine::Text> ResetTest;  // optional: shows the developer mode's state

    engine::Ref<engine::GameObject> RateusDialog;
    engine::Ref<engine::GameObject> rateusBtn;
    engine::Ref<engine::GameObject> quitBtn;
    std::string RateUsURL;
    int RateUsCounter = 0;

    engine::Ref<engine::Button> yesBtn;
    engine::Ref<engine::Toggle> resetToggle;
    std::string sceneAfterReset;

    int screenshotIndex = 0;

    void UpdateCurrencyOnUI(const std::string& value);
    void UpdateCashOnUI(int value);

    void CallRateUs();
    void RateUs();
    void ExitGame();
    void OnToggleValueChanged(bool value);
    void ResetToggle();
    void ResetGameData();
    void overRideTest();  // defined only in developer builds

protected:
    void Awake() override;
    void Start() override;
    void Update() override;  // the C key, in developer builds

private:
    // The stored override in developer builds; false in a release build.
    static bool StoredDeveloperOverride();
};

}  // namespace brindlewick
