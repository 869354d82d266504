#pragma once
// Whether a window can open here, found out quietly. SDL and the libraries under it print
// their own complaints while they look for a display (a missing XDG_RUNTIME_DIR, a display
// server that does not answer); those are kept back, and handed over only when SDL itself
// failed to start on a display that was named, the one case in which they help.
#include <string>

namespace sdl {

struct DisplayProbe {
    bool available = false;  // a window (or the dummy driver asked for by name) can open
    bool named = false;      // DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER names one
    // Set when a display was named but cannot be had: which one and why ("DISPLAY=:7 (it
    // does not answer)"), with what the libraries printed when SDL itself failed, on one line.
    std::string problem;
};

// With KeepOpen a display found stays open (SDL's video subsystem started) for the window that
// follows: starting it again costs tens of milliseconds of the start. SDL_Quit ends it.
enum class AfterProbe { Close, KeepOpen };
DisplayProbe ProbeDisplay(AfterProbe after = AfterProbe::Close);

}  // namespace sdl
