#pragma once
// The settings panel and the sound: the music and effect channels with the SoundManager (on the
// scene's systems object), the panel opened by the settings button (music and effects
// switches, rate us, quit, the reset of all data behind its toggle and, in developer builds,
// the override), and the rate-us prompt. Build it after the other screens, so it opens above
// them. Opening the map plays the map's music in place of the gameplay music, closing it the
// other way round and counts one rate-us opportunity.
#include "content/game_data.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace content::screens {

struct SettingsHooks {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* systems = nullptr;
    engine::Button* gear = nullptr;  // the top bar's settings button, which opens the panel
    engine::Button* mapOpen = nullptr;
    engine::Button* mapClose = nullptr;
};

void BuildSettings(const SettingsHooks& hooks, const GameContent& game);

}  // namespace content::screens
