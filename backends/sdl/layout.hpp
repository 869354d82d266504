#pragma once
// The scene as the window sees it: every shown object in draw order (tree order, parent
// before children, later siblings on top) with its transform to the canvas, its rectangle and
// the clip of the scroll views around it. Drawing and hit-testing both read this one list, so
// a tap lands on exactly what is drawn. Pure: no SDL.
//
// Scroll views: a ScrollRect's object rectangle is the viewport and its first child is the
// content. The view places the content vertically itself (the content's own y is not used):
// at vertical position 1 the content's top meets the viewport's top, at 0 its bottom meets the
// viewport's bottom, offset = (contentHeight - viewportHeight) * (1 - y), and content no taller
// than the viewport stays top-aligned. Everything below the viewport is clipped to it.
//
// Animators move what they sit on (motion.hpp), sized by the object's rectangle (or, for a bare
// holder of looks, its largest shown child's): the motion is part of the object's transform, so
// its children follow it and taps land on it where it is drawn; an object its motion hides is
// left out with what is under it. Buttons, toggles and input fields never ride along with an
// ancestor's motion: they keep their place and their own look.
//
// Hit targets are objects with an enabled Image, Button, Toggle, InputField or ScrollRect. The topmost
// target under a point takes the tap, like an opaque panel does on a phone: a popup's backdrop
// or a greyed-out button swallows it instead of passing it to what lies beneath.
#include <optional>
#include <vector>

#include "engine/math.hpp"

namespace engine {
class World;
class GameObject;
class Button;
class Toggle;
class ScrollRect;
class InputField;
}  // namespace engine

namespace sdl {

// x' = a x + c y + tx,  y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    engine::Vector2 Apply(engine::Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    engine::Vector2 ApplyVector(engine::Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    friend Affine operator*(const Affine& m, const Affine& n);  // m after n
    // Nullopt for a degenerate transform (a zero scale), which nothing can hit.
    std::optional<Affine> Inverse() const;
    // Scale, then rotation (degrees, counter-clockwise), then translation.
    static Affine Local(engine::Vector2 position, engine::Vector2 scale, float degrees);
};

struct ClipRect {
    float left = 0, bottom = 0, right = 0, top = 0;  // canvas units
    bool Contains(engine::Vector2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
    ClipRect Intersect(const ClipRect& o) const;
    bool Empty() const { return right <= left || top <= bottom; }
};

struct LaidOut {
    const engine::GameObject* object = nullptr;
    Affine toCanvas;               // object-local units to canvas units
    engine::Vector2 size;          // the object's rectangle (sizeDelta), centred at local (0, 0)
    std::optional<ClipRect> clip;  // from enclosing scroll views; none: unclipped
    bool dimmed = false;           // inside a button that is not interactable
    float fade = 1.0f;             // opacity from an animator's motion here or above (motion.hpp)
    bool grey = false;             // drawn without colour (a dead animal)
    float sparkle = 0.0f;          // opacity of a burst of light drawn over it
    int depth = 0;

    // The rectangle on the canvas as drawn: centre, size and rotation (counter-clockwise).
    engine::Vector2 CanvasCentre() const { return {toCanvas.tx, toCanvas.ty}; }
    engine::Vector2 CanvasSize() const;
    float CanvasDegrees() const;
    // Whether a canvas point falls in the rectangle and inside the clip.
    bool Contains(engine::Vector2 canvas) const;
    // The canvas box around the (possibly turned) rectangle.
    ClipRect CanvasBounds() const;
};

// Every shown object of the world, in draw order.
std::vector<LaidOut> LayOut(const engine::World& world);

// The scroll distance of a scroll view (content height minus viewport height, in viewport
// units; 0 when it has no content or the content fits) and the content's vertical offset.
float ScrollRange(const engine::GameObject& viewport);
float ContentOffset(float contentHeight, float viewportHeight, float normalizedY);

struct Hit {
    const engine::GameObject* target = nullptr;  // the topmost target under the point
    engine::Button* button = nullptr;            // nearest enabled button at or above the target
    engine::Toggle* toggle = nullptr;            // nearest enabled toggle, when no button is nearer
    engine::InputField* input = nullptr;         // nearest enabled input field, when nothing above is nearer
    engine::ScrollRect* scroll = nullptr;        // nearest enabled scroll view at or above it
};
Hit HitTest(const std::vector<LaidOut>& layout, engine::Vector2 canvas);

// The entry for `object`, or nullptr when it is not shown.
const LaidOut* FindLaidOut(const std::vector<LaidOut>& layout, const engine::GameObject* object);

}  // namespace sdl
