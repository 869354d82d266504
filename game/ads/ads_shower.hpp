#pragma once
// The rewarded-video facade that features and popups call: is a video ready (the truck asks),
// and the priority walk that shows one for the pending purpose (the confirmation popup's
// accept button). Registers only if none is registered. Without a gateway it offers nothing.
#include "engine/component.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

class AdsShower : public engine::Component {
public:
    static inline engine::SharedInstance<AdsShower> Instance;

    // Network 2's placement is ready, or network 1's object is loaded; the other networks and
    // the video switch are not asked.
    virtual bool isRewardedVideoAvailable();
    // With videos switched on and a purpose pending, tries the networks in priority order and
    // plays the first video that is ready. An entry naming no network clears the purpose and
    // opens the ads-not-available popup, and the walk goes on. Virtual so tests can stand in.
    virtual void ShowRewardedvideo();
    // Logs "Test_SuccessFul".
    void CallEvent();

protected:
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::OnlyIfNone); }
};

}  // namespace brindlewick
