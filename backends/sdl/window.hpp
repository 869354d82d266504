#pragma once
// The real window: an SDL2 window in portrait with the game's canvas scaled to fit, the mouse
// as touch, keys passed to the engine, sound through SDL2_mixer. The game itself never sees SDL.
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace sdl {

// The game's design canvas, in canvas units; screens are laid out in it, centred at (0, 0),
// y up. The window shows it letterboxed.
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

struct WindowOptions {
    int width = 540;
    int height = 960;
    // With a path: run `frames` logic frames, write the last one as PNG and return.
    std::optional<std::string> screenshotPath;
    int frames = 1;
};

// True when a window (or the dummy video driver) can be opened here.
bool WindowAvailable();

// Runs the world in a window until the player closes it or the game quits; the world's first
// scene is loaded already and the platform services are installed. Returns the exit status.
int RunWindow(engine::World& world, const WindowOptions& options);

}  // namespace sdl
