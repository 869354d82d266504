#include "app/game_app.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/script.hpp"
#include "app/start_up.hpp"
#include "content/game_data.hpp"
#include "content/scenes.hpp"
#include "engine/frame_loop.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/audio_output.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "engine/platform/web_loader.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/save_data.hpp"
#include "game/state/game_state_controller.hpp"

#ifdef BW_HAVE_SDL
#include "backends/sdl/display_probe.hpp"
#include "backends/sdl/window.hpp"
#endif

#ifndef BW_DEFAULT_CONTENT_DIR
#define BW_DEFAULT_CONTENT_DIR "data"
#endif

namespace app {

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

namespace {

// As near the program's start as this file can see: before main, with the other statics.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

// Where a run on the fake clock keeps its files when no --data-dir is given: a folder of its
// own beside the player's, so a fake time never stamps the player's saves.
engine::DataFolder HeadlessFolderBeside(const engine::DataFolder& player) {
    return engine::DataFolder(player.Root().parent_path() / "brindlewick-headless");
}

// Every platform service of one run. Headless and screenshot runs run on the fake clock; a seed
// also fixes its start, so a screenshot or a simulation repeats exactly. A window runs on the
// real clock.
class RunServices {
public:
    RunServices(const Options& options, const RunPlan& plan, engine::DataFolder& data, const std::string& contentDir)
        : fakeClock_(StartUtc(options), options.seed ? 0 : LocalOffsetMinutes()),
          seeded_(options.seed.value_or(0)),
          prefs_(data.PreferencesFile()),
          web_(contentDir),
          analytics_(data.Root() / "analytics.log") {
        services_.log = &log_;
        services_.clock = plan.fakeClock ? static_cast<engine::WallClock*>(&fakeClock_) : &systemClock_;
        services_.random = options.seed ? static_cast<engine::Random*>(&seeded_) : &systemRandom_;
        services_.app = &desktop_;
        services_.data = &data;
        services_.prefs = &prefs_;
        services_.web = &web_;
        services_.analytics = &analytics_;
        services_.audio = &silent_;  // the window puts its mixer in its place
        clockToAdvance_ = plan.fakeClock ? &fakeClock_ : nullptr;
    }
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    const engine::Services& services() const { return services_; }
    // The fake clock that moves with the frames; nullptr on the real clock.
    engine::FakeClock* clockToAdvance() const { return clockToAdvance_; }

private:
    engine::DateTime StartUtc(const Options& options) const {
        return options.seed ? engine::DateTime::FromTicks(engine::kFixedStartTicks, engine::DateTimeKind::Utc)
                            : systemClock_.NowUtc();
    }
    int LocalOffsetMinutes() const {
        return static_cast<int>(std::lround((systemClock_.NowLocal() - systemClock_.NowUtc()).TotalMinutes()));
    }

    PlayerLog log_;
    engine::SystemClock systemClock_;
    engine::FakeClock fakeClock_;
    engine::SeededRandom seeded_;
    engine::SystemRandom systemRandom_;
    engine::DesktopApp desktop_;
    engine::FilePreferences prefs_;
    engine::CurlWebLoader web_;  // its file: answers come from the content folder
    engine::FileAnalytics analytics_;
    engine::SilentAudio silent_;
    engine::Services services_;
    engine::FakeClock* clockToAdvance_ = nullptr;
};

// Runs game time until `--seconds` have passed, printing a status line per game minute.
int RunHeadless(engine::FrameLoop& runner, const Options& options, const content::GameContent& game,
                std::ostream& out) {
    engine::World& world = runner.world();
    const double seconds = options.seconds.value_or(60.0);
    // Frames until the game clock has run `seconds`; the bell may run it at double speed.
    double nextMinute = 60.0;
    // A game clock held at 0 (a frozen tutorial step) must not keep the run going for ever.
    const double realCap = seconds * 4.0 + 60.0;
    while (world.time().time + 1e-9 < seconds && world.time().unscaledTime < realCap && !runner.QuitRequested()) {
        runner.RunFrames(1);
        ReadIntro();
        if (world.time().time + 1e-9 >= nextMinute) {
            out << StatusLine(world, game) << "\n" << std::flush;
            nextMinute += 60.0;
        }
    }
    runner.Quit();
    return 0;
}

int RunInWindow(engine::FrameLoop& runner, const Options& options, WindowPlay& play) {
#ifdef BW_HAVE_SDL
    if (options.seconds) runner.RunSeconds(*options.seconds);
    if (!play.BeforeWindow(runner)) return play.ExitStatus();
    sdl::WindowOptions w;
    w.screenshotPath = options.screenshot;
    w.frames = options.frames;
    w.afterDraw = [&play, &options](const sdl::FrameInfo& info) {
        play.AfterDraw();
        if (options.startupTime && info.drawnFrames == 1) {
            // The wall clock too, so a script that started the program can count from its exec.
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count();
            const double epoch =
                std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
            std::fprintf(stderr, "brindlewick: first frame shown %.1f ms after the start (wall clock %.6f)\n", ms, epoch);
            engine::services().app->Quit();
        }
    };
    w.placeStore = engine::services().prefs;
    const int status = sdl::RunWindow(runner, w);
    return status != 0 ? status : play.ExitStatus();
#else
    (void)runner;
    (void)options;
    (void)play;
    return 0;
#endif
}

// Whether a window can open, and when one was wanted but cannot, why (empty: no display).
struct WindowChance {
    bool open = false;
    std::string problem;
};
WindowChance WindowCanOpen(const Options& options) {
    WindowChance chance;
#ifdef BW_HAVE_SDL
    if (options.screenshot) {
        chance.open = true;
    } else if (!options.headless) {
        const sdl::DisplayProbe probe = sdl::ProbeDisplay(sdl::AfterProbe::KeepOpen);
        chance.open = probe.available;
        chance.problem = probe.problem;
    }
#else
    (void)options;
#endif
    return chance;
}

}  // namespace

RunPlan PlanRun(const Options& options, bool windowCanOpen) {
    RunPlan plan;
    plan.window = windowCanOpen && !options.headless;
    // A screenshot must give the same picture every run, so it runs on the fake clock too.
    plan.fakeClock = !plan.window || options.screenshot.has_value();
    plan.ownFolder = plan.fakeClock && !options.dataDir;
    return plan;
}

int ReadRunInputs(const std::optional<std::string>& scriptFile, const std::optional<std::string>& contentDir,
                  RunInputs& inputs, std::ostream& err) {
    if (scriptFile) {
        engine::Result<Script> loaded = LoadScript(*scriptFile);
        if (!loaded) {
            err << loaded.error() << "\n";
            return kBadScriptStatus;
        }
        inputs.script = std::move(*loaded);
    }
    inputs.contentDir = contentDir.value_or(BW_DEFAULT_CONTENT_DIR);
    engine::Result<content::GameContent> loaded = content::LoadGameContent(inputs.contentDir);
    if (!loaded) {
        err << "brindlewick: bad game content: " << loaded.error()
            << " (mend that file, or pass --content-dir with the game's data folder)\n";
        return 2;
    }
    inputs.game = std::move(*loaded);
    return 0;
}

int RunGame(const Options& options, std::ostream& out, std::ostream& err) {
    RunInputs inputs;
    if (const int status = ReadRunInputs(options.script, options.contentDir, inputs, err)) return status;
    const std::optional<Script>& script = inputs.script;
    const std::string& contentDir = inputs.contentDir;
    const content::GameContent& game = *inputs.game;

    const WindowChance chance = WindowCanOpen(options);
    const RunPlan plan = PlanRun(options, chance.open);
    auto folder = engine::ResolveDataFolder(options.dataDir);
    if (!folder) {
        err << "brindlewick: " << folder.error() << "\n";
        return 1;
    }
    engine::DataFolder data = plan.ownFolder ? HeadlessFolderBeside(folder.value()) : folder.value();
    // Held for the whole run: a second run on this folder would overwrite this one's saves.
    const std::optional<engine::FolderLock> lock = TakeDataFolder(data, err);
    if (!lock) return 1;
    const CrashWatch crashes(data, err);
    if (!plan.window && !options.headless) {
        // Headless because there is no display: one line says so and what --help is for.
        err << NoWindowLine(options, chance.problem) << "\n";
    } else if (plan.ownFolder) {
        err << "brindlewick: this run keeps its saves in " << data.Root().string()
            << ", not the player's folder (its clock is simulated; --data-dir chooses another)\n";
    }

    RunServices services(options, plan, data, contentDir);
    engine::FrameLoop runner(services.services(), services.clockToAdvance());
    // A reset of all data that a kill cut short is finished before anything reads a file.
    brindlewick::SaveData::FinishInterruptedReset();
    content::RegisterScenes(runner.world(), game);
    const std::string first = options.scene.value_or(std::string(content::kSplashSceneName));
    if (!runner.LoadScene(first)) {
        err << "brindlewick: there is no scene '" << first << "' (--scene takes " << content::kSplashSceneName << ", "
            << content::kIntroSceneName << " or " << content::kGameSceneName << ")\n";
        return 2;
    }
    const StatusLineFn status = [&runner, &game] { return StatusLine(runner.world(), game); };
    const Script* played = script ? &*script : nullptr;
    if (plan.window) {
        WindowPlay play(played, options.tree, options.screenshot.has_value(), runner.world(), status, out, err);
        return RunInWindow(runner, options, play);
    }
    if (played || options.tree) return PlayHeadless(runner, played, options.seconds, options.tree, status, out, err);
    return RunHeadless(runner, options, game, out);
}

}  // namespace app
