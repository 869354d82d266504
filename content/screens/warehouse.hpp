#pragma once
// The warehouse of the game scene: the one shared stock (its own top-level object, loaded when
// the scene is created) and its screen, opened by the warehouse button on the bottom bar. The
// screen has a tab per category (All first) with a scrolling page of stock rows each.
#include "content/game_data.hpp"

namespace engine {
class GameObject;
class World;
struct Template;
}  // namespace engine

namespace content::screens {

// Builds the warehouse and its screen on `canvas`; the bottom bar must exist already.
void BuildWarehouse(engine::World& world, engine::GameObject& canvas, const GameContent& game);

// One stock row as the warehouse creates it on every page.
engine::Template StockRowTemplate();

}  // namespace content::screens
