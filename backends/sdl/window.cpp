#include "backends/sdl/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "backends/sdl/audio_player.hpp"
#include "backends/sdl/desktop_window.hpp"
#include "backends/sdl/display_probe.hpp"
#include "backends/sdl/escape.hpp"
#include "backends/sdl/keys.hpp"
#include "backends/sdl/pacer.hpp"
#include "backends/sdl/screen.hpp"
#include "backends/sdl/text_entry.hpp"
#include "backends/sdl/touch.hpp"
#include "engine/frame_loop.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/platform/services.hpp"
#include "engine/world.hpp"

namespace sdl {

namespace {

// Screenshots the game asks for: the last drawn frame.
class ScreenCapture final : public engine::ScreenCapture {
public:
    explicit ScreenCapture(const Screen& screen) : screen_(screen) {}
    engine::Status Capture(const std::filesystem::path& file, int scale) override {
        return screen_.SavePng(file.string(), scale);
    }

private:
    const Screen& screen_;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "brindlewick: %s\n", message.c_str());
    return 1;
}

class Loop {
public:
    Loop(engine::FrameLoop& f, const WindowOptions& o, Screen& s, const WindowPlace& start)
        : frames_(f), world_(f.world()), options_(o), screen_(s), place_(s.window(), start) {}

    int Run();
    int Screenshot();

private:
    engine::FrameLoop& frames_;
    engine::World& world_;
    const WindowOptions& options_;
    Screen& screen_;
    PlaceKeeper place_;
    TouchInput touch_;
    TextEntry entry_;
    bool textInput_ = false;  // SDL is sending typed text
    FrameInfo info_;
    bool closed_ = false;
    // What the player sees of the window, from its events; a window opens in front.
    bool focused_ = true;
    bool minimised_ = false;

    WindowView View() const {
        if (minimised_) return WindowView::Minimised;
        return focused_ ? WindowView::Focused : WindowView::Unfocused;
    }

    void LogicFrame() {
        frames_.RunFrames(1);
        ++info_.logicFrames;
    }

    void DrawFrame() {
        screen_.Draw(world_, entry_.Focused());
        screen_.Present();
        ++info_.drawnFrames;
        if (options_.afterDraw) {
            info_.windowId = SDL_GetWindowID(screen_.window());
            const Letterbox box = screen_.CurrentLetterbox();
            info_.pixelWidth = box.pixelWidth;
            info_.pixelHeight = box.pixelHeight;
            options_.afterDraw(info_);
        }
    }

    void Handle(const SDL_Event& e) {
        const Letterbox box = screen_.CurrentLetterbox();
        const auto px = [&](Sint32 x) { return static_cast<float>(x) * screen_.PixelsPerWindowUnitX(); };
        const auto py = [&](Sint32 y) { return static_cast<float>(y) * screen_.PixelsPerWindowUnitY(); };
        switch (e.type) {
            case SDL_QUIT: closed_ = true; break;
            case SDL_WINDOWEVENT:
                place_.Seen(e);
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) touch_.Press(world_, box, px(e.button.x), py(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (touch_.pressed()) touch_.Move(world_, box, px(e.motion.x), py(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    const bool tapped = touch_.Release(world_, box, px(e.button.x), py(e.button.y)) ==
                                        TouchInput::Outcome::InputTapped;
                    if (tapped && touch_.tappedInput()) {
                        entry_.Focus(*touch_.tappedInput());
                    } else {
                        entry_.Blur();
                    }
                }
                break;
            case SDL_MOUSEWHEEL: {
                float notches = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                touch_.Wheel(world_, box, px(e.wheel.mouseX), py(e.wheel.mouseY), notches);
                break;
            }
            case SDL_TEXTINPUT: entry_.Type(e.text.text); break;
            case SDL_KEYDOWN:
                if (IsFullscreenKey(e.key)) {
                    if (e.key.repeat == 0) place_.ToggleFullscreen();
                } else if (entry_.Focused()) {
                    // Typing goes to the field; the game sees none of these keys.
                    if (e.key.keysym.sym == SDLK_BACKSPACE) entry_.Erase();
                    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
                        e.key.keysym.sym == SDLK_ESCAPE) {
                        entry_.Blur();
                    }
                } else if (e.key.repeat == 0) {
                    // Escape is the close button of the popup on top; the game sees it only
                    // when it closed nothing.
                    const bool closedPopup = e.key.keysym.sym == SDLK_ESCAPE && CloseTopmostPopup(world_);
                    if (auto key = KeyFromSdl(e.key.keysym.sym); key && !closedPopup) frames_.PressKey(*key);
                }
                break;
            default: break;
        }
        SyncTextInput();
    }

    // SDL sends typed text only while a field has the focus (an input method may open for it).
    void SyncTextInput() {
        const bool wanted = entry_.Focused() != nullptr;
        if (wanted == textInput_) return;
        textInput_ = wanted;
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }

};

int Loop::Run() {
    SDL_StopTextInput();  // SDL starts with text input on; nothing is being typed into yet
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    FramePacer pacer(frequency, engine::FrameLoop::kFramesPerSecond);
    DrawThrottle throttle(frequency);
    std::uint64_t last = SDL_GetPerformanceCounter();
    bool logicRan = false;  // since the last picture
    while (!closed_ && !frames_.QuitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
        if (closed_) break;
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const int due = pacer.Advance(now - last);
        last = now;
        for (int i = 0; i < due && !frames_.QuitRequested(); ++i) LogicFrame();
        if (frames_.QuitRequested()) break;
        logicRan = logicRan || due > 0;
        SyncTextInput();  // the game may have hidden the field being typed into
        // Minimised or behind another window the logic keeps its rate and the pictures slow
        // down; nothing moved since the last one: drawing it again would only burn the CPU.
        const bool draw = throttle.ShouldDraw(now, View(), logicRan);
        if (draw) {
            DrawFrame();
            throttle.Drew(now);
            logicRan = false;
        }
        // Without vsync holding drawing to the display, sleep until the next logic frame.
        if (!draw || !screen_.vsync() || View() != WindowView::Focused) {
            const std::uint64_t wait = pacer.TicksUntilNextFrame() * 1000 / frequency;
            SDL_Delay(static_cast<Uint32>(std::clamp<std::uint64_t>(wait, 1, 16)));
        }
    }
    if (options_.placeStore) SaveWindowPlace(*options_.placeStore, place_.Current());
    frames_.Quit();
    return 0;
}

int Loop::Screenshot() {
    for (int i = 0; i < options_.frames; ++i) LogicFrame();
    screen_.Draw(world_);
    if (engine::Status saved = screen_.SavePng(*options_.screenshotPath); !saved) return Fail(saved.error());
    ++info_.drawnFrames;
    if (options_.afterDraw) options_.afterDraw(info_);
    return 0;
}

}  // namespace

bool WindowAvailable() { return ProbeDisplay().available; }

int RunWindow(engine::FrameLoop& frames, const WindowOptions& options) {
    const bool capture = options.screenshotPath.has_value();
    SdlSession session;
    if (!session.ok()) return Fail(session.error());

    ScreenOptions so;
    so.width = std::max(1, options.width);
    so.height = std::max(1, options.height);
    so.title = options.title;
    if (options.placeStore && !capture) {
        if (std::optional<WindowPlace> kept = LoadWindowPlace(*options.placeStore)) {
            const WindowPlace p = FitOntoDisplays(*kept, UsableDisplays());
            so.x = p.x;
            so.y = p.y;
            so.width = p.width;
            so.height = p.height;
            so.fullscreen = p.fullscreen;
        }
    }
    so.software = capture;  // the same picture on every machine: no GPU, no driver differences
    engine::Result<std::unique_ptr<Screen>> opened = Screen::Open(so);
    if (!opened) return Fail(opened.error());
    std::unique_ptr<Screen> screen = *std::move(opened);

    std::unique_ptr<AudioPlayer> audio;
    if (options.sound && !capture) audio = std::make_unique<AudioPlayer>();

    // The windowed place this run starts from, whether it opens fullscreen or not.
    WindowPlace start;
    start.width = so.width;
    start.height = so.height;
    SDL_GetWindowPosition(screen->window(), &start.x, &start.y);
    if (so.x && so.y) {
        start.x = *so.x;
        start.y = *so.y;
    }
    // The game reaches the mixer and the screen through the services for as long as they last.
    ScreenCapture screenCapture(*screen);
    engine::Services withWindow = engine::services();
    if (audio) withWindow.audio = audio.get();
    withWindow.capture = &screenCapture;
    const engine::ScopedServices installed(withWindow);
    Loop loop{frames, options, *screen, start};
    return capture ? loop.Screenshot() : loop.Run();
}

}  // namespace sdl
