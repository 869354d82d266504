#pragma once
// The game scene's achievements: the shared manager (its own top-level object, its definitions
// from achievements.json), the screen listing a row per achievement with its progress and
// collect button, the achievements button hanging under the top bar with its badge, and the
// settings button beside it, whose badge shows too while cash waits and whose panel leads to
// the achievements.
#include "content/game_data.hpp"

namespace engine {
class GameObject;
class World;
struct Template;
}  // namespace engine

namespace content::screens {

// Builds the manager, its screen and the two buttons on `canvas`; the top bar must exist already.
void BuildAchievements(engine::World& world, engine::GameObject& canvas, const GameContent& game);

// One achievement row as the manager creates it.
engine::Template AchievementRowTemplate();

}  // namespace content::screens
