#include "backends/sdl/audio_player.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#ifdef BW_HAVE_ALSA
#include <alsa/error.h>
#endif

#include "backends/sdl/sound_channels.hpp"
#include "backends/sdl/sound_synth.hpp"
#include "engine/audio.hpp"
#include "engine/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/services.hpp"
#include "engine/world.hpp"

namespace sdl {

namespace {

// ALSA's library reports each step of a failed open on standard error itself (SDL loads the
// same library). Our one warning says what failed, so it stays quiet while the device is
// opened; later failures, while playing, print as before.
class QuietSoundLibrary {
public:
#ifdef BW_HAVE_ALSA
    QuietSoundLibrary() { snd_lib_error_set_handler(Ignore); }
    ~QuietSoundLibrary() { snd_lib_error_set_handler(nullptr); }

private:
    static void Ignore(const char*, int, const char*, int, const char*, ...) {}
#endif
};

bool OpenMixer() {
    [[maybe_unused]] const QuietSoundLibrary quiet{};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // Exactly our format, so the clips can be handed over as they are.
        if (Mix_OpenAudioDevice(sound::kSampleRate, AUDIO_S16SYS, sound::kChannels, 1024, nullptr, 0) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    engine::log().Warning(std::string("sound: no audio device (") + SDL_GetError() + "), playing silently");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(sound::kSampleRate, AUDIO_S16SYS, sound::kChannels, 1024, nullptr, 0) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    engine::log().Error(std::string("sound: the mixer does not open (") + SDL_GetError() + "); no sound");
    return false;
}

}  // namespace

struct AudioPlayer::Impl {
    std::vector<sound::Clip> clips;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    sound::ChannelBook book;
    engine::World* lengthsTold = nullptr;
    int allocated = 0;

    ~Impl() {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);  // the samples stay ours
    }

    void Apply(const sound::Command& c) {
        if (c.channel >= allocated) {
            allocated = Mix_AllocateChannels(std::max(c.channel + 1, allocated * 2));
            if (c.channel >= allocated) return;
        }
        switch (c.kind) {
            case sound::Command::Kind::Play: {
                const auto it = chunks.find(c.clip);
                if (it == chunks.end()) return;
                Mix_Volume(c.channel, c.volume);
                Mix_PlayChannel(c.channel, it->second, c.loop ? -1 : 0);
                break;
            }
            case sound::Command::Kind::Halt: Mix_HaltChannel(c.channel); break;
            case sound::Command::Kind::Volume: Mix_Volume(c.channel, c.volume); break;
        }
    }
};

AudioPlayer::AudioPlayer() {
    if (!OpenMixer()) return;
    open_ = true;
    impl_ = new Impl;
    impl_->allocated = Mix_AllocateChannels(16);
    for (std::string_view name : sound::ClipNames()) {
        auto clip = sound::Synthesize(name);
        if (!clip) continue;
        impl_->clips.push_back(std::move(*clip));
    }
    // Chunks point into the clips' buffers; the vector is complete, so they no longer move.
    for (sound::Clip& c : impl_->clips) {
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                             static_cast<Uint32>(c.samples.size() * sizeof(std::int16_t)));
        if (chunk) impl_->chunks.emplace(std::string(c.name), chunk);
    }
}

AudioPlayer::~AudioPlayer() {
    if (!open_) return;
    delete impl_;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioPlayer::Sync(engine::World& world) {
    if (!open_) return;
    if (impl_->lengthsTold != &world) {
        // The engine's own clock then ends a one-shot when the mixer does.
        for (const sound::Clip& c : impl_->clips) world.SetClipLength(std::string(c.name), c.Seconds());
        impl_->lengthsTold = &world;
    }
    std::vector<sound::SourceState> states;
    for (std::size_t i = 0; i < world.rootCount(); ++i) {
        const engine::GameObject* root = world.GetRoot(i);
        if (!root) continue;
        for (engine::AudioSource* s : root->GetComponentsInChildren<engine::AudioSource>(false)) {
            sound::SourceState st;
            st.id = std::weak_ptr<const void>(s->LifeTokenOf());
            st.clip = s->clip;
            st.loop = s->loop;
            st.volume = s->volume();
            st.played = s->playedSeconds();
            st.audible = s->isPlaying() && s->IsActiveAndEnabled() && impl_->chunks.contains(s->clip);
            states.push_back(st);
        }
    }
    for (const sound::Command& c : impl_->book.Sync(states, world.time().unscaledTime)) impl_->Apply(c);
}

}  // namespace sdl
