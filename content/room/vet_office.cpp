#include "content/room/room_parts.hpp"
#include "engine/game_object.hpp"
#include "game/state/unit_controller.hpp"

namespace content::room {

void BuildVetOffice(RoomBuild& b, engine::GameObject& offices) {
    Station vet = MakeStation(offices, "Vet", "vet_desk", "Vet", {350.0F, 0.0F}, {320.0F, 260.0F});
    b.unit.vetBtn = vet.upgradeButton;
}

}  // namespace content::room
