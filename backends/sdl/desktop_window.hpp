#pragma once
// What a desktop player expects of the window: F11 and Alt+Enter switch fullscreen (the
// desktop's resolution, the canvas letterboxed as in a window), the game's icon, and the
// window's place kept between runs (window_place.hpp).
#include <vector>

#include "backends/sdl/window_place.hpp"

struct SDL_Window;
struct SDL_KeyboardEvent;
union SDL_Event;

namespace sdl {

// F11, or Enter with Alt held.
bool IsFullscreenKey(const SDL_KeyboardEvent& key);

// The drawn icon, set on the window.
void SetWindowIcon(SDL_Window* window);

// The usable area of every display, in SDL's order (the first is the primary one).
std::vector<DisplayArea> UsableDisplays();

// Follows the window's windowed size and position, so the place saved at the end is the
// windowed one even when the window ends fullscreen or maximised.
class PlaceKeeper {
public:
    // `start` is the windowed place the window opened with.
    PlaceKeeper(SDL_Window* window, const WindowPlace& start);
    // Call for every window event.
    void Seen(const SDL_Event& event);
    // Into fullscreen, or out of it at the windowed place (not every desktop gives it back).
    void ToggleFullscreen();
    // The windowed place as it is now, with the fullscreen state.
    WindowPlace Current();

private:
    void Track();
    SDL_Window* window_;
    WindowPlace windowed_;
};

}  // namespace sdl
