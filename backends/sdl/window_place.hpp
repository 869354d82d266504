#pragma once
// Where the window was: its size and position in desktop coordinates (window units, as SDL
// gives them) and whether it was fullscreen. Kept in the preferences as "WINDOW X",
// "WINDOW Y", "WINDOW WIDTH", "WINDOW HEIGHT" and "WINDOW FULLSCREEN" (1 or 0); the size and
// position are the windowed ones, also while fullscreen, so leaving fullscreen after a restart
// gives the window back. Pure: no SDL.
#include <optional>
#include <vector>

namespace engine {
class Preferences;
}

namespace sdl {

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

// A display's usable area (without docks and panels), desktop coordinates.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The smallest window worth restoring; a smaller stored size counts as none.
inline constexpr int kMinWindowWidth = 180;
inline constexpr int kMinWindowHeight = 320;

// The stored place, or nullopt when there is none or it is incomplete or nonsense.
std::optional<WindowPlace> LoadWindowPlace(const engine::Preferences& prefs);
void SaveWindowPlace(engine::Preferences& prefs, const WindowPlace& place);

// The stored place put back onto the displays there are now: kept on the display it overlaps
// most, shrunk to fit it and moved wholly inside it; a place that overlaps none (a display
// since unplugged, a position off every screen) is centred on the first display. Without any
// display the place is returned as it is.
WindowPlace FitOntoDisplays(const WindowPlace& place, const std::vector<DisplayArea>& displays);

}  // namespace sdl
