#pragma once
// The mouse as a finger. A press and a release on the same button, without moving more than a
// few pixels in between, is a tap: the button's Click() runs (a toggle flips; an input field is
// reported as tapped, for the window to type into). Moving further
// turns the press into a drag, which scrolls the scroll view under the press and taps nothing.
// The wheel scrolls the scroll view under the pointer. Positions are window pixels; every call
// lays the world out afresh, so what is hit is what is shown now. Pure: no SDL.
#include "backends/sdl/canvas.hpp"
#include "engine/ref.hpp"
#include "engine/ui.hpp"

namespace engine {
class World;
}

namespace sdl {

class TouchInput {
public:
    static constexpr float kDragPixels = 8.0f;
    // Canvas units one wheel notch moves a scroll view's content.
    static constexpr float kWheelStep = 160.0f;

    // What a call did; Release reports Scrolled for a drag that scrolled at any point.
    enum class Outcome { None, Clicked, Toggled, Scrolled, InputTapped };

    Outcome Press(const engine::World& world, const Letterbox& box, float px, float py);
    Outcome Move(const engine::World& world, const Letterbox& box, float px, float py);
    Outcome Release(const engine::World& world, const Letterbox& box, float px, float py);
    // Positive notches scroll towards the top of the content.
    Outcome Wheel(const engine::World& world, const Letterbox& box, float px, float py, float notches);

    bool pressed() const { return pressed_; }
    bool dragging() const { return dragging_; }
    // The input field of the last release that reported InputTapped, while it exists.
    engine::InputField* tappedInput() const { return tappedInput_.get(); }

private:
    bool pressed_ = false;
    bool dragging_ = false;
    bool scrolled_ = false;  // this press has moved a scroll view
    float pressX_ = 0, pressY_ = 0;
    engine::Vector2 lastCanvas_;
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Toggle> toggle_;
    engine::Ref<engine::InputField> input_;
    engine::Ref<engine::InputField> tappedInput_;
    engine::Ref<engine::ScrollRect> scroll_;
};

// Moves a scroll view's content by `canvasDy` canvas units (positive: the content moves up,
// showing more of its lower part). False when it cannot scroll (content fits, or not shown).
bool ScrollBy(const engine::World& world, engine::ScrollRect& scroll, float canvasDy);

}  // namespace sdl
