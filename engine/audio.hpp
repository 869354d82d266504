#pragma once
// A sound channel. Headless, "playing" is a state: Play starts it, Stop ends it, and a clip
// whose length is known (World::SetClipLength) ends by itself once that much real time has
// passed, unless it loops. Audio runs on real time, not game time.
#include <string>

#include "engine/component.hpp"

namespace engine {

class AudioSource final : public Component {
public:
    std::string clip;  // empty: no clip, Play does nothing
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to [0, 1]

    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    double playedSeconds() const { return played_; }

protected:
    void Update() override;

private:
    float volume_ = 1.0F;
    bool playing_ = false;
    double played_ = 0.0;
};

}  // namespace engine
