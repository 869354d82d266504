#pragma once
// The real game from the checkout's data, in a fresh data folder with a fake clock, seeded
// random numbers, in-memory preferences and analytics, a recording app (quit and links), a
// silent audio output, and a scripted web loader that reads the
// checkout's data folder for file: answers: where the scene, window and interop tests start.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/frame_loop.hpp"
#include "engine/ui.hpp"
#include "content/game_data.hpp"
#include "content/scenes.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/audio_output.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services.hpp"
#include "engine/platform/web_loader.hpp"
#include "game/core/save/save_data.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace bwtest {

inline const content::GameContent& RealContent() {
    static const engine::Result<content::GameContent> kLoaded = content::LoadGameContent(BW_SOURCE_DIR "/data");
    if (!kLoaded) throw std::runtime_error(kLoaded.error());
    return *kLoaded;
}

class GameSession {
public:
    GameSession() : data_(dir_.path()) { (void)data_.EnsureExists(); }
    ~GameSession() { runner_.reset(); }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // A launch of the game (again) on the same data folder and the same stored preferences,
    // straight into `scene` (the game scene, as a later start reaches it).
    engine::FrameLoop& Launch(std::string_view scene = content::kGameSceneName) {
        runner_.reset();
        runner_ = std::make_unique<engine::FrameLoop>(Services(), &clock);
        content::RegisterScenes(runner_->world(), RealContent());
        if (!runner_->LoadScene(scene)) throw std::runtime_error("no scene " + std::string(scene));
        return *runner_;
    }

    // Ends the run: the world goes, with its removal hooks.
    void End() { runner_.reset(); }
    // Runs fn with the session's services installed and no game running, as the start-up does
    // before the first scene.
    template <class Fn>
    void WithServices(Fn fn) {
        const engine::ScopedServices scope(Services());
        fn();
    }

    // Writes a record as an earlier run would have left it, before the game is launched.
    template <class Record>
    bool Store(const Record& record, std::string_view key) {
        const engine::ScopedServices scope(Services());
        return brindlewick::SaveData::Save(record, key);
    }

    engine::FrameLoop& runner() { return *runner_; }
    engine::World& world() { return runner_->world(); }
    engine::GameObject* Find(std::string_view path) { return world().Find(path); }
    bool Shown(std::string_view path) {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // A tap as the player makes it: only on a shown, usable button.
    bool Tap(std::string_view path) {
        engine::GameObject* o = Find(path);
        engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->Click();
    }
    const std::filesystem::path& root() const { return dir_.path(); }
    const engine::DataFolder& data() const { return data_; }
    bool SaveExists(std::string_view key) const {
        return std::filesystem::exists(data_.Saves() / (std::string(key) + ".txt"));
    }

    engine::MemoryLog log;
    engine::FakeClock clock{engine::DateTime::FromTicks(638'400'000'000'000'000, engine::DateTimeKind::Utc)};
    engine::SeededRandom random{7};
    engine::MemoryPreferences prefs;
    engine::FakeWebLoader web{BW_SOURCE_DIR "/data"};
    engine::MemoryAnalytics analytics;
    engine::RecordingApp app;
    engine::SilentAudio audio;

private:
    engine::Services Services() {
        engine::Services s;
        s.log = &log;
        s.clock = &clock;
        s.random = &random;
        s.data = &data_;
        s.prefs = &prefs;
        s.web = &web;
        s.analytics = &analytics;
        s.app = &app;
        s.audio = &audio;
        return s;
    }

    engine::testing_support::TempDir dir_;
    engine::DataFolder data_;
    std::unique_ptr<engine::FrameLoop> runner_;
};

}  // namespace bwtest
