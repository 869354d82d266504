#pragma once
// The warehouse screen's yard under its pages: a truck that drives in to the loading door,
// waits while the pulley lowers a box onto it, sounds the horn and drives off. It plays each
// time the screen is shown and again after a purchase made while the truck is not on its way;
// a purchase during a run adds nothing, the run under way delivers it.
namespace brindlewick {
class WarehouseManager;
}
namespace engine {
class GameObject;
}

namespace content::screens {

// Builds the yard on the warehouse panel, centred at height `y` (panel units), and ties it to
// the warehouse's purchases.
engine::GameObject& BuildWarehouseYard(engine::GameObject& panel, float y, brindlewick::WarehouseManager& warehouse);

}  // namespace content::screens
