#include "backends/sdl/display_probe.hpp"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sdl {

namespace {

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Standard error sent to a temporary file while it lives; Finish() puts it back and returns
// what was written meanwhile.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = ::dup(STDERR_FILENO);
        if (!file_ || saved_ < 0 || ::dup2(::fileno(file_), STDERR_FILENO) < 0) Restore();
    }
    ~StderrCapture() {
        Restore();
        if (file_) std::fclose(file_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string Finish() {
        Restore();
        std::string text;
        if (!file_) return text;
        std::rewind(file_);
        char buf[512];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0 && text.size() < 4096) text.append(buf, n);
        return text;
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

// The display the environment names, as a player would recognise it; empty for none.
std::string NamedDisplay() {
    if (Set("SDL_VIDEODRIVER")) return std::string("SDL_VIDEODRIVER=") + std::getenv("SDL_VIDEODRIVER");
    if (Set("WAYLAND_DISPLAY")) return std::string("WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY");
    if (Set("DISPLAY")) return std::string("DISPLAY=") + std::getenv("DISPLAY");
    return {};
}

DisplayProbe ProbeDisplay(AfterProbe after) {
    DisplayProbe probe;
    const std::string named = NamedDisplay();
    probe.named = !named.empty();
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        probe.available = true;
        return probe;
    }
    StderrCapture capture;
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    std::string why = started ? std::string() : std::string(SDL_GetError());
    bool ok = started && SDL_GetNumVideoDisplays() > 0;
    if (started && !ok) why = "it has no screen";
    // Without a display SDL falls back to drivers nobody can see; a game nobody can see or
    // close must not start there unless it was asked for by name.
    if (started) {
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
            !(asked && std::strcmp(asked, driver) == 0)) {
            ok = false;
            why = "it does not answer";
        }
        if (!ok || after == AfterProbe::Close) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // What the libraries printed counts only when SDL itself failed to start.
    const std::string printed = OneLine(capture.Finish());
    probe.available = ok;
    if (!ok && probe.named) {
        probe.problem = named + " (" + OneLine(why);
        if (!started && !printed.empty()) probe.problem += "; " + printed;
        probe.problem += ")";
    }
    return probe;
}

}  // namespace sdl
