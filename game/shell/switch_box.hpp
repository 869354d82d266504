#pragma once
// Two objects of which one shows: toDisable when the component starts (or toEnable at once
// with switchOnStart). Switching to enabled plays the chest-opening sound. No timers.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace brindlewick {

class SwitchBox : public engine::Component {
public:
    engine::Ref<engine::GameObject> toEnable;
    engine::Ref<engine::GameObject> toDisable;
    bool switchOnStart = false;

    void SwitchToEnable();
    void SwitchToDisable();

protected:
    void Start() override;
};

}  // namespace brindlewick
