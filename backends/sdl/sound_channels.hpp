#pragma once
// Which mixer channel plays which audio source. Each Sync is given the sources seen this
// frame and answers with the mixer commands that make the mixer match them: a source that
// becomes audible gets the lowest free channel and its clip starts; one that stops, falls
// silent, goes away or is restarted halts (and restarts) its channel; volume changes follow.
// Pure bookkeeping with no mixer, so it is tested on its own.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sdl::sound {

struct SourceState {
    std::weak_ptr<const void> id;  // the source's life token: the same source across frames
    std::string_view clip;
    bool loop = false;
    float volume = 1;        // 0..1
    bool audible = false;    // playing, shown, enabled, and its clip is one we have
    double played = 0;       // seconds the engine says it has played
};

struct Command {
    enum class Kind { Play, Halt, Volume } kind;
    int channel = 0;
    std::string clip;  // Play
    bool loop = false; // Play
    int volume = 0;    // Play and Volume, 0..128
};

class ChannelBook {
public:
    // `now`: the world's real seconds (Time::unscaledTime) at this sync.
    std::vector<Command> Sync(const std::vector<SourceState>& sources, double now);
    int channelsInUse() const { return static_cast<int>(slots_.size()); }
    int HighestChannel() const;  // -1 when none

private:
    struct Slot {
        std::weak_ptr<const void> id;
        const void* key = nullptr;
        int channel = 0;
        std::string clip;
        int volume = 0;
        double played = 0;
        double at = 0;
        bool seen = false;
    };
    int FreeChannel() const;
    std::vector<Slot> slots_;
    double lastNow_ = 0;
};

int MixerVolume(float volume);

}  // namespace sdl::sound
