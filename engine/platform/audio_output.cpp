#include "engine/platform/audio_output.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

void SilentAudio::Sync(World& world) {
    // Only what started since the last frame: walking the scene for playing sources every frame
    // took nine tenths of a headless run.
    for (const Ref<AudioSource>& s : world.TakeStartedAudio()) {
        if (!s || !s->isPlaying()) continue;
        if (!s->loop && !world.ClipLength(s->clip)) world.SetClipLength(s->clip, kOneShotSeconds);
        started_.push_back(s->clip);
    }
}

}  // namespace engine
