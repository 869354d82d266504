#include "engine/platform/audio_output.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

void SilentAudio::Sync(World& world) {
    std::vector<Seen> now;
    for (std::size_t i = 0; i < world.rootCount(); ++i) {
        const GameObject* root = world.GetRoot(i);
        if (!root) continue;
        for (AudioSource* s : root->GetComponentsInChildren<AudioSource>(true)) {
            if (!s->isPlaying()) continue;
            if (!s->loop && !world.ClipLength(s->clip)) world.SetClipLength(s->clip, kOneShotSeconds);
            const auto before = std::ranges::find(playing_, static_cast<const void*>(s), &Seen::source);
            // The same source with another clip, or played for less time than last seen, began again.
            const bool again = before != playing_.end() &&
                               (before->clip != s->clip || s->playedSeconds() < before->played);
            if (before == playing_.end() || again) started_.push_back(s->clip);
            now.push_back({s, s->clip, s->playedSeconds()});
        }
    }
    playing_ = std::move(now);
}

}  // namespace engine
