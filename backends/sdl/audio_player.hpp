#pragma once
// Plays the engine's audio sources through SDL2_mixer with sounds the project makes itself
// (synthesised on a thread of their own from the start, each playable once made). Falls back to SDL's dummy audio driver when no device opens, so a
// machine without sound still plays.
#include "engine/platform/audio_output.hpp"

namespace sdl {

class AudioPlayer final : public engine::AudioOutput {
public:
    AudioPlayer();  // opens the mixer (dummy driver as fallback) and starts making the clips
    ~AudioPlayer() override;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Whether sound plays (on the device or the dummy driver); waits until that is known.
    bool open() const;
    // Until every clip is made (the next Sync takes them all).
    void WaitForClips();
    // Starts, stops and sets volumes to match every AudioSource.
    void Sync(engine::World& world) override;

private:
    struct Impl;
    Impl* impl_ = nullptr;
};

}  // namespace sdl
