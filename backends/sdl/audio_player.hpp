#pragma once
// Plays the engine's audio sources through SDL2_mixer with sounds the project makes itself
// (synthesised at start). Falls back to SDL's dummy audio driver when no device opens, so a
// machine without sound still plays.
#include "engine/platform/audio_output.hpp"

namespace sdl {

class AudioPlayer final : public engine::AudioOutput {
public:
    AudioPlayer();  // opens the mixer (dummy driver as fallback) and synthesises the clips
    ~AudioPlayer() override;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool open() const { return open_; }
    // Starts, stops and sets volumes to match every AudioSource.
    void Sync(engine::World& world) override;

private:
    struct Impl;
    Impl* impl_ = nullptr;
    bool open_ = false;
};

}  // namespace sdl
