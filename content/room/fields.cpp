#include <array>
#include <string>

#include "content/room/room_parts.hpp"
#include "content/ui_kit.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/state/unit_controller.hpp"

namespace content::room {

using engine::GameObject;
using engine::TextAlignment;
using engine::Vector2;
namespace palette = ui::palette;

// Field 5 at the top down to field 1 just above the machines. The first one's locked look
// (shown while the tutorial holds it) carries its unlock button; every field has its own
// upgrade or unlock button.
void BuildFields(RoomBuild& b) {
    GameObject& fields = Row(b, "Fields", kFieldsPerRoom * kFieldHeight);
    fields.AddComponent<engine::LayoutGroup>();
    b.unit.fieldParent = &fields;
    std::array<engine::Button*, kFieldsPerRoom> fieldButtons{};
    const Vector2 buttonPos{330.0F, -170.0F};
    const Vector2 buttonSize{280.0F, 80.0F};
    for (int f = kFieldsPerRoom - 1; f >= 0; --f) {
        GameObject& field = ui::Node(fields, "Field" + std::to_string(f + 1), {0.0F, 0.0F}, {1040.0F, kFieldHeight});
        ui::Picture(field, "Plot", f == 0 ? "field_plot" : "field_locked", {0.0F, 0.0F}, {1000.0F, 480.0F});
        ui::Label(field, "Name", "Field " + std::to_string(f + 1), {-330.0F, 190.0F}, {300.0F, 60.0F}, 38.0F,
                  TextAlignment::MiddleLeft, palette::white);
        fieldButtons[static_cast<std::size_t>(f)] =
            &ui::ButtonNode(field, "FieldBtn", "button", buttonPos, buttonSize, f == 0 ? palette::green : palette::amber,
                            f == 0 ? "Lvl 1" : "Unlock", 36.0F);
        if (f == 0) {
            GameObject& locked = ui::Picture(field, "Locked", "field_locked", {0.0F, 0.0F}, {1000.0F, 480.0F});
            b.unit.field1UnlockBtn =
                &ui::ButtonNode(locked, "UnlockBtn", "button", buttonPos, buttonSize, palette::amber, "Unlock", 36.0F);
            locked.SetActive(false);
            b.unit.fieldLocked = &locked;
        }
    }
    b.unit.field1Btn = fieldButtons[0];
    b.unit.field2Btn = fieldButtons[1];
    b.unit.field3Btn = fieldButtons[2];
    b.unit.field4Btn = fieldButtons[3];
    b.unit.field5Btn = fieldButtons[4];
}

}  // namespace content::room
