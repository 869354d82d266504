#pragma once
// What makes the world's audio sources heard. The window's mixer is one; headless runs and
// tests hear nothing but can see what would have played. The frame loop syncs the installed
// output after every logic frame.
#include <string>
#include <vector>

namespace engine {

class World;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Makes what is heard match every audio source of the world.
    virtual void Sync(World& world) = 0;
};

// Plays nothing. A one-shot clip whose length the world does not know is given kOneShotSeconds,
// so effects end headless as they would in the window and never hold their channel for good.
// Every start it sees (a source that began playing, or began again) is kept by clip name.
class SilentAudio final : public AudioOutput {
public:
    static constexpr double kOneShotSeconds = 1.0;

    void Sync(World& world) override;
    const std::vector<std::string>& Started() const { return started_; }

private:
    std::vector<std::string> started_;
};

}  // namespace engine
