// SDL key codes reach the game as its own keys; keys it has no use for do not.
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "backends/sdl/keys.hpp"

namespace sdl {
namespace {

using engine::Key;

TEST(KeyFromSdl, MapsLettersDigitsAndTheControlKeys) {
    const struct {
        SDL_Keycode code;
        std::optional<Key> key;
    } cases[] = {
        {SDLK_a, Key::A},          {SDLK_m, Key::M},         {SDLK_z, Key::Z},
        {SDLK_0, Key::Digit0},     {SDLK_9, Key::Digit9},    {SDLK_KP_0, Key::Digit0},
        {SDLK_KP_5, Key::Digit5},  {SDLK_KP_9, Key::Digit9}, {SDLK_ESCAPE, Key::Escape},
        {SDLK_SPACE, Key::Space},  {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab}, {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},  {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down},
        {SDLK_F1, std::nullopt},   {SDLK_LSHIFT, std::nullopt}, {SDLK_BACKQUOTE, std::nullopt},
        {SDLK_KP_PLUS, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyFromSdl(c.code), c.key) << SDL_GetKeyName(c.code);
    }
}

}  // namespace
}  // namespace sdl
