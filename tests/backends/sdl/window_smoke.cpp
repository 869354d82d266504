// The real window under a virtual X display (run by ctest through xvfb-run): a click pushed
// through SDL's event queue reaches the button, a key reaches the game, typing reaches the
// input field last tapped (and not the game), and closing the window runs the quit hooks.
// Escape closes the game's map and never quits; F11 and Alt+Enter switch fullscreen; the
// window's place and fullscreen state come back in the next run, put onto a visible display.
// The game's music plays through the mixer (SDL's dummy audio driver), and a fresh data folder
// played by script through the real command line walks from the splash through the intro and
// the tutorial into the first room.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/frame_loop.hpp"
#include "backends/sdl/canvas.hpp"
#include "backends/sdl/window.hpp"
#include "backends/sdl/window_place.hpp"
#include "content/game_data.hpp"
#include "content/scenes.hpp"
#include "engine/audio.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services.hpp"
#include "tests/app/command_line.hpp"
#include "tests/app/tutorial_steps.hpp"
#include "tests/engine/platform/temp_dir.hpp"
#include "ui_fixture.hpp"

namespace sdl::testing {
namespace {

// Reports through flags it does not own: the window's shutdown destroys it.
struct Seen {
    bool keyA = false;
    bool quitHook = false;
};

class Watcher : public engine::Component {
public:
    explicit Watcher(Seen& seen) : seen_(seen) {}

protected:
    void Update() override {
        if (engine::services().input->GetKeyDown(engine::Key::A)) seen_.keyA = true;
    }
    void OnApplicationQuit() override { seen_.quitHook = true; }

private:
    Seen& seen_;
};

void PushClick(std::uint32_t windowId, int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

void PushKey(std::uint32_t windowId, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

void PushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void PushText(std::uint32_t windowId, const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

class WindowSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        const char* real = std::getenv("BW_REAL_WINDOW");
        if (!real || std::strcmp(real, "1") != 0) GTEST_SKIP() << "run through ctest (xvfb-run) for a real window";
    }
    // A full-canvas backdrop whose Watcher reports keys and the quit hook into `seen`.
    engine::GameObject& WatchedRoot() {
        engine::GameObject& root = RootRect(runner.world(), "root", {0, 0}, {1080, 1920});
        Paint(root, {0.9f, 0.95f, 0.9f, 1});
        root.AddComponent<Watcher>(seen);
        return root;
    }
    // The real game's scene in the runner, as the game starts it.
    void LaunchGame() {
        static const engine::Result<content::GameContent> kGame = content::LoadGameContent(BW_SOURCE_DIR "/data");
        ASSERT_TRUE(kGame) << kGame.error();
        content::RegisterScenes(runner.world(), *kGame);
        ASSERT_TRUE(runner.LoadScene(content::kGameSceneName));
    }
    static WindowOptions SmallWindow() {
        WindowOptions o;
        o.width = 360;
        o.height = 640;
        o.sound = false;
        return o;
    }

    Seen seen;  // outlives the runner, whose objects report into it
    engine::FrameLoop runner;
};

TEST_F(WindowSmoke, AClickOnTheRealWindowRunsTheButtonsHandlerAndClosingQuits) {
    engine::World& world = runner.world();
    engine::GameObject& root = WatchedRoot();
    int clicks = 0;
    engine::GameObject& button = Rect(root, "button", {200, -300}, {400, 200});
    Paint(button, {0.36f, 0.78f, 0.33f, 1}, "button");
    CountingButton(button, clicks);

    std::string driver;
    std::uint64_t clickedAt = 0;
    WindowOptions o = SmallWindow();
    o.afterDraw = [&](const FrameInfo& f) {
        if (f.drawnFrames == 1) driver = SDL_GetCurrentVideoDriver();
        if (f.drawnFrames == 3) {
            const engine::Vector2 p = CanvasToWindow(FitCanvas(f.pixelWidth, f.pixelHeight), {200, -300});
            PushClick(f.windowId, static_cast<int>(p.x), static_cast<int>(p.y));
            PushKey(f.windowId, SDLK_a);
        }
        if (clicks > 0 && clickedAt == 0) clickedAt = f.drawnFrames;
        // Close once the click has landed and a logic frame has seen the key; give up after
        // a bounded number of frames so a lost event fails instead of hanging.
        if ((clickedAt && seen.keyA) || f.drawnFrames > 600) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    EXPECT_EQ(RunWindow(runner, o), 0);
    EXPECT_EQ(driver, "x11");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickedAt, 4u);  // pushed after frame 3, handled before frame 4 is drawn
    EXPECT_TRUE(seen.keyA);
    EXPECT_TRUE(seen.quitHook);
    EXPECT_EQ(world.rootCount(), 0u);  // shut down: every object gone with its hooks
}

TEST_F(WindowSmoke, TypingGoesToTheTappedInputFieldAndNotToTheGame) {
    engine::GameObject& box = Rect(WatchedRoot(), "box", {0, 300}, {500, 120});
    Paint(box, {1, 1, 1, 1}, "panel");
    auto& field = box.AddComponent<engine::InputField>();

    bool keyWhileTyping = false;
    std::string typed;
    WindowOptions o = SmallWindow();
    o.afterDraw = [&](const FrameInfo& f) {
        if (f.drawnFrames == 3) {
            const engine::Vector2 p = CanvasToWindow(FitCanvas(f.pixelWidth, f.pixelHeight), {0, 300});
            PushClick(f.windowId, static_cast<int>(p.x), static_cast<int>(p.y));
        }
        if (f.drawnFrames == 5) {
            PushText(f.windowId, "4");
            PushText(f.windowId, "2");
            PushKey(f.windowId, SDLK_BACKSPACE);
            PushText(f.windowId, "7");
            PushKey(f.windowId, SDLK_a);  // typed into the field, so the game must not see it
        }
        if (f.drawnFrames == 8) {
            keyWhileTyping = seen.keyA;
            typed = field.text;
            PushKey(f.windowId, SDLK_RETURN);
            PushKey(f.windowId, SDLK_a);  // the typing is over: the game sees this one
        }
        if ((f.drawnFrames > 8 && seen.keyA) || f.drawnFrames > 600) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    EXPECT_EQ(RunWindow(runner, o), 0);
    EXPECT_EQ(typed, "47");
    EXPECT_FALSE(keyWhileTyping);
    EXPECT_TRUE(seen.keyA);
}

TEST_F(WindowSmoke, TappingTheGamesMapButtonInTheRealWindowOpensTheMap) {
    ASSERT_NO_FATAL_FAILURE(LaunchGame());
    engine::GameObject* map = runner.world().Find("Canvas/MapScreen");
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(map->activeSelf());

    engine::GameObject* loading = runner.world().Find("Canvas/Loadingscreen");
    ASSERT_NE(loading, nullptr);
    bool opened = false;
    std::uint64_t clickAt = 0;
    WindowOptions o = SmallWindow();
    o.afterDraw = [&](const FrameInfo& f) {
        // Once the first room's loading screen has gone, tap once.
        if (clickAt == 0 && f.drawnFrames > 2 && !loading->activeSelf()) {
            clickAt = f.drawnFrames;
            // The Map button sits in the middle of the bottom bar.
            const engine::Vector2 p = CanvasToWindow(FitCanvas(f.pixelWidth, f.pixelHeight), {0, -875});
            PushClick(f.windowId, static_cast<int>(p.x), static_cast<int>(p.y));
        }
        if (map->activeSelf()) opened = true;
        if (opened || f.drawnFrames > 900) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    EXPECT_EQ(RunWindow(runner, o), 0);
    EXPECT_TRUE(opened);
}

TEST_F(WindowSmoke, EscapeClosesTheGamesMapAndWithNothingOpenItNeverQuits) {
    ASSERT_NO_FATAL_FAILURE(LaunchGame());
    engine::GameObject* map = runner.world().Find("Canvas/MapScreen");
    engine::GameObject* loading = runner.world().Find("Canvas/Loadingscreen");
    engine::Button* mapButton = runner.world().Find("Canvas/BottomBar/Buttons/MapButton")->GetComponent<engine::Button>();
    ASSERT_TRUE(map && loading && mapButton);

    std::uint64_t escapedAt = 0, openedAt = 0, closedAt = 0;
    WindowOptions o = SmallWindow();
    o.afterDraw = [&](const FrameInfo& f) {
        if (escapedAt == 0 && f.drawnFrames > 2 && !loading->activeSelf()) {
            escapedAt = f.drawnFrames;
            PushKey(f.windowId, SDLK_ESCAPE);  // nothing open: the game goes on
        } else if (escapedAt && openedAt == 0 && f.drawnFrames > escapedAt + 3) {
            openedAt = f.drawnFrames;
            mapButton->Click();
            PushKey(f.windowId, SDLK_ESCAPE);
        } else if (openedAt && closedAt == 0 && !map->activeSelf()) {
            closedAt = f.drawnFrames;
        }
        if (closedAt || f.drawnFrames > 900) PushQuit();
    };
    EXPECT_EQ(RunWindow(runner, o), 0);
    EXPECT_GT(openedAt, escapedAt) << "the window was still running after the first Escape";
    EXPECT_EQ(closedAt, openedAt + 1) << "the second Escape closed the map before the next picture";
}

// Three runs on one store of preferences: the kept place is used and F11 is remembered, then
// Alt+Enter gives the window back at its kept size, then a place off every display is centred.
TEST_F(WindowSmoke, TheWindowsPlaceAndFullscreenStateAreKeptAcrossRuns) {
    engine::MemoryPreferences prefs;
    const WindowPlace kept{100, 60, 400, 720, false};
    SaveWindowPlace(prefs, kept);
    struct Observed {
        int x = -1, y = -1, w = -1, h = -1;
        bool startedFullscreen = false;
        bool wentFullscreen = false;
        bool leftFullscreen = false;
        int displayW = 0, displayH = 0;
    };
    // Where the window should come up; it is observed once it is there (or at frame 300).
    enum class Expect { Anywhere, Kept, Centred };
    const auto run = [&](Observed& got, SDL_Keycode toggle, Uint16 mod, Expect expect) {
        engine::FrameLoop loop;
        RootRect(loop.world(), "root", {0, 0}, {1080, 1920});
        WindowOptions o = SmallWindow();
        o.placeStore = &prefs;
        std::uint64_t toggledAt = 0;
        o.afterDraw = [&](const FrameInfo& f) {
            SDL_Window* window = SDL_GetWindowFromID(f.windowId);
            const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
            // The display server places the window a few frames in, later on a busy machine:
            // observed once it reports the kept place, or at frame 300 whatever it reports.
            int atX = 0, atY = 0;
            SDL_GetWindowPosition(window, &atX, &atY);
            SDL_Rect shown{};
            SDL_GetDisplayUsableBounds(0, &shown);
            const bool placed =
                f.drawnFrames >= 10 &&
                (expect == Expect::Anywhere || (expect == Expect::Kept && atX == kept.x && atY == kept.y) ||
                 (expect == Expect::Centred && atX == (shown.w - 400) / 2 && atY == (shown.h - 720) / 2));
            if (!toggledAt && (placed || f.drawnFrames == 300)) {
                SDL_GetWindowPosition(window, &got.x, &got.y);
                SDL_GetWindowSize(window, &got.w, &got.h);
                got.startedFullscreen = full;
                SDL_Rect usable{};
                SDL_GetDisplayUsableBounds(0, &usable);
                got.displayW = usable.w;
                got.displayH = usable.h;
                if (toggle != SDLK_UNKNOWN) PushKey(f.windowId, toggle, mod);
                toggledAt = f.drawnFrames;
            }
            if (toggledAt && f.drawnFrames > toggledAt) {
                if (!got.startedFullscreen && full) got.wentFullscreen = true;
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                if (got.startedFullscreen && !full && w == kept.width && h == kept.height) got.leftFullscreen = true;
            }
            if (toggle == SDLK_UNKNOWN && toggledAt) PushQuit();
            if (got.wentFullscreen || got.leftFullscreen || f.drawnFrames > 900) PushQuit();
        };
        EXPECT_EQ(RunWindow(loop, o), 0);
    };

    Observed first;
    run(first, SDLK_F11, KMOD_NONE, Expect::Kept);
    EXPECT_EQ(first.x, kept.x);
    EXPECT_EQ(first.y, kept.y);
    EXPECT_EQ(first.w, kept.width);
    EXPECT_EQ(first.h, kept.height);
    EXPECT_FALSE(first.startedFullscreen);
    EXPECT_TRUE(first.wentFullscreen);
    std::optional<WindowPlace> saved = LoadWindowPlace(prefs);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->fullscreen);
    EXPECT_EQ(saved->x, kept.x) << "the windowed place is kept while fullscreen";
    EXPECT_EQ(saved->width, kept.width);
    EXPECT_EQ(saved->height, kept.height);

    Observed second;
    run(second, SDLK_RETURN, KMOD_LALT, Expect::Anywhere);
    EXPECT_TRUE(second.startedFullscreen);
    EXPECT_TRUE(second.leftFullscreen) << "Alt+Enter gives the window back at its kept size";
    saved = LoadWindowPlace(prefs);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->fullscreen);

    SaveWindowPlace(prefs, {-20000, -20000, 400, 720, false});
    Observed third;
    run(third, SDLK_UNKNOWN, KMOD_NONE, Expect::Centred);
    EXPECT_FALSE(third.startedFullscreen);
    EXPECT_EQ(third.x, (third.displayW - 400) / 2) << "off every display: centred on the first";
    EXPECT_EQ(third.y, (third.displayH - 720) / 2);
}

TEST_F(WindowSmoke, TheGamesMusicPlaysThroughTheMixer) {
    ASSERT_NO_FATAL_FAILURE(LaunchGame());
    engine::GameObject* source = runner.world().Find("Systems/Sound/GameplayMusic");
    ASSERT_NE(source, nullptr);
    const auto* music = source->GetComponent<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    bool playing = false, mixing = false;
    WindowOptions o = SmallWindow();
    o.sound = true;
    o.afterDraw = [&](const FrameInfo& f) {
        if (f.drawnFrames >= 5) {
            playing = music->isPlaying();
            mixing = Mix_QuerySpec(nullptr, nullptr, nullptr) != 0 && Mix_Playing(-1) >= 1;
        }
        if ((playing && mixing) || f.drawnFrames > 300) PushQuit();
    };
    EXPECT_EQ(RunWindow(runner, o), 0);
    EXPECT_TRUE(playing) << "the gameplay music source plays";
    EXPECT_TRUE(mixing) << "and the mixer plays it";
}

// The command line's own window run, on the real clock as a player's, from a fresh data folder:
// the stored result is the tutorial's end, and the last status line shows the first room.
TEST_F(WindowSmoke, AFreshFolderWalksFromTheSplashThroughTheTutorialToTheFirstRoom) {
    engine::testing_support::TempDir dir;
    std::string text;
    for (const std::string& step : bwtest::TutorialSteps()) text += step;
    text += std::string(bwtest::kNext) + "wait 1\nstatus\n";
    const std::filesystem::path script = dir / "tutorial.txt";
    std::ofstream(script, std::ios::trunc) << text;
    const std::filesystem::path data = dir / "data";
    const std::string dataArg = data.string(), scriptArg = script.string();
    std::string out, err;
    ASSERT_EQ(bwtest::RunCommandLine({"--data-dir", dataArg.c_str(), "--script", scriptArg.c_str()}, out, err), 0) << err;
    EXPECT_EQ(err.find("headless"), std::string::npos) << "it ran in the window: " << err;

    engine::FilePreferences stored(engine::DataFolder(data).PreferencesFile());
    EXPECT_EQ(stored.GetInt("INTRO SHOWN", -1), 1);
    EXPECT_EQ(stored.GetInt("MAIN TUTORAIL SHOWN", -1), 1);
    EXPECT_EQ(stored.GetInt("FUNDS ADDED", -1), 1);
    EXPECT_NE(out.find("room Cat  unlocked 1/25"), std::string::npos) << out;
}

}  // namespace
}  // namespace sdl::testing
