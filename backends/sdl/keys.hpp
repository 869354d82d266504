#pragma once
// SDL key codes to the engine's keys. Letters and digits by the symbol the layout gives
// (an AZERTY "a" is A), the keypad's digits and Enter count as the main ones.
#include <cstdint>
#include <optional>

#include "engine/platform/input.hpp"

namespace sdl {

// `keycode` is an SDL_Keycode; nullopt for keys the game has no use for.
std::optional<engine::Key> KeyFromSdl(std::int32_t keycode);

}  // namespace sdl
