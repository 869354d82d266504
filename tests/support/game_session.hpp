#pragma once
// The real game from the checkout's data, in a fresh data folder with a fake clock, seeded
// random numbers and in-memory preferences: where the scene, window and interop tests start.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/frame_loop.hpp"
#include "content/game_data.hpp"
#include "content/scenes.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/preferences.hpp"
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

    // A launch of the game (again) on the same data folder and the same stored preferences.
    engine::FrameLoop& Launch() {
        runner_.reset();
        engine::Services s;
        s.log = &log;
        s.clock = &clock;
        s.random = &random;
        s.data = &data_;
        s.prefs = &prefs;
        runner_ = std::make_unique<engine::FrameLoop>(s, &clock);
        content::RegisterScenes(runner_->world(), RealContent());
        if (!runner_->LoadScene(content::kGameSceneName)) throw std::runtime_error("no game scene");
        return *runner_;
    }

    engine::FrameLoop& runner() { return *runner_; }
    engine::World& world() { return runner_->world(); }
    engine::GameObject* Find(std::string_view path) { return world().Find(path); }
    const std::filesystem::path& root() const { return dir_.path(); }
    const engine::DataFolder& data() const { return data_; }
    bool SaveExists(std::string_view key) const {
        return std::filesystem::exists(data_.Saves() / (std::string(key) + ".txt"));
    }

    engine::MemoryLog log;
    engine::FakeClock clock{engine::DateTime::FromTicks(638'400'000'000'000'000, engine::DateTimeKind::Utc)};
    engine::SeededRandom random{7};
    engine::MemoryPreferences prefs;

private:
    engine::testing_support::TempDir dir_;
    engine::DataFolder data_;
    std::unique_ptr<engine::FrameLoop> runner_;
};

}  // namespace bwtest
