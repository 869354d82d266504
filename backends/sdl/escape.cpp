#include "backends/sdl/escape.hpp"

#include "backends/sdl/layout.hpp"
#include "engine/closable.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace sdl {

bool CloseTopmostPopup(engine::World& world) {
    const std::vector<LaidOut> layout = LayOut(world);
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        const engine::Closable* popup = it->object->GetComponent<engine::Closable>();
        if (!popup || !popup->IsActiveAndEnabled()) continue;
        engine::Button* close = popup->closeButton.get();
        if (!close) return false;
        // Only what a finger could tap: the button shown, and on top at its centre.
        const LaidOut* button = FindLaidOut(layout, &close->gameObject());
        if (!button || HitTest(layout, button->CanvasCentre()).button != close) return false;
        return close->Click();
    }
    return false;
}

}  // namespace sdl
