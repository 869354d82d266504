#include "app/game_app.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "content/game_data.hpp"
#include "content/scenes.hpp"
#include "engine/frame_loop.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "game/core/currency_manager.hpp"
#include "game/state/game_state_controller.hpp"

#ifdef BW_HAVE_SDL
#include "backends/sdl/window.hpp"
#endif

#ifndef BW_DEFAULT_CONTENT_DIR
#define BW_DEFAULT_CONTENT_DIR "data"
#endif

namespace app {

namespace {

// One status line: game clock, coins, cash, room shown, rooms unlocked.
std::string StatusLine(const engine::World& world, const content::GameContent& game) {
    using namespace brindlewick;
    const long minutes = std::lround(world.time().time / 60.0);
    std::string line = std::to_string(minutes / 60) + ":";
    const long m = minutes % 60;
    line += (m < 10 ? "0" : "") + std::to_string(m);
    if (CurrencyManager* wallet = CurrencyManager::Instance.get()) {
        CurrencyUnit coins(*wallet->currencyModel.CurrentAmount);
        line += "  coins " + coins.ToDisplayString();
        line += "  cash " + std::to_string(wallet->currencyModel.CurrentCash);
    }
    if (GameStateController* state = GameStateController::instance.get()) {
        const auto& model = state->gameStateModel;
        const int room = model.currentRoomNo;
        line += "  room ";
        line += room >= 0 && room < static_cast<int>(game.rooms.size()) ? game.rooms[static_cast<std::size_t>(room)].animalManaging
                                                                        : std::to_string(room);
        line += "  unlocked " + std::to_string(model.UnlockedRooms) + "/" + std::to_string(game.rooms.size());
    }
    return line;
}

}  // namespace

int RunGame(const Options& options, std::ostream& out, std::ostream& err) {
    const std::string contentDir = options.contentDir.value_or(BW_DEFAULT_CONTENT_DIR);
    content::LoadResult loaded = content::LoadGameContent(contentDir);
    if (!loaded) {
        err << "brindlewick: bad game content: " << loaded.error << "\n";
        return 2;
    }
    const content::GameContent& game = *loaded.content;

    auto folder = engine::ResolveDataFolder(options.dataDir);
    if (!folder) {
        err << "brindlewick: no data folder: " << folder.message() << "\n";
        return 1;
    }
    engine::DataFolder data = folder.value();
    if (auto made = data.EnsureExists(); !made) {
        err << "brindlewick: cannot create the data folder " << data.Root().string() << ": "
            << made.message() << "\n";
        return 1;
    }

    // A fixed seed also fixes the clock, so a screenshot or a simulation repeats exactly.
    engine::StderrLog log;
    engine::SystemClock systemClock;
    const engine::DateTime startUtc =
        options.seed ? engine::DateTime::FromTicks(638'400'000'000'000'000, engine::DateTimeKind::Utc)
                     : systemClock.NowUtc();
    const engine::TimeSpan offset = systemClock.NowLocal() - systemClock.NowUtc();
    engine::FakeClock fakeClock(startUtc, options.seed ? 0 : static_cast<int>(std::lround(offset.TotalMinutes())));
    engine::SeededRandom seeded(options.seed.value_or(0));
    engine::SystemRandom systemRandom;
    engine::DesktopApp desktop;
    engine::FilePreferences prefs(data.PreferencesFile());

    engine::Services s;
    s.log = &log;
    s.random = options.seed ? static_cast<engine::Random*>(&seeded) : &systemRandom;
    s.app = &desktop;
    s.data = &data;
    s.prefs = &prefs;

    bool window = false;
#ifdef BW_HAVE_SDL
    window = !options.headless && (options.screenshot || sdl::WindowAvailable());
#endif
    // Headless, the wall clock moves with the frames; in a window it is the real one (a
    // screenshot run is headless in time: it must give the same picture every run).
    const bool fakeTime = !window || options.screenshot.has_value();
    s.clock = fakeTime ? static_cast<engine::WallClock*>(&fakeClock) : &systemClock;

    engine::FrameLoop runner(s, fakeTime ? &fakeClock : nullptr);
    engine::World& world = runner.world();
    content::RegisterScenes(world, game);
    if (!runner.LoadScene(content::kGameSceneName)) {
        err << "brindlewick: the game scene could not be built\n";
        return 1;
    }

    if (!window) {
        const double seconds = options.seconds.value_or(60.0);
        // Frames until the game clock has run `seconds`; the bell may run it at double speed.
        double nextMinute = 60.0;
        // A game clock held at 0 (a frozen tutorial step) must not keep the run going for ever.
        const double realCap = seconds * 4.0 + 60.0;
        while (world.time().time + 1e-9 < seconds && world.time().unscaledTime < realCap &&
               !runner.quitRequested()) {
            runner.RunFrames(1);
            if (world.time().time + 1e-9 >= nextMinute) {
                out << StatusLine(world, game) << "\n" << std::flush;
                nextMinute += 60.0;
            }
        }
        runner.Quit();
        return 0;
    }

#ifdef BW_HAVE_SDL
    if (options.seconds) runner.RunSeconds(*options.seconds);
    sdl::WindowOptions w;
    w.screenshotPath = options.screenshot;
    w.frames = options.frames;
    return sdl::RunWindow(runner, w);
#else
    return 0;
#endif
}

}  // namespace app
