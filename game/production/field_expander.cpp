/*
 * Adds a row of plates to a field and makes the surrounding layout fit it. ExpandField creates the
 * row from the template, hands its container and bowls to the FieldController on the same object,
 * and passes the row's height to GrowColumn and half of it to the feed machine's position.
 * RebuildLayout comes last, so the field is hidden and shown again only after the sizes have
 * changed. The row count is the state kept between calls: it limits growth and places the next
 * row.
 */
#include "game/production/field_expander.hpp"

#include <vector>

#include "engine/game_object.hpp"
#include "engine/platform/services.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "game/production/field_controller.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"

namespace brindlewick {
namespace {

constexpr std::size_t kContainerChild = 1;
constexpr std::size_t kBowlChildren[] = {5, 6};

// The handle is taken by value, so it lives in the coroutine across the wait; it is tested
// afterwards because the object may be destroyed meanwhile.
engine::Routine ShowAgainAfter(engine::Ref<engine::GameObject> object, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (object) object->SetActive(true);
}

void Grow(engine::GameObject& o, float height) {
    engine::Vector2 size = o.sizeDelta();
    size.y += height;
    o.SetSizeDelta(size);
}

}  // namespace

void FieldExpander::ExpandField() {
    if (fieldsCount > 3) return;  // a field has at most 4 rows
    if (!fieldsParent || !rowTemplate.build) {
        engine::log().Warning("ExpandField: '" + gameObject().name + "' has no row template or no parent for rows");
        return;
    }
    ++fieldsCount;
    engine::GameObject* row = Instantiate(rowTemplate, fieldsParent.get());
    if (!row) return;
    // The count is already raised here, so the first added row (1 to 2) goes to sibling index 2
    // and the next to 3.
    row->SetSiblingIndex(static_cast<std::size_t>(fieldsCount));
    const float rowHeight = row->sizeDelta().y;

    auto* field = GetComponent<FieldController>();
    if (row->childCount() > kContainerChild) {
        engine::GameObject& container = *row->GetChild(kContainerChild);
        if (field) {
            field->AddContainers(container);
            for (std::size_t i : kBowlChildren) {
                if (i < container.childCount()) {
                    field->foods.emplace_back(container.GetChild(i));
                } else {
                    engine::log().Warning("ExpandField: the row's container has no bowl at child " + std::to_string(i));
                }
            }
            // The delayed call holds a handle rather than the raw pointer, as the field may be
            // gone when it runs.
            field->Invoke("UpdateFood", 0.5, [f = engine::Ref<FieldController>(field)] {
                if (f) f->UpdateFood();
            });
        }
    } else {
        engine::log().Warning("ExpandField: the new row has no animal container");
    }
    GrowColumn(rowHeight);
    if (GameStateController* state = GameStateController::instance.get()) {
        if (state->RoomContainer) Grow(*state->RoomContainer, kRoomContainerGrowth);
    }
    if (feedMachine) {
        engine::Vector3 p = feedMachine->localPosition();
        p.y += rowHeight / 2;
        feedMachine->SetLocalPosition(p);
    }
    RebuildLayout();
}

void FieldExpander::GrowColumn(float rowHeight) {
    engine::GameObject& self = gameObject();
    const GameStateController* state = GameStateController::instance.get();
    const engine::GameObject* roomContainer = state ? state->RoomContainer.get() : nullptr;
    std::vector<engine::LayoutGroup*> stacks;
    bool aboveField = false;
    // The walk stops below the room container, which ExpandField grows by its own fixed amount;
    // growing it here too would count the row twice.
    for (engine::GameObject* o = fieldsParent.get(); o && o != roomContainer; o = o->parent()) {
        auto* stack = o->GetComponent<engine::LayoutGroup>();
        // Above the field only the stacking rows hold it (the room's column and its Fields row).
        if (aboveField && !stack) break;
        Grow(*o, rowHeight);
        if (stack) stacks.push_back(stack);
        if (o == &self) aboveField = true;
        // When the rows' parent lies outside the field, only that one object grows.
        if (!o->IsChildOf(self) && !aboveField) break;  // a rows' parent outside the field
    }
    // Innermost first, so each column stacks children that already have their new size.
    for (engine::LayoutGroup* stack : stacks) stack->Arrange();
}

void FieldExpander::RebuildLayout() {
    // Hiding the field stops its own routines, so the wait to show it again runs on the unit.
    engine::GameObject& self = gameObject();
    UnitController* host = nullptr;
    // The search starts at the parent, so a controller on the field itself, which would be hidden
    // with it, is not chosen.
    if (self.parent()) host = self.parent()->GetComponentInParent<UnitController>();
    if (!host) host = UnitController::instance.get();
    if (!host || !host->gameObject().activeInHierarchy() || host->gameObject().IsChildOf(self)) return;
    self.SetActive(false);
    const engine::RoutineHandle wait = host->StartCoroutine(ShowAgainAfter(engine::Ref<engine::GameObject>(self), time().deltaTime));
    // If the wait did not start, nothing else here would show the field again, so it is shown at
    // once.
    if (!wait.IsRunning()) self.SetActive(true);
}

}  // namespace brindlewick
