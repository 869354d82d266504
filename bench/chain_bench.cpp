// The production chain at its largest: a cat room upgraded to the top (five fields at level 20
// with their animals, five feeders, five pickers, the truck selling), headless. One logic frame
// (goal: at most 83 us, 0.5 % of a 60 Hz frame), and a minute of play (goal: at least 5,000
// game seconds per real second on one core), reported as game_s_per_s. The same with 25 rooms
// open, the cat room shown and the other 24 drawing from the warehouse: the fully built game.
#include <benchmark/benchmark.h>

#include "bench/top_room.hpp"

namespace {

constexpr int kAllRooms = 25;

// One logic frame of the game with `rooms` open.
void LogicFrame(benchmark::State& state, int rooms) {
    bwbench::TopRoom room(30.0, rooms);
    if (!room.error().empty()) {
        state.SkipWithError(room.error().c_str());
        return;
    }
    for (auto _ : state) room.Play(1);
}

// A minute of play of the game with `rooms` open, and its game seconds per real second.
void HeadlessMinute(benchmark::State& state, int rooms) {
    bwbench::TopRoom room(30.0, rooms);
    if (!room.error().empty()) {
        state.SkipWithError(room.error().c_str());
        return;
    }
    constexpr std::uint64_t kMinute = 60 * engine::FrameLoop::kFramesPerSecond;
    for (auto _ : state) room.Play(kMinute);
    state.counters["game_s_per_s"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LogicFrameOfTheTopRoom(benchmark::State& state) { LogicFrame(state, 1); }
BENCHMARK(BM_LogicFrameOfTheTopRoom)->Unit(benchmark::kMicrosecond);

void BM_HeadlessMinuteOfTheTopRoom(benchmark::State& state) { HeadlessMinute(state, 1); }
BENCHMARK(BM_HeadlessMinuteOfTheTopRoom)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LogicFrameOf25Rooms(benchmark::State& state) { LogicFrame(state, kAllRooms); }
BENCHMARK(BM_LogicFrameOf25Rooms)->Unit(benchmark::kMicrosecond);

void BM_HeadlessMinuteOf25Rooms(benchmark::State& state) { HeadlessMinute(state, kAllRooms); }
BENCHMARK(BM_HeadlessMinuteOf25Rooms)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
