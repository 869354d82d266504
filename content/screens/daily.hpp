#pragma once
// The game scene's daily rewards: the shared manager (its own top-level object, its list from
// daily.json), its screen of day tiles with the claim button, and the button that opens it,
// hanging under the top bar. The screen also opens by itself at start when a reward is due.
#include "content/game_data.hpp"

namespace engine {
class GameObject;
class World;
struct Template;
}  // namespace engine

namespace content::screens {

// Builds the manager and its screen on `canvas`; the top bar must exist already.
void BuildDaily(engine::World& world, engine::GameObject& canvas, const GameContent& game);

// One day tile as the manager creates it.
engine::Template DayTileTemplate();

}  // namespace content::screens
