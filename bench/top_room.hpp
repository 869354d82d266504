#pragma once
// The real game on a cat room upgraded to the top (tests/support/top_room.hpp: five fields at
// level 20, five feeders, five pickers), its stock kept full as a player restocking would, in a
// data folder of its own: BW_BENCH_DIR if set, else the working directory (run it where the
// player's data folder lives; tmpfs makes saves cheaper than they are). With `openRooms` above
// one it is a game that far on: those rooms bought, their kinds in stock, the tutorial behind it,
// the cat room shown while the others draw from the warehouse.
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
#include "game/core/constants_god.hpp"
#include "game/core/save/records.hpp"
#include "game/core/save/save_data.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "tests/support/top_room.hpp"

namespace bwbench {

class TopRoom {
public:
    // Launches the game and plays `warmUpSeconds`, so every field is full and every worker out.
    explicit TopRoom(double warmUpSeconds = 30.0, int openRooms = 1) : openRooms_(openRooms) {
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
            if (openRooms_ > 1 && !StoreOpenRooms()) {
                error_ = "cannot store the open rooms";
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
        // The figures are of this game only: the cat room shown, as many rooms open as asked.
        const brindlewick::UnitController* unit = brindlewick::UnitController::instance.get();
        const brindlewick::GameStateController* state = brindlewick::GameStateController::instance.get();
        if (!unit || unit->isTutorialUnit || !state || state->gameStateModel.currentRoomNo != 0 ||
            state->gameStateModel.UnlockedRooms != openRooms_) {
            error_ = "the game did not start in the cat room with " + std::to_string(openRooms_) + " rooms open";
        }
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
        brindlewick::WarehouseManager* w = brindlewick::WarehouseManager::Instance.get();
        if (!w) return;
        if (w->GetAnimalCount("Cat") < 60) w->AddFreeAnimals("Cat", 200);
        // The other rooms draw one animal per grow time: a top-up now and then keeps them drawing.
        for (int i = 1; i < openRooms_ && static_cast<std::size_t>(i) < game_->animals.size(); ++i) {
            const std::string& kind = game_->animals[static_cast<std::size_t>(i)].animalName;
            if (w->GetAnimalCount(kind) < 5) w->AddFreeAnimals(kind, 50);
        }
    }
    // The game state with the first `openRooms_` rooms bought and the tutorial done, and the
    // warehouse holding their kinds unlocked and full.
    bool StoreOpenRooms() {
        namespace bw = brindlewick;
        bw::GameStateModel state;
        state.currentRoomNo = 0;
        state.UnlockedRooms = openRooms_;
        state.isTutorialCompleted = true;
        state.TutorialsDone = bw::Obj<std::vector<bool>>::Make(7, true);
        state.RoomStates = bw::Obj<bw::NetList<bw::Obj<bw::RoomState>>>::Make();
        bw::WarehouseModel stock;
        stock.animalStock = bw::Obj<bw::NetList<bw::Obj<bw::WarehouseAnimalsModel>>>::Make();
        for (std::size_t i = 0; i < game_->rooms.size() && i < game_->animals.size(); ++i) {
            const bool open = static_cast<int>(i) < openRooms_;
            auto room = bw::Obj<bw::RoomState>::Make();
            room->isRoomUnlocked = open;
            room->RoomPrice = bw::Obj<bw::CurrencyUnit>::Make(content::ToCoins(game_->rooms[i].RoomPrice));
            state.RoomStates->Add(room);
            const content::AnimalKind& k = game_->animals[i];
            auto kind = bw::Obj<bw::WarehouseAnimalsModel>::Make();
            kind->animalName = bw::NetString(k.animalName);
            kind->initCapacity = k.initCapacity;
            kind->count = open ? k.initCapacity : k.count;
            kind->isLocked = !open;
            kind->category = static_cast<bw::AnimalCategory>(static_cast<int>(k.category));
            stock.animalStock->Add(kind);
        }
        state.CloseDateTime = clock_.NowLocal();
        prefs_.SetInt(bw::ConstantsGod::MAIN_TUTORAIL_SHOWN, 1);
        return bw::SaveData::Save(state, "GameState") && bw::SaveData::Save(stock, "Warehouse");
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
    int openRooms_ = 1;
    std::string error_;
};

}  // namespace bwbench
