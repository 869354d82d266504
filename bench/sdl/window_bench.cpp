// The window back end's costs with SDL's software renderer in a 540 x 960 window (dummy video
// driver): a drawn frame of a busy scene (frames per second drawn = 1 / time per iteration),
// the layout walk alone, and a logic frame of the real game scene. Resident memory is reported
// as a counter (rss_mib) after the work.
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
#include "content/game_data.hpp"
#include "content/scenes.hpp"
#include "tests/backends/sdl/showcase.hpp"

namespace {

double RssMib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_DrawBusyScene(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::SdlSession session;
    if (!session.ok()) {
        state.SkipWithError(session.error().c_str());
        return;
    }
    sdl::ScreenOptions o;
    o.software = true;
    auto opened = sdl::Screen::Open(o);
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    std::unique_ptr<sdl::Screen> screen = *std::move(opened);
    engine::FrameLoop runner;
    sdl::testing::Showcase s;
    sdl::testing::BuildShowcase(runner.world(), s, 12, static_cast<int>(state.range(0)));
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
    for (auto _ : state) {
        runner.RunFrames(1);
        screen->Draw(runner.world());
        screen->Present();
    }
    state.counters["rss_mib"] = RssMib();
}
BENCHMARK(BM_DrawGameScene)->Unit(benchmark::kMillisecond);

}  // namespace
