#pragma once
// The top bar and the settings panel's shell actions. The first instance is shared; a later
// one stays but is not shared.
//
// DeveloperOverride is read from the preference "Override" when the component is created, and
// only in builds with the developer tools (BW_DEV_TOOLS); a release build ignores a stored
// value and says nothing about it. Persisted components read the flag when they load, so
// those that load before this component is created see false.
#include <string>

#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "engine/ui.hpp"

namespace brindlewick {

class UIHandler : public engine::Component {
public:
    static inline engine::SharedInstance<UIHandler> Instance;
    static inline bool DeveloperOverride = false;

    engine::Ref<engine::Text> currentCurrencyText;
    engine::Ref<engine::Text> currentCashText;

    void UpdateCurrencyOnUI(const std::string& value);
    void UpdateCashOnUI(int value);

    // Still to come here: rate-us, quit, reset of all data, the override toggle and the
    // screenshot key.

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace brindlewick
