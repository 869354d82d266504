#pragma once
// Sits on every field and adds one more row of plates when the field's level needs it (the
// field calls ExpandField): the row's container and bowls join the field, the room container
// grows by 222 and the feed machine moves down by half a row. A field has at most 4 rows.
// The field refreshes its bowls 0.5 s of game time later; the field's object is hidden and shown
// again one frame later so its layout is rebuilt, and that wait runs on an owner that stays
// shown (the unit controller), since hiding the field would stop its own routines.
// Each added row makes the rows' parent, every object up to the field and each stacking
// (LayoutGroup) object above it as much taller as the row is high, and restacks them at once;
// the room container grows by 222. Without a row template or parent nothing changes; a row
// without a second child adds no container, one without a sixth or seventh adds those bowls it
// has (both logged). Without a shown unit controller to wait on, the field is not hidden.
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/world.hpp"

namespace brindlewick {

class FieldExpander : public engine::Component {
public:
    engine::Template rowTemplate;  // one extra row of plates
    engine::Ref<engine::GameObject> fieldsParent;
    engine::Ref<engine::GameObject> feedMachine;
    int fieldsCount = 1;  // rows including the first

    void ExpandField();

private:
    static constexpr float kRoomContainerGrowth = 222.0F;

    void GrowColumn(float rowHeight);
    void RebuildLayout();
};

}  // namespace brindlewick
