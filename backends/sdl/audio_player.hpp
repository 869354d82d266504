#pragma once
// Plays the engine's audio sources through SDL2_mixer with sounds the project makes itself
// (synthesised at start). Falls back to SDL's dummy audio driver when no device opens, so a
// machine without sound still plays.
namespace engine {
class World;
}

namespace sdl {

class AudioPlayer {
public:
    AudioPlayer();  // opens the mixer (dummy driver as fallback) and synthesises the clips
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool open() const { return open_; }
    // Once per drawn frame: starts, stops and sets volumes to match every AudioSource.
    void Sync(engine::World& world);

private:
    struct Impl;
    Impl* impl_ = nullptr;
    bool open_ = false;
};

}  // namespace sdl
