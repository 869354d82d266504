#pragma once
// Rewarded videos in the game scene: the ad gateway and the tutorial switch (each on a top-level
// object of its own, kept across scene loads by the first of each), the video facade, and the
// sponsor break over everything. Build it last, after the dialogs and the other screens: the
// gateway collects their watch-video buttons.
#include "content/game_data.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content::screens {

// The remote tutorial switch alone; the splash makes it too, so it is decided before the game
// scene is built.
void BuildTutorialSwitch(engine::World& world, const GameContent& game);

void BuildVideos(engine::World& world, engine::GameObject& canvas, engine::GameObject& systems, const GameContent& game);

}  // namespace content::screens
