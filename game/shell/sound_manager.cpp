/*
 * Plays music and effects on fixed channels and keeps their two on/off switches. Start loads the
 * switches, or stores both as on in a first run, and applies them to volumes and buttons. Later
 * each button flips its switch, applies it and stores it. Effects go through PlaySound, which
 * picks a channel from the pool.
 */
#include "game/shell/sound_manager.hpp"

#include <array>

#include "engine/game_object.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services.hpp"
#include "game/core/show.hpp"

namespace brindlewick {
namespace {

void Store(std::string_view key, bool on) {
    if (engine::Preferences* prefs = engine::services().prefs) prefs->SetInt(key, on ? 1 : 0);
}

}  // namespace

void SoundManager::Start() {
    engine::Preferences* prefs = engine::services().prefs;
    // The music key alone decides whether this is a first run. If it exists but the effects key
    // does not, effects default to on; a stored value other than 1 reads as off.
    if (prefs && prefs->HasKey(SOUND_STRING)) {
        sound = prefs->GetInt(SOUND_STRING) == 1;
        sfx = prefs->GetInt(SFX_STRING, 1) == 1;
    } else {
        Store(SOUND_STRING, true);
        Store(SFX_STRING, true);
        sound = true;
        sfx = true;
    }
    // False because both values were just read from the preferences or written to them.
    UpdateSound(false);
    UpdateSfx(false);
}

void SoundManager::PlayMusic(engine::AudioSource* source, const std::string& clip) {
    if (!source || clip.empty()) return;
    source->clip = clip;
    source->Play();
}

void SoundManager::PlayGameplayBgSound() { PlayMusic(gameplayBgSource.get(), gameplayBgSound); }

void SoundManager::PlayMapBgSound() { PlayMusic(mapBgSource.get(), mapBgSound); }

void SoundManager::PlaySound(const std::string& clip) {
    if (clip.empty()) return;
    const std::array<engine::AudioSource*, 3> pool{sfxSource1.get(), sfxSource2.get(), sfxSource3.get()};
    // The whole pool is searched for the clip before a channel is chosen. In a single pass, a clip
    // playing on the third channel would start again on a free first one.
    for (const engine::AudioSource* s : pool) {
        if (s && s->isPlaying() && s->clip == clip) return;
    }
    for (engine::AudioSource* s : pool) {
        if (!s || s->isPlaying()) continue;
        s->clip = clip;
        s->Play();
        return;
    }
}

void SoundManager::SoundBtn() {
    sound = !sound;
    UpdateSound(true);
}

void SoundManager::SfxBtn() {
    sfx = !sfx;
    UpdateSfx(true);
}

void SoundManager::UpdateSound(bool updatePP) {
    if (gameplayBgSource && mapBgSource) {
        gameplayBgSource->SetVolume(sound ? gameplayBgNormalVolume : 0.0F);
        mapBgSource->SetVolume(sound ? mapBgNormalVolume : 0.0F);
    }
    Show(soundOnBtn, sound);
    Show(soundOffBtn, !sound);
    if (updatePP) Store(SOUND_STRING, sound);
}

void SoundManager::UpdateSfx(bool updatePP) {
    if (sfxSource1 && sfxSource2 && sfxSource3) {
        const float v = sfx ? sfxNormalVolume : 0.0F;
        sfxSource1->SetVolume(v);
        sfxSource2->SetVolume(v);
        sfxSource3->SetVolume(v);
    }
    Show(sfxOnBtn, sfx);
    Show(sfxOffBtn, !sfx);
    if (updatePP) Store(SFX_STRING, sfx);
}

}  // namespace brindlewick
