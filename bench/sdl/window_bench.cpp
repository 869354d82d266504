// The window back end's costs with SDL's software renderer in a 540 x 960 window (dummy video
// driver): a drawn frame of a busy scene, of a busy room of the production chain in motion and
// of the game's fully upgraded room (frames per second drawn = 1 / time per iteration), the layout walk alone, and a logic frame
// of the real game scene. Resident memory is reported as a counter (rss_mib) after the work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/frame_loop.hpp"
#include "backends/sdl/layout.hpp"
#include "backends/sdl/screen.hpp"
#include "bench/top_room.hpp"
#include "content/game_data.hpp"
#include "content/scenes.hpp"
#include "tests/backends/sdl/chain_scene.hpp"
#include "tests/backends/sdl/showcase.hpp"

namespace {

double RssMib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A 540 x 960 window with the software renderer, or nullptr with the run marked skipped.
std::unique_ptr<sdl::Screen> OpenSoftwareScreen(benchmark::State& state, const sdl::SdlSession& session) {
    if (!session.ok()) {
        state.SkipWithError(session.error().c_str());
        return nullptr;
    }
    sdl::ScreenOptions o;
    o.software = true;
    auto opened = sdl::Screen::Open(o);
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return nullptr;
    }
    return *std::move(opened);
}

// One frame as the window plays it: `logic`, then the picture drawn and shown.
template <class Logic>
void PlayAndDraw(Logic&& logic, const engine::World& world, sdl::Screen& screen) {
    logic();
    screen.Draw(world);
    screen.Present();
}

// Measured from the steady state: the first second's frames draw every picture once for its
// size (and again at its exact size once it keeps it), which play pays only on arrival.
template <class Logic>
void Settle(Logic&& logic, const engine::World& world, sdl::Screen& screen) {
    for (int i = 0; i < 60; ++i) PlayAndDraw(logic, world, screen);
}
void Settle(engine::FrameLoop& runner, sdl::Screen& screen) {
    Settle([&runner] { runner.RunFrames(1); }, runner.world(), screen);
}

void BM_DrawBusyScene(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::SdlSession session;
    const auto screen = OpenSoftwareScreen(state, session);
    if (!screen) return;
    engine::FrameLoop runner;
    sdl::testing::Showcase s;
    sdl::testing::BuildShowcase(runner.world(), s, 12, static_cast<int>(state.range(0)));
    Settle(runner, *screen);
    int frame = 0;
    for (auto _ : state) {
        // Something changes every frame, as in play: a counter text and the scroll position.
        s.progressText->text = std::to_string(frame % 100) + "%";
        s.list.scroll->SetVerticalNormalizedPosition(static_cast<float>(frame % 60) / 60.0f);
        screen->Draw(runner.world());
        screen->Present();
        ++frame;
    }
    state.counters["objects"] = static_cast<double>(sdl::LayOut(runner.world()).size());
    state.counters["rss_mib"] = RssMib();
}
BENCHMARK(BM_DrawBusyScene)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond);

// A busy room of the production chain: five fields of four plate rows (100 animals, some
// grown and sparkling, some dying), five feeders and five pickers walking, the dispensers
// shaking, in a scroll view; its animators run a logic frame before each drawn one. Arg 1
// scrolls the room every frame as well.
void BM_DrawBusyRoom(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::SdlSession session;
    const auto screen = OpenSoftwareScreen(state, session);
    if (!screen) return;
    engine::FrameLoop runner;
    sdl::testing::ChainScene s;
    sdl::testing::BuildChainScene(runner.world(), s, {.plates = {4, 4, 4, 4, 4}, .workers = 5});
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    const bool scrolling = state.range(0) != 0;
    Settle(runner, *screen);
    int frame = 0;
    for (auto _ : state) {
        runner.RunFrames(1);
        if (scrolling) s.scroll->SetVerticalNormalizedPosition(static_cast<float>(frame % 120) / 120.0f);
        screen->Draw(runner.world());
        screen->Present();
        ++frame;
    }
    state.counters["objects"] = static_cast<double>(sdl::LayOut(runner.world()).size());
    state.counters["rss_mib"] = RssMib();
}
BENCHMARK(BM_DrawBusyRoom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LayOutBusyScene(benchmark::State& state) {
    engine::FrameLoop runner;
    sdl::testing::Showcase s;
    sdl::testing::BuildShowcase(runner.world(), s, 12, 60);
    for (auto _ : state) benchmark::DoNotOptimize(sdl::LayOut(runner.world()));
}
BENCHMARK(BM_LayOutBusyScene)->Unit(benchmark::kMicrosecond);

void BM_LogicFrameOfTheShowcase(benchmark::State& state) {
    engine::FrameLoop runner;
    sdl::testing::Showcase s;
    sdl::testing::BuildShowcase(runner.world(), s, 12, 60);
    for (auto _ : state) runner.RunFrames(1);
    state.counters["rss_mib"] = RssMib();
}
BENCHMARK(BM_LogicFrameOfTheShowcase)->Unit(benchmark::kMicrosecond);

// The real game scene, a new game on the first room with its workers running.
void BM_LogicFrameOfTheGameScene(benchmark::State& state) {
    const engine::Result<content::GameContent> loaded = content::LoadGameContent(BW_SOURCE_DIR "/data");
    if (!loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    engine::FrameLoop runner;
    content::RegisterScenes(runner.world(), *loaded);
    if (!runner.LoadScene(content::kGameSceneName)) {
        state.SkipWithError("no game scene");
        return;
    }
    runner.RunSeconds(5);
    for (auto _ : state) runner.RunFrames(1);
    state.counters["rss_mib"] = RssMib();
}
BENCHMARK(BM_LogicFrameOfTheGameScene)->Unit(benchmark::kMicrosecond);

void BM_DrawGameScene(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    const engine::Result<content::GameContent> loaded = content::LoadGameContent(BW_SOURCE_DIR "/data");
    sdl::SdlSession session;
    sdl::ScreenOptions o;
    o.software = true;
    auto opened = session.ok() && loaded ? sdl::Screen::Open(o) : engine::Error{"no session or content"};
    if (!opened) {
        state.SkipWithError("no screen or content");
        return;
    }
    std::unique_ptr<sdl::Screen> screen = *std::move(opened);
    engine::FrameLoop runner;
    content::RegisterScenes(runner.world(), *loaded);
    runner.LoadScene(content::kGameSceneName);
    runner.RunSeconds(5);
    Settle(runner, *screen);
    for (auto _ : state) {
        runner.RunFrames(1);
        screen->Draw(runner.world());
        screen->Present();
    }
    state.counters["rss_mib"] = RssMib();
}
BENCHMARK(BM_DrawGameScene)->Unit(benchmark::kMillisecond);

// The busiest room the game has: the real game on the cat room upgraded to the top (five
// fields at their highest level, five feeders and five pickers, the stock kept full), a logic
// frame before each drawn one, as the window plays it.
void BM_DrawTopRoom(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::SdlSession session;
    const auto screen = OpenSoftwareScreen(state, session);
    if (!screen) return;
    bwbench::TopRoom room;
    if (!room.error().empty()) {
        state.SkipWithError(room.error().c_str());
        return;
    }
    const auto play = [&room] { room.Play(1); };
    Settle(play, room.runner().world(), *screen);
    for (auto _ : state) PlayAndDraw(play, room.runner().world(), *screen);
    state.counters["objects"] = static_cast<double>(sdl::LayOut(room.runner().world()).size());
    state.counters["rss_mib"] = RssMib();
}
BENCHMARK(BM_DrawTopRoom)->Unit(benchmark::kMillisecond);

}  // namespace
