#pragma once
// The parts one room is built from, each in its own file so a station's scene can change on its
// own. RoomTemplate (content/room_template.cpp) stacks them, top to bottom, in the room's root,
// which is the room's floor and a column (a vertical layout group):
//   Header    the room's title and mascot
//   Fields    field 5 at the top down to field 1, each growing a plate row (kPlateRowHeight) at
//             a time as its level rises; the column and the room container grow with them
//   Machines  the food machine (left) and the truck (right)
//   Offices   the manager and the vet, with the two powerups between them
// Workers walk between the Machines row and the fields above it. Route heights are compared in
// the worker's parent frame (the food machine or the truck): a point's height is the y of its
// world position in that frame, so field 1 is the lowest stop and field 5 the highest.
// Feeders walk the left lane (world x = kFeederLaneX), pickers the right lane (kPickerLaneX),
// so neither crosses the other's trigger areas.
#include <string>
#include <string_view>

#include "content/game_data.hpp"
#include "engine/math.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
struct Template;
}  // namespace engine

namespace brindlewick {
class BtnDisabler;
class UnitController;
}

namespace content::room {

inline constexpr float kRoomWidth = 1120.0F;
// The rows' heights at level 1; they add up to the room container's starting height.
inline constexpr float kHeaderHeight = 400.0F;
inline constexpr float kFieldHeight = 520.0F;  // one field with its first plate row
inline constexpr float kMachinesHeight = 600.0F;
inline constexpr float kOfficesHeight = 500.0F;
inline constexpr float kPlateRowHeight = 222.0F;  // each further plate row of a field
inline constexpr float kFeederLaneX = -440.0F;
inline constexpr float kPickerLaneX = 440.0F;

// What every part builder gets: the room's root (the column the rows stack in), its unit and
// its data.
struct RoomBuild {
    engine::GameObject& root;
    brindlewick::UnitController& unit;
    const RoomParams& params;
    const UnitLimits& limits;
};

// A station of the unit: its locked look (a padlock plate with the unlock button) and its
// unlocked look (the picture with the upgrade button). Each look carries its own button, so
// showing one look offers only that look's action.
struct Station {
    engine::GameObject* root = nullptr;
    engine::GameObject* locked = nullptr;
    engine::GameObject* unlocked = nullptr;
    engine::Button* unlockButton = nullptr;
    engine::Button* upgradeButton = nullptr;
};

Station MakeStation(engine::GameObject& parent, std::string name, std::string_view sprite, std::string_view title,
                    engine::Vector2 pos, engine::Vector2 size);
// Joins an upgrade button's look to what it switches: the button, the level label, and the
// price's coin and text.
void JoinLook(brindlewick::BtnDisabler& look, engine::Button& button, engine::Text& level, engine::GameObject& coin,
              engine::Text& cost);
// A machine's warning badge, hidden until the machine needs the player.
engine::GameObject& Indicator(engine::GameObject& machine, engine::Vector2 pos);
// A full-width row of the room's column, `height` tall.
engine::GameObject& Row(RoomBuild& b, std::string name, float height);

void BuildHeader(RoomBuild& b);
void BuildFields(RoomBuild& b);
// The box a field's feed machine drops when a feeder fills it (content/room/food_machine.cpp):
// made kBoxDrop above the machine's centre, it falls into it.
inline constexpr float kBoxDrop = 100.0F;
engine::Template FoodBoxTemplate();
// The Machines row holds both; each builder adds its own station to it.
void BuildFoodMachine(RoomBuild& b, engine::GameObject& machines);
void BuildTruck(RoomBuild& b, engine::GameObject& machines);
// The Offices row holds the manager, the vet and the powerups.
void BuildManagerOffice(RoomBuild& b, engine::GameObject& offices);
void BuildVetOffice(RoomBuild& b, engine::GameObject& offices);
void BuildPowerups(RoomBuild& b, engine::GameObject& offices);
// Last, once every part exists: joins the fields, the vet and the machines to the manager
// (built after them), both ways.
void WireManager(RoomBuild& b);

}  // namespace content::room
