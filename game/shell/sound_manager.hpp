#pragma once
// The game's music and sound effects: two music channels (gameplay and map) and a pool of three
// effect channels, one named operation per sound. Each operation returns at once; a clip left
// empty makes its operation do nothing. The music and effects switches are kept in the
// preferences "SOUND VOLUME" and "SFX VOLUME" (1 on, 0 off) and shown by their on/off buttons.
// The first instance is shared; a later one stays but is not shared.
//
// The effect pool never lets an effect overlap itself and drops an effect when all three
// channels are busy. A switched-off channel is only muted: an effect still holds its channel
// while it plays silently.
#include <string>
#include <string_view>

#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"

namespace brindlewick {

class SoundManager : public engine::Component {
public:
    static inline engine::SharedInstance<SoundManager> Instance;
    static constexpr std::string_view SOUND_STRING = "SOUND VOLUME";
    static constexpr std::string_view SFX_STRING = "SFX VOLUME";

    engine::Ref<engine::AudioSource> gameplayBgSource;
    engine::Ref<engine::AudioSource> mapBgSource;
    engine::Ref<engine::AudioSource> sfxSource1;
    engine::Ref<engine::AudioSource> sfxSource2;
    engine::Ref<engine::AudioSource> sfxSource3;

    std::string gameplayBgSound;
    std::string mapBgSound;
    std::string btnPressSound;
    std::string truckMovingSound;
    std::string earningsAddSound;
    std::string lifterHornSound;
    std::string rewardSound;
    std::string unlockSound;
    std::string upgradeCompleteSound;
    std::string foodMachineSound;
    std::string powerupStartSound;
    std::string powerupStopSound;
    std::string chestOpeningSound;
    std::string popupSound;

    float gameplayBgNormalVolume = 1.0F;
    float mapBgNormalVolume = 1.0F;
    float sfxNormalVolume = 1.0F;

    engine::Ref<engine::GameObject> soundOnBtn;
    engine::Ref<engine::GameObject> soundOffBtn;
    engine::Ref<engine::GameObject> sfxOnBtn;
    engine::Ref<engine::GameObject> sfxOffBtn;

    bool sound = true;
    bool sfx = true;

    void PlayGameplayBgSound();
    void PlayMapBgSound();

    virtual void PlayBtnPressSound() { PlaySound(btnPressSound); }
    virtual void PlayTruckMovingSound() { PlaySound(truckMovingSound); }
    virtual void PlayEarningsSound() { PlaySound(earningsAddSound); }
    virtual void PlayLifterHornSound() { PlaySound(lifterHornSound); }
    virtual void PlayRewardClaimSound() { PlaySound(rewardSound); }
    virtual void PlayUnlockSound() { PlaySound(unlockSound); }
    virtual void PlayUpgradeCompleteSound() { PlaySound(upgradeCompleteSound); }
    virtual void PlayFoodMachineSound() { PlaySound(foodMachineSound); }
    virtual void PlayPowerupStartSound() { PlaySound(powerupStartSound); }
    virtual void PlayPowerupStopSound() { PlaySound(powerupStopSound); }
    virtual void PlayChestOpeningSound() { PlaySound(chestOpeningSound); }
    virtual void PlayPopupSound() { PlaySound(popupSound); }

    void SoundBtn();
    void SfxBtn();
    // Applies the switch to the channels and buttons; with updatePP also stores it.
    void UpdateSound(bool updatePP);
    void UpdateSfx(bool updatePP);

    // The effect pool: nothing for an empty clip, for one already playing, or when all three
    // channels are busy; otherwise the first free channel plays it from the start.
    void PlaySound(const std::string& clip);

protected:
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::OnlyIfNone); }
    void Start() override;

private:
    void PlayMusic(engine::AudioSource* source, const std::string& clip);
};

}  // namespace brindlewick
