/*
 * Counts how long a source has played in unscaled time, so a paused or slowed game does not hold a
 * clip back.
 */
#include "engine/audio.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace engine {

// NaN and both infinities give 0, not the nearest bound.
void AudioSource::SetVolume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.0F, 1.0F) : 0.0F; }

void AudioSource::Play() {
    if (clip.empty()) return;
    playing_ = true;
    played_ = 0.0;
    world().NoteAudioStarted(*this);
}

void AudioSource::Update() {
    if (!playing_) return;
    played_ += time().unscaledDeltaTime;
    if (loop) return;
    if (const auto len = world().ClipLength(clip); len && played_ >= *len) playing_ = false;
}

}  // namespace engine
