#pragma once
// One room as the scene editor would hold it: the unit controller with the room's parameters,
// the floor, and the places of its manager, vet, fields, food machine, truck and powerups.
#include "content/game_data.hpp"

namespace engine {
struct Template;
}  // namespace engine

namespace content {

// The template of one room (and of the tutorial room), as the game state spawns it; it holds
// its own copy of the room's parameters.
engine::Template RoomTemplate(const RoomParams& room, const UnitLimits& limits);

}  // namespace content
