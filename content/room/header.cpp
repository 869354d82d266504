/*
 * One room parameter, the animal's name, fills both the title and the mascot's "animal:" picture
 * key, so the two parts of the header cannot disagree.
 */
#include "content/room/room_parts.hpp"
#include "content/ui_kit.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"

namespace content::room {

void BuildHeader(RoomBuild& b) {
    engine::GameObject& header = Row(b, "Header", kHeaderHeight);
    ui::Label(header, "Title", b.params.animalManaging + " Farm", {0.0F, 90.0F}, {900.0F, 110.0F}, 64.0F,
              engine::TextAlignment::MiddleCenter, ui::palette::kWhite);
    ui::Picture(header, "Mascot", "animal:" + b.params.animalManaging, {0.0F, -60.0F}, {150.0F, 150.0F});
}

}  // namespace content::room
