/*
 * Turns pointer positions into taps and scrolling. A press records what lies under it, moves
 * decide whether it has become a drag, and the release either finishes the drag or acts on the
 * recorded target if the pointer is still over it. Dragging and the wheel share one scrolling
 * function, which converts canvas distances to a change of normalised position.
 */
#include "backends/sdl/touch.hpp"

#include <cmath>

#include "backends/sdl/layout.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace sdl {

bool ScrollBy(const engine::World& world, engine::ScrollRect& scroll, float canvasDy) {
    const engine::GameObject& viewport = scroll.gameObject();
    const float range = ScrollRange(viewport);
    // Written as a negation so that a NaN range is refused along with zero, before it is divided
    // by.
    if (!(range > 0.0f)) return false;
    const auto layout = LayOut(world);
    const LaidOut* node = FindLaidOut(layout, &viewport);
    if (!node) return false;
    // The drag is in canvas units; the content moves in the viewport's own units.
    const float unitsPerCanvas = 1.0f / std::max(1e-6f, std::hypot(node->toCanvas.c, node->toCanvas.d));
    const float before = scroll.verticalNormalizedPosition();
    // Moving the content up lowers the position: with a range of 400 and a scale of 1, 100 canvas
    // units take 0.25 off.
    scroll.SetVerticalNormalizedPosition(before - canvasDy * unitsPerCanvas / range);
    return scroll.verticalNormalizedPosition() != before;
}

TouchInput::Outcome TouchInput::Press(const engine::World& world, const Letterbox& box, float px, float py) {
    pressed_ = true;
    dragging_ = false;
    scrolled_ = false;
    pressX_ = px;
    pressY_ = py;
    lastCanvas_ = WindowToCanvas(box, px, py);
    const Hit hit = HitTest(LayOut(world), lastCanvas_);
    button_ = hit.button;
    toggle_ = hit.toggle;
    input_ = hit.input;
    scroll_ = hit.scroll;
    return Outcome::None;
}

TouchInput::Outcome TouchInput::Move(const engine::World& world, const Letterbox& box, float px, float py) {
    if (!pressed_) return Outcome::None;
    const engine::Vector2 canvas = WindowToCanvas(box, px, py);
    // Distance is measured from the press point, and the flag stays set until release, so coming
    // back to the start does not make a tap again.
    if (!dragging_ && std::hypot(px - pressX_, py - pressY_) > kDragPixels) {
        dragging_ = true;
        // The finger has travelled already: scroll from the press point, not from here on.
    }
    Outcome outcome = Outcome::None;
    if (dragging_) {
        if (engine::ScrollRect* s = scroll_.get(); s && s->IsActiveAndEnabled()) {
            if (ScrollBy(world, *s, canvas.y - lastCanvas_.y)) {
                outcome = Outcome::Scrolled;
                scrolled_ = true;
            }
        }
        // Not updated before the drag starts, so the first scroll step covers the whole distance
        // since the press.
        lastCanvas_ = canvas;
    }
    return outcome;
}

TouchInput::Outcome TouchInput::Release(const engine::World& world, const Letterbox& box, float px, float py) {
    if (!pressed_) return Outcome::None;
    // The release may lie further on than the last reported move; this applies that remainder and
    // can still turn the press into a drag.
    Move(world, box, px, py);
    pressed_ = false;
    Outcome outcome = scrolled_ ? Outcome::Scrolled : Outcome::None;
    if (!dragging_) {
        // The world may have changed since the press, so the target is looked up again and must be
        // the same object.
        const Hit hit = HitTest(LayOut(world), WindowToCanvas(box, px, py));
        if (engine::Button* b = button_.get(); b && hit.button == b) {
            if (b->Click()) outcome = Outcome::Clicked;
        } else if (engine::Toggle* t = toggle_.get(); t && hit.toggle == t && t->IsActiveAndEnabled()) {
            t->SetIsOn(!t->isOn());
            outcome = Outcome::Toggled;
        } else if (engine::InputField* f = input_.get(); f && hit.input == f && f->IsActiveAndEnabled()) {
            // Kept apart from the press's own references, which are cleared below, so the caller
            // can read it after the release.
            tappedInput_ = f;
            outcome = Outcome::InputTapped;
        }
    }
    dragging_ = false;
    button_.reset();
    toggle_.reset();
    input_.reset();
    scroll_.reset();
    return outcome;
}

TouchInput::Outcome TouchInput::Wheel(const engine::World& world, const Letterbox& box, float px, float py,
                                      float notches) {
    const Hit hit = HitTest(LayOut(world), WindowToCanvas(box, px, py));
    if (!hit.scroll || notches == 0.0f) return Outcome::None;
    // The sign is turned because a positive distance shows lower content: one notch gives -160,
    // towards the top.
    return ScrollBy(world, *hit.scroll, -notches * kWheelStep) ? Outcome::Scrolled : Outcome::None;
}

}  // namespace sdl
