// The game's logic frame while a remote switch's fetch hangs. The real game scene runs on the
// fake clock; in one run the tutorial switch is fetched from a loopback server that accepts the
// request and never answers, through the real web loader, in the other it comes from the
// content folder's file. The fetch waits on the loader's own thread, so the two frame times
// must be the same. The counter `pending` is 1 when the fetch was still hanging at the end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/game_data.hpp"
#include "content/scenes.hpp"
#include "engine/frame_loop.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "engine/platform/web_loader.hpp"
#include "game/ads/deep_link_manager.hpp"
#include "tests/support/loopback_http_server.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(BW_SOURCE_DIR) / "data";

void BM_GameFrame(benchmark::State& state) {
    const bool hanging = state.range(0) != 0;
    auto loaded = content::LoadGameContent(kContent);
    if (!loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    content::GameContent game = std::move(*loaded);
    bwtest::LoopbackHttpServer server;
    server.Set("/tutorials", bwtest::LoopbackHttpServer::Hang());
    if (hanging) game.remote.tutorialsLink = server.Url("/tutorials");

    std::string tmpl = (fs::temp_directory_path() / "bw-bench-fetch-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::DataFolder data{fs::path(tmpl)};
        (void)data.EnsureExists();
        engine::MemoryLog log;
        engine::FakeClock clock(engine::DateTime::FromTicks(engine::kFixedStartTicks, engine::DateTimeKind::Utc));
        engine::SeededRandom random(3);
        engine::MemoryPreferences prefs;
        engine::MemoryAnalytics analytics;
        engine::WebLimits limits;
        limits.timeoutSeconds = 3600.0;  // the hang outlasts the run
        engine::CurlWebLoader web(kContent, limits);
        engine::Services s;
        s.log = &log;
        s.clock = &clock;
        s.random = &random;
        s.data = &data;
        s.prefs = &prefs;
        s.web = &web;
        s.analytics = &analytics;
        auto runner = std::make_unique<engine::FrameLoop>(s, &clock);
        content::RegisterScenes(runner->world(), game);
        if (!runner->LoadScene(content::kGameSceneName)) {
            state.SkipWithError("no game scene");
            return;
        }
        runner->RunFrames(120);
        if (hanging && !bwtest::RunFramesUntil(*runner, [&] { return server.Requests("/tutorials") == 1; }, 10.0)) {
            state.SkipWithError("the fetch never reached the server");
            return;
        }
        for (auto _ : state) runner->RunFrames(1);
        const auto* tutorials = brindlewick::DeepLinkManager::Instance.get();
        state.counters["pending"] = hanging && tutorials && !tutorials->show && !log.Contains("not fetched") ? 1 : 0;
        runner.reset();
    }
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}
BENCHMARK(BM_GameFrame)->ArgName("hanging_fetch")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
