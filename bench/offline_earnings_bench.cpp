// What the offline calculation costs at the game's start with every room open: 25 units in the
// earning dictionary, each drawing the animals its time away used from the warehouse, which
// saves its stock after every draw, as it does for any change. The folder is BW_BENCH_DIR if set,
// else the working directory: run it where the data folder lives.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.hpp"
#include "engine/frame_loop.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "game/core/save/records.hpp"
#include "game/core/save/save_data.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace {

namespace fs = std::filesystem;
using namespace brindlewick;

constexpr int kRooms = 25;
constexpr int kStock = 1000;  // per kind: enough for the whole time away
const char* const kKinds[kRooms] = {"Cat", "Dog", "Rabbit", "Kiwi", "Tortoise", "Fish", "Lobster", "Crab",
                                    "Octopus", "Dolphin", "Hen", "Sheep", "Cow", "Deer", "Kangaroo", "Parrot",
                                    "Pigeon", "Toucan", "Cockatiel", "Ostrich", "Giraffe", "Zebra", "Snake",
                                    "Fox", "Tiger"};

// A game of 25 open rooms closed `awaySeconds` ago, started for one frame: the state has
// measured its time away and holds the dictionary; the warehouse holds every kind.
struct ClosedGame {
    fs::path root = bwbench::BenchFolder("offline");
    engine::MemoryLog log;
    engine::FakeClock clock{engine::DateTime::FromTicks(engine::kFixedStartTicks, engine::DateTimeKind::Utc)};
    engine::SeededRandom random{7};
    engine::DataFolder data{root};
    engine::MemoryPreferences prefs;
    engine::Services services{&log, &clock, &random, nullptr, nullptr, &data, &prefs};
    engine::ScopedServices scoped{services};
    std::unique_ptr<engine::FrameLoop> loop;
    GameStateController* state = nullptr;
    WarehouseManager* warehouse = nullptr;

    // `stockSaved` false: the warehouse has no save key, to tell the arithmetic from its files.
    ClosedGame(double awaySeconds, bool stockSaved) {
        (void)data.EnsureExists();
        GameStateModel m;
        m.UnlockedRooms = kRooms;
        m.RoomStates = Obj<NetList<Obj<RoomState>>>::Make();
        m.TutorialsDone = Obj<std::vector<bool>>::Make(7, false);
        OfflineEarningModel earnings;
        for (int i = 0; i < kRooms; ++i) {
            auto r = Obj<RoomState>::Make();
            r->isRoomUnlocked = true;
            r->RoomPrice = Obj<CurrencyUnit>::Make(1.5F, Notations::M);
            m.RoomStates->Add(r);
            earnings.Set(NetString(kKinds[i]), Obj<CurrencyUnit>::Make(12.5F, Notations::K));
        }
        m.CloseDateTime = clock.NowLocal().AddSeconds(-awaySeconds);
        (void)SaveData::Save(m, "GameState");
        (void)SaveData::Save(earnings, GameStateController::kOfflineEarningKey);

        loop = std::make_unique<engine::FrameLoop>(services, &clock);
        loop->world().AddScene("Game", [this, m, stockSaved](engine::World& w) {
            auto& store = w.CreateObject("Warehouse").AddComponent<WarehouseManager>();
            store.id = stockSaved ? "Warehouse" : "";
            for (const char* kind : kKinds) {
                WarehouseAnimalsModel a;
                a.animalName = kind;
                a.initCapacity = kStock;
                a.count = kStock;
                store.animalsInGame.push_back(a);
                store.initPrices.emplace_back(1.0F, Notations::K);
                store.growTime.push_back(30);
            }
            warehouse = &store;
            auto& game = w.CreateObject("GameState").AddComponent<GameStateController>();
            game.id = "GameState";
            game.gameStateModel = m;
            state = &game;
        });
        (void)loop->LoadScene("Game");
        loop->RunFrames(1);
    }
    ~ClosedGame() {
        loop.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Every kind back to its full stock (a warehouse without a save key starts with none).
    void Restock() {
        std::vector<Obj<WarehouseAnimalsModel>> kinds;
        for (const WarehouseAnimalsModel& kind : warehouse->animalsInGame) kinds.push_back(Obj<WarehouseAnimalsModel>::Make(kind));
        warehouse->stock.animalStock = Obj<NetList<Obj<WarehouseAnimalsModel>>>::Make(
            NetList<Obj<WarehouseAnimalsModel>>::FromCollection(std::move(kinds)));
    }
};

// Two hours away: every unit's stock outlasts the time, and each draws 240 animals. Argument 1:
// the warehouse saves its stock after each draw, as in the game; 0: it keeps no file.
void BM_OfflineEarning25Rooms(benchmark::State& s) {
    ClosedGame game(7200.0, s.range(0) != 0);
    for (auto _ : s) {
        s.PauseTiming();
        game.Restock();
        s.ResumeTiming();
        CurrencyUnit earned = game.state->CalculateOfflineEarning();
        benchmark::DoNotOptimize(earned);
    }
    if (game.warehouse->GetAnimalCount("cat") != kStock - 240) s.SkipWithError("the animals were not drawn");
}

BENCHMARK(BM_OfflineEarning25Rooms)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
