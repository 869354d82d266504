#pragma once
// The rewarded-video facade as the truck asks it whether a video is ready and the confirmation
// popup asks it for the video. Registers only if none is registered. Abstract until the ad
// gateway is built on it.
#include "engine/component.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

class AdsShower : public engine::Component {
public:
    static inline engine::SharedInstance<AdsShower> Instance;

    virtual bool isRewardedVideoAvailable() = 0;
    // Shows a video for the pending purpose, if videos are on and a network has one.
    virtual void ShowRewardedvideo() = 0;

protected:
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::OnlyIfNone); }
};

}  // namespace brindlewick
