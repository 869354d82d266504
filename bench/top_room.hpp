#pragma once
// The real game on a cat room upgraded to the top (tests/support/top_room.hpp: five fields at
// level 20, five feeders, five pickers), its stock kept full as a player restocking would, in a
// data folder of its own: BW_BENCH_DIR if set, else the working directory (run it where the
// player's data folder lives; tmpfs makes saves cheaper than they are).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "content/game_data.hpp"
#include "content/scenes.hpp"
#include "engine/frame_loop.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "game/core/save/save_data.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "tests/support/top_room.hpp"

namespace bwbench {

class TopRoom {
public:
    // Launches the game and plays `warmUpSeconds`, so every field is full and every worker out.
    explicit TopRoom(double warmUpSeconds = 30.0) {
        const char* dir = std::getenv("BW_BENCH_DIR");
        const std::filesystem::path base = dir && *dir ? std::filesystem::path(dir) : std::filesystem::current_path();
        root_ = base / ("bw-top-room-" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        data_.emplace(root_);
        if (!data_->EnsureExists()) {
            error_ = "cannot create " + root_.string();
            return;
        }
        const engine::Result<content::GameContent> loaded = content::LoadGameContent(BW_SOURCE_DIR "/data");
        if (!loaded) {
            error_ = loaded.error();
            return;
        }
        game_ = *loaded;
        {
            const engine::ScopedServices scope(Services());
            if (!bwtest::StoreTopCatRoom(*game_, [](const auto& r, const std::string& k) {
                    return brindlewick::SaveData::Save(r, k);
                })) {
                error_ = "cannot store the room's records";
                return;
            }
        }
        runner_ = std::make_unique<engine::FrameLoop>(Services(), &clock_);
        content::RegisterScenes(runner_->world(), *game_);
        if (!runner_->LoadScene(content::kGameSceneName)) {
            error_ = "no game scene";
            return;
        }
        Play(static_cast<std::uint64_t>(warmUpSeconds * engine::FrameLoop::kFramesPerSecond));
    }
    ~TopRoom() {
        runner_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TopRoom(const TopRoom&) = delete;
    TopRoom& operator=(const TopRoom&) = delete;

    const std::string& error() const { return error_; }
    engine::FrameLoop& runner() { return *runner_; }

    // Plays `frames` logic frames, restocking the cats once a game second (the stock holds
    // more than a second's placements).
    void Play(std::uint64_t frames) {
        for (std::uint64_t f = 0; f < frames; ++f) {
            if (frame_++ % engine::FrameLoop::kFramesPerSecond == 0) Restock();
            runner_->RunFrames(1);
        }
    }

private:
    engine::Services Services() {
        engine::Services s;
        s.log = &log_;
        s.clock = &clock_;
        s.random = &random_;
        s.data = &*data_;
        s.prefs = &prefs_;
        return s;
    }
    void Restock() {
        if (brindlewick::WarehouseManager* w = brindlewick::WarehouseManager::Instance.get()) {
            if (w->GetAnimalCount("Cat") < 60) w->AddFreeAnimals("Cat", 200);
        }
    }

    std::filesystem::path root_;
    std::optional<engine::DataFolder> data_;
    std::optional<content::GameContent> game_;
    engine::MemoryLog log_;
    engine::FakeClock clock_{engine::DateTime::FromTicks(engine::kFixedStartTicks, engine::DateTimeKind::Utc)};
    engine::SeededRandom random_{7};
    engine::MemoryPreferences prefs_;
    std::unique_ptr<engine::FrameLoop> runner_;
    std::uint64_t frame_ = 0;
    std::string error_;
};

}  // namespace bwbench
