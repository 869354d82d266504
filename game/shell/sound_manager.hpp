#pragma once
// Sound effects as the rest of the game asks for them. The first instance is shared; a later
// one stays but is not shared. Abstract until the sound component is built on it.
#include "engine/component.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

class SoundManager : public engine::Component {
public:
    static inline engine::SharedInstance<SoundManager> Instance;

    virtual void PlayEarningsSound() = 0;
    virtual void PlayUnlockSound() = 0;
    virtual void PlayBtnPressSound() = 0;
    virtual void PlayUpgradeCompleteSound() = 0;
    virtual void PlayFoodMachineSound() = 0;
    virtual void PlayTruckMovingSound() = 0;
    virtual void PlayLifterHornSound() = 0;
    virtual void PlayChestOpeningSound() = 0;
    virtual void PlayPopupSound() = 0;
    virtual void PlayPowerupStartSound() = 0;
    virtual void PlayPowerupStopSound() = 0;
    virtual void PlayRewardClaimSound() {}

protected:
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::OnlyIfNone); }
};

}  // namespace brindlewick
