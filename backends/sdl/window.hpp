#pragma once
// The real window: an SDL2 window in portrait with the game's canvas scaled to fit, the mouse
// as touch, keys passed to the engine, sound through SDL2_mixer. The game itself never sees SDL.
//
// The game logic runs at a fixed 60 frames per second of real time, minimised or not; drawing
// follows it in front, and slows to ten pictures a second behind another window or minimised
// (an idle game left open keeps earning for little CPU). Closing the window (or the game asking
// to quit) sends the quit hooks, then every object is destroyed with its removal hooks. Escape closes the topmost popup (escape.hpp) and never quits; F11 and Alt+Enter
// switch fullscreen. A screenshot run draws once after its frames and returns without the quit
// hooks, so a capture never saves over anyone's game.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class FrameLoop;
class Preferences;
}  // namespace engine

namespace sdl {

// The game's design canvas, in canvas units; screens are laid out in it, centred at (0, 0),
// y up. The window shows it letterboxed.
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

struct FrameInfo {
    std::uint64_t drawnFrames = 0;  // this one included
    std::uint64_t logicFrames = 0;
    std::uint32_t windowId = 0;     // SDL's id of the window, for events a tool pushes
    int pixelWidth = 0;             // the drawable area
    int pixelHeight = 0;
};

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Brindlewick";
    // With a path: run `frames` logic frames, write the last one as PNG and return. The
    // picture comes from SDL's software renderer, so it is the same on every machine.
    std::optional<std::string> screenshotPath;
    int frames = 1;
    // Called after every drawn frame (tools and tests drive the window through it).
    std::function<void(const FrameInfo&)> afterDraw;
    bool sound = true;
    // Where the window's size, position and fullscreen state are kept between runs
    // (window_place.hpp); none: the default window, not kept. Screenshots never use it.
    engine::Preferences* placeStore = nullptr;
};

// True when a window (or the dummy video driver) can be opened here.
bool WindowAvailable();

// Runs the loop's world in a window until the player closes it or the game quits; the world's
// first scene is loaded already. The loop runs the logic frames (and moves its fake clock, when
// it has one, for repeatable runs); the window paces them, draws and passes keys on to it. Returns the exit status: 0, or 1 with a message
// on standard error when the window, the renderer or the text font cannot be had, or the
// screenshot cannot be written.
int RunWindow(engine::FrameLoop& frames, const WindowOptions& options);

}  // namespace sdl
