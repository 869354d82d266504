/*
 * Handles the fullscreen shortcut, the icon, the display areas and the window's remembered place.
 * PlaceKeeper refreshes its windowed place on window events, before entering fullscreen and when
 * asked for the current place, and puts that place back on leaving fullscreen.
 */
#include "backends/sdl/desktop_window.hpp"

#include <SDL.h>

#include <cstdint>

#include "backends/sdl/art_icon.hpp"

namespace sdl {

namespace {

// Tested for any shared bit, so either kind of fullscreen counts.
constexpr Uint32 kFullscreenFlags = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
constexpr int kIconSize = 64;

}  // namespace

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_F11) return true;
    const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

void SetWindowIcon(SDL_Window* window) {
    std::vector<std::uint8_t> pixels = art::DrawWindowIcon(kIconSize);
    // The surface borrows the vector's memory, so the pixels must outlive it. The pitch is 64 * 4
    // = 256 bytes a row.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;  // a window without its icon is still the game
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

std::vector<DisplayArea> UsableDisplays() {
    std::vector<DisplayArea> out;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{};
        // Falls back to the full bounds when the usable ones cannot be had. A display that gives
        // neither is skipped, so positions in the result can differ from SDL's display indices.
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

PlaceKeeper::PlaceKeeper(SDL_Window* window, const WindowPlace& start) : window_(window), windowed_(start) {
    // Replaces the start place with the window's real one, unless the window opened fullscreen,
    // maximised or minimised; then the start place stands.
    Track();
}

void PlaceKeeper::Seen(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: Track(); break;
        default: break;
    }
}

void PlaceKeeper::ToggleFullscreen() {
    if ((SDL_GetWindowFlags(window_) & kFullscreenFlags) == 0) {
        // Must come before the switch: once the fullscreen flag is set, Track reads nothing.
        Track();
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // The remembered place still dates from before fullscreen, because Track ignores a fullscreen
    // window.
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

void PlaceKeeper::Track() {
    // Fullscreen and maximised sizes are the display's, not the player's choice of window.
    if (SDL_GetWindowFlags(window_) & (kFullscreenFlags | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

WindowPlace PlaceKeeper::Current() {
    Track();
    WindowPlace p = windowed_;
    // Set on the copy only; windowed_ keeps just the size and position up to date.
    p.fullscreen = (SDL_GetWindowFlags(window_) & kFullscreenFlags) != 0;
    return p;
}

}  // namespace sdl
