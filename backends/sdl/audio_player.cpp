#include "backends/sdl/audio_player.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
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

// SDL2_mixer and the dozen sound libraries under it (MIDI, Opus, Vorbis, JACK, ...) are loaded
// by the sound thread rather than with the program: loading them took 6 ms of every start.
struct MixerLibrary {
    int (*OpenAudioDevice)(int, Uint16, int, int, const char*, int) = nullptr;
    int (*AllocateChannels)(int) = nullptr;
    Mix_Chunk* (*QuickLoad_RAW)(Uint8*, Uint32) = nullptr;
    void (*FreeChunk)(Mix_Chunk*) = nullptr;
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    int (*Volume)(int, int) = nullptr;
    void (*CloseAudio)() = nullptr;

    // Loaded once and kept: its functions are in use until the program ends.
    static const MixerLibrary* Get() {
        static const MixerLibrary loaded = Load();
        return loaded.CloseAudio ? &loaded : nullptr;
    }

private:
    static MixerLibrary Load() {
        MixerLibrary m;
        void* lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (!lib) return m;
        const auto find = [lib](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name));
            return fn != nullptr;
        };
        const bool all = find(m.OpenAudioDevice, "Mix_OpenAudioDevice") && find(m.AllocateChannels, "Mix_AllocateChannels") &&
                         find(m.QuickLoad_RAW, "Mix_QuickLoad_RAW") && find(m.FreeChunk, "Mix_FreeChunk") &&
                         find(m.PlayChannelTimed, "Mix_PlayChannelTimed") && find(m.HaltChannel, "Mix_HaltChannel") &&
                         find(m.Volume, "Mix_Volume") && find(m.CloseAudio, "Mix_CloseAudio");
        if (!all) m.CloseAudio = nullptr;
        return m;
    }
};

double ClipSeconds(const Mix_Chunk* chunk) {
    return static_cast<double>(chunk->alen) / (sizeof(std::int16_t) * sound::kChannels * sound::kSampleRate);
}

bool OpenDevice() {
    const MixerLibrary* mix = MixerLibrary::Get();
    if (!mix) {
        SDL_SetError("SDL2_mixer cannot be loaded: %s", SDL_GetError());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Exactly our format, so the clips can be handed over as they are.
    if (mix->OpenAudioDevice(sound::kSampleRate, AUDIO_S16SYS, sound::kChannels, 1024, nullptr, 0) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// The real device, which can take a tenth of a second to open or to refuse.
std::string TryTheDevice() {
    [[maybe_unused]] const QuietSoundLibrary quiet{};
    return OpenDevice() ? std::string() : std::string(SDL_GetError());
}

// After the device refused: SDL's dummy driver, on the main thread (it sets the environment).
bool OpenDummy(const std::string& refusal) {
    engine::log().Warning("sound: no audio device (" + refusal + "), playing silently");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (OpenDevice()) return true;
    engine::log().Error(std::string("sound: the mixer does not open (") + SDL_GetError() + "); no sound");
    return false;
}

}  // namespace

struct AudioPlayer::Impl {
    // The device opened and the clips made on a thread of their own, effects first, so the
    // window opens without waiting a quarter of a second for them; each clip is handed over as
    // it is done.
    SDL_Thread* maker = nullptr;  // SDL's own: it frees what SDL keeps per thread when it ends
    std::mutex madeLock;
    std::condition_variable triedSignal;
    bool tried = false;    // the device was tried (under madeLock)
    std::string refusal;   // why it refused (under madeLock)
    enum class Mixer { Unknown, Open, Closed } mixer = Mixer::Unknown;  // main thread only
    std::vector<sound::Clip> made;  // done, not yet taken (under madeLock)
    bool allMade = false;           // under madeLock
    std::vector<std::unique_ptr<sound::Clip>> clips;  // taken: chunks point into their samples
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    sound::ChannelBook book;
    engine::World* lengthsTold = nullptr;
    std::size_t lengthsToldFor = 0;  // of `clips`
    int allocated = 0;

    void Make() {
        std::string refused = TryTheDevice();
        {
            const std::lock_guard lock(madeLock);
            tried = true;
            refusal = std::move(refused);
        }
        triedSignal.notify_all();
        std::vector<std::string_view> names(sound::ClipNames().begin(), sound::ClipNames().end());
        std::ranges::stable_partition(names, [](std::string_view n) { return !n.ends_with("_music"); });
        for (std::string_view name : names) {
            std::optional<sound::Clip> clip = sound::Synthesize(name);
            const std::lock_guard lock(madeLock);
            if (clip) made.push_back(std::move(*clip));
        }
        const std::lock_guard lock(madeLock);
        allMade = true;
    }

    // Whether the mixer is open, once known; `wait` until it is. Main thread only.
    Mixer Settle(bool wait) {
        if (mixer != Mixer::Unknown) return mixer;
        std::string refused;
        {
            std::unique_lock lock(madeLock);
            if (wait) triedSignal.wait(lock, [this] { return tried; });
            if (!tried) return mixer;
            refused = refusal;
        }
        mixer = refused.empty() || OpenDummy(refused) ? Mixer::Open : Mixer::Closed;
        if (mixer == Mixer::Open) allocated = MixerLibrary::Get()->AllocateChannels(16);
        return mixer;
    }

    // Takes the clips made since the last call.
    void Take() {
        std::vector<sound::Clip> ready;
        {
            const std::lock_guard lock(madeLock);
            ready.swap(made);
        }
        for (sound::Clip& c : ready) {
            auto& clip = clips.emplace_back(std::make_unique<sound::Clip>(std::move(c)));
            Mix_Chunk* chunk = MixerLibrary::Get()->QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                                 static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
            if (chunk) chunks.emplace(std::string(clip->name), chunk);
        }
    }

    static int SDLCALL RunMaker(void* self) {
        static_cast<Impl*>(self)->Make();
        return 0;
    }
    void Join() {
        if (maker) SDL_WaitThread(maker, nullptr);
        maker = nullptr;
    }

    ~Impl() {
        Join();
        // A device the thread opened is closed even if no frame ever asked for it.
        if (mixer == Mixer::Unknown && refusal.empty()) mixer = Mixer::Open;
        if (mixer != Mixer::Open) return;
        const MixerLibrary& mix = *MixerLibrary::Get();
        mix.HaltChannel(-1);
        for (auto& [name, chunk] : chunks) mix.FreeChunk(chunk);  // the samples stay ours
        mix.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Apply(const sound::Command& c) {
        const MixerLibrary& mix = *MixerLibrary::Get();
        if (c.channel >= allocated) {
            allocated = mix.AllocateChannels(std::max(c.channel + 1, allocated * 2));
            if (c.channel >= allocated) return;
        }
        switch (c.kind) {
            case sound::Command::Kind::Play: {
                const auto it = chunks.find(c.clip);
                if (it == chunks.end()) return;
                mix.Volume(c.channel, c.volume);
                mix.PlayChannelTimed(c.channel, it->second, c.loop ? -1 : 0, -1);
                break;
            }
            case sound::Command::Kind::Halt: mix.HaltChannel(c.channel); break;
            case sound::Command::Kind::Volume: mix.Volume(c.channel, c.volume); break;
        }
    }
};

AudioPlayer::AudioPlayer() : impl_(new Impl) {
    impl_->maker = SDL_CreateThread(Impl::RunMaker, "sound", impl_);
    if (!impl_->maker) impl_->Make();  // no thread to be had: made now, as before
}

AudioPlayer::~AudioPlayer() { delete impl_; }

bool AudioPlayer::open() const { return impl_->Settle(true) == Impl::Mixer::Open; }

void AudioPlayer::WaitForClips() {
    impl_->Join();
}

void AudioPlayer::Sync(engine::World& world) {
    if (impl_->Settle(false) != Impl::Mixer::Open) return;
    impl_->Take();
    if (impl_->lengthsTold != &world) impl_->lengthsToldFor = 0;
    // The engine's own clock then ends a one-shot when the mixer does.
    for (std::size_t i = impl_->lengthsToldFor; i < impl_->clips.size(); ++i) {
        world.SetClipLength(std::string(impl_->clips[i]->name), impl_->clips[i]->Seconds());
    }
    impl_->lengthsTold = &world;
    impl_->lengthsToldFor = impl_->clips.size();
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
            const auto chunk = impl_->chunks.find(s->clip);
            // A one-shot whose clip came after its time was up is not started late.
            const bool inTime = chunk != impl_->chunks.end() &&
                                (s->loop || st.played < ClipSeconds(chunk->second));
            st.audible = s->isPlaying() && s->IsActiveAndEnabled() && inTime;
            states.push_back(st);
        }
    }
    for (const sound::Command& c : impl_->book.Sync(states, world.time().unscaledTime)) impl_->Apply(c);
}

}  // namespace sdl
