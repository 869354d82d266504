#pragma once
// The shared popups as the rest of the game opens them. Registers only if none is registered.
// Abstract until the popups are built on it.
#include "engine/component.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

class DialogPanelHandler : public engine::Component {
public:
    static inline engine::SharedInstance<DialogPanelHandler> instance;

    // The not-enough-coins popup.
    virtual void ShowNoCoinsPopup() = 0;

protected:
    void Awake() override { instance.Register(*this, engine::SharedPolicy::OnlyIfNone); }
};

}  // namespace brindlewick
