/*
 * Maps an SDL key code to an engine key: runs of consecutive codes by offset, the rest by a
 * switch.
 */
#include "backends/sdl/keys.hpp"

#include <SDL_keycode.h>

namespace sdl {

std::optional<engine::Key> KeyFromSdl(std::int32_t keycode) {
    using engine::Key;
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        // Needs the engine's letters to be consecutive and in order: SDLK_c is 2 past SDLK_a, so
        // it gives the key 2 past Key::A. The digits rely on the same rule.
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    }
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keycode - SDLK_0));
    }
    // SDL numbers keypad 0 after keypad 9, so it is left to the switch.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (keycode - SDLK_KP_1));
    }
    switch (keycode) {
        case SDLK_KP_0: return Key::Digit0;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}

}  // namespace sdl
