/*
 * Compares this frame's audio sources with the channels in use and returns the mixer commands that
 * close the gap. Sync marks the slots still heard, halts the rest, then starts, restarts or
 * adjusts the live sources. The slots carry over between calls, so the caller has to carry out the
 * commands in order.
 */
#include "backends/sdl/sound_channels.hpp"

#include <algorithm>
#include <cmath>

namespace sdl::sound {

namespace {
// Played time only ever grows by the frames' real time, so less than that means the source
// was started again in between.
constexpr double kSlack = 1e-4;
}  // namespace

// Full volume is 128, so 0.5 gives 64. NaN and infinity give silence, as rounding them to an
// integer has no defined result.
int MixerVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 128.0f));
}

int ChannelBook::HighestChannel() const {
    int h = -1;
    for (const Slot& s : slots_) h = std::max(h, s.channel);
    return h;
}

// Channels 0 and 2 in use give 1. The search ends because the slots are finite.
int ChannelBook::FreeChannel() const {
    for (int c = 0;; ++c) {
        const bool used = std::any_of(slots_.begin(), slots_.end(), [c](const Slot& s) { return s.channel == c; });
        if (!used) return c;
    }
}

std::vector<Command> ChannelBook::Sync(const std::vector<SourceState>& sources, double now) {
    std::vector<Command> out;
    for (Slot& s : slots_) s.seen = false;
    // Stops first, so a channel freed this frame can be reused by a source that starts.
    std::vector<const SourceState*> live;
    for (const SourceState& src : sources) {
        const auto token = src.id.lock();
        if (!token) continue;
        // A new source may be allocated at a dead one's address, so an equal pointer counts only
        // while the slot's own token lives.
        auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.key == token.get() && !s.id.expired(); });
        if (it != slots_.end()) it->seen = src.audible;
        if (src.audible) live.push_back(&src);
    }
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (!it->seen || it->id.expired()) {
            out.push_back({Command::Kind::Halt, it->channel, {}, false, 0});
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
    for (const SourceState* src : live) {
        const auto token = src->id.lock();
        const int volume = MixerVolume(src->volume);
        auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.key == token.get(); });
        if (it == slots_.end()) {
            Slot s;
            s.id = src->id;
            s.key = token.get();
            s.channel = FreeChannel();
            s.clip = std::string(src->clip);
            s.volume = volume;
            s.played = src->played;
            s.at = now;
            s.seen = true;
            out.push_back({Command::Kind::Play, s.channel, s.clip, src->loop, volume});
            slots_.push_back(std::move(s));
            continue;
        }
        const double elapsed = std::max(0.0, now - it->at);
        // Played 2.0 s at time 10.0 should read about 2.5 at 10.5; a reading of 0.1 means a
        // restart. A Play on the same channel then replaces the old sound.
        const bool restarted = src->clip != it->clip || src->played + kSlack < it->played + elapsed;
        if (restarted) {
            it->clip = std::string(src->clip);
            out.push_back({Command::Kind::Play, it->channel, it->clip, src->loop, volume});
        } else if (volume != it->volume) {
            out.push_back({Command::Kind::Volume, it->channel, {}, false, volume});
        }
        it->volume = volume;
        it->played = src->played;
        it->at = now;
    }
    lastNow_ = now;
    return out;
}

}  // namespace sdl::sound
