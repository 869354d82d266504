/*
 * Flattens the world's object tree into a list in draw order and answers taps from that list.
 * LayOut walks each root depth first, combining transforms, animator motion, clipping and
 * scrolling into one LaidOut per object shown. HitTest reads the list backwards, so what is drawn
 * last is hit first. The entries hold plain pointers to the objects, so a layout must not be used
 * after its objects are gone.
 */
#include "backends/sdl/layout.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backends/sdl/motion.hpp"
#include "backends/sdl/window.hpp"
#include "engine/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace sdl {

using engine::Vector2;

// The product applies n first, then m: a shift by 10 times a scale by 2 takes x = 1 to 12, not 22.
Affine operator*(const Affine& m, const Affine& n) {
    Affine r;
    r.a = m.a * n.a + m.c * n.b;
    r.b = m.b * n.a + m.d * n.b;
    r.c = m.a * n.c + m.c * n.d;
    r.d = m.b * n.c + m.d * n.d;
    r.tx = m.a * n.tx + m.c * n.ty + m.tx;
    r.ty = m.b * n.tx + m.d * n.ty + m.ty;
    return r;
}

std::optional<Affine> Affine::Inverse() const {
    const float det = a * d - b * c;
    // An object scaled to nothing on one axis has no inverse; NaN and infinity are refused here
    // too.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return std::nullopt;
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverted entries set just above, so it must follow them.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine Affine::Local(Vector2 position, Vector2 scale, float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    // Scales first, then turns, then moves: with scale 2 and 90 degrees, the point (1, 0) lands 2
    // above the position.
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

ClipRect ClipRect::Intersect(const ClipRect& o) const {
    // Rectangles that do not overlap give left beyond right or bottom beyond top; nothing is
    // normalised.
    return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
}

Vector2 LaidOut::CanvasSize() const {
    // The lengths of the transformed axes, so neither turning nor mirroring changes the size's
    // sign.
    return {std::hypot(toCanvas.a, toCanvas.b) * size.x, std::hypot(toCanvas.c, toCanvas.d) * size.y};
}

float LaidOut::CanvasDegrees() const {
    return std::atan2(toCanvas.b, toCanvas.a) * 180.0f / std::numbers::pi_v<float>;
}

bool LaidOut::Contains(Vector2 canvas) const {
    if (clip && !clip->Contains(canvas)) return false;
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    const auto inv = toCanvas.Inverse();
    if (!inv) return false;
    // Testing in the object's own units keeps the hit exact for a turned rectangle, where
    // CanvasBounds would be too generous.
    const Vector2 local = inv->Apply(canvas);
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

ClipRect LaidOut::CanvasBounds() const {
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    const Vector2 corners[] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    // Starts inside out, so the first corner sets all four sides.
    ClipRect r{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (Vector2 c : corners) {
        const Vector2 p = toCanvas.Apply(c);
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.bottom = std::min(r.bottom, p.y);
        r.top = std::max(r.top, p.y);
    }
    return r;
}

float ContentOffset(float contentHeight, float viewportHeight, float normalizedY) {
    const float range = contentHeight - viewportHeight;
    // Written as a negation so that NaN also yields 0, as does content that fits the viewport.
    if (!(range > 0.0f)) return 0.0f;
    // Content 1000 high in a viewport of 400 has a range of 600: position 1 gives 0, 0.25 gives
    // 450 and 0 gives 600.
    return range * (1.0f - std::clamp(normalizedY, 0.0f, 1.0f));
}

namespace {

float ContentHeight(const engine::GameObject& content) {
    // The scale counts because the result is compared with the viewport's height, in the
    // viewport's units.
    return content.sizeDelta().y * std::fabs(content.localScale().y);
}

bool IsControl(const engine::GameObject& o) {
    if (const auto* c = o.GetComponent<engine::Button>(); c && c->enabled()) return true;
    if (const auto* c = o.GetComponent<engine::Toggle>(); c && c->enabled()) return true;
    if (const auto* c = o.GetComponent<engine::InputField>(); c && c->enabled()) return true;
    return false;
}

// The motion as a transform in the object's own units: turned and scaled about the pivot, then
// shifted.
Affine MotionLocal(const Motion& m, Vector2 size) {
    const Vector2 pivot{m.pivot.x * size.x, m.pivot.y * size.y};
    // The pivot is a fraction of the size, measured from the centre. With width 100, pivot 0.5 and
    // scale 2, the point at 50 stays put and the centre moves to -50.
    const Affine about = Affine::Local({pivot.x + m.shift.x * size.x, pivot.y + m.shift.y * size.y}, {m.scale, m.scale}, m.degrees);
    return about * Affine{1, 0, 0, 1, -pivot.x, -pivot.y};
}

// The rectangle a motion is sized by: the object's own, or for a bare holder of looks (a worker
// whose front and back are children) the largest of its shown children's.
Vector2 MotionSize(const engine::GameObject& o) {
    Vector2 size = o.sizeDelta();
    if (size.x > 0.0f && size.y > 0.0f) return size;
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        const engine::GameObject* child = o.GetChild(i);
        if (!child || !child->activeSelf()) continue;
        const Vector2 c = child->sizeDelta();
        // Compared by area, and only among direct children.
        if (c.x * c.y > size.x * size.y) size = c;
    }
    return size;
}

// What a parent's motion hands down: the look of an animated object covers its whole subtree.
struct Inherited {
    float fade = 1.0f;
    bool grey = false;
    bool hidden = false;
};

struct Walker {
    std::vector<LaidOut>& out;

    // `parent` is the parent's transform as drawn, `still` the same without any animator's motion.
    void Visit(const engine::GameObject& o, const Affine& parent, const Affine& still, std::optional<ClipRect> clip,
               bool dimmed, int depth, const std::optional<float>& placedY, Inherited look) {
        // An inactive object takes its whole subtree out of the layout.
        if (!o.activeSelf()) return;
        const engine::Vector3 lp = o.localPosition();
        const engine::Vector3 ls = o.localScale();
        const Vector2 position{lp.x, placedY ? *placedY : lp.y};
        const Affine local = Affine::Local(position, {ls.x, ls.y}, o.localEulerZ());
        // Controls do not ride along with an animated look: the truck's button stays put while
        // the truck drives off.
        const bool control = IsControl(o);
        // An ancestor's fade, grey and hiding stop here; the control's own animator, applied
        // below, still counts.
        if (control) look = {};
        const Affine& base = control ? still : parent;

        Motion motion;
        if (const auto* anim = o.GetComponent<engine::Animator>(); anim && anim->enabled()) motion = MotionOf(*anim);
        LaidOut node;
        node.object = &o;
        node.size = o.sizeDelta();
        node.toCanvas = base * local;
        const Vector2 motionSize = motion.still() ? node.size : MotionSize(o);
        if (!motion.still()) node.toCanvas = node.toCanvas * MotionLocal(motion, motionSize);
        if (motion.away > 0.0f) {
            // Far enough right that the rectangle's left edge clears the canvas.
            LaidOut sized = node;
            sized.size = motionSize;
            const ClipRect bounds = sized.CanvasBounds();
            // On a canvas 400 wide with the left edge at -100, the distance is 200 + 100 + 40 =
            // 340, and away 0.5 moves it 170.
            const float distance = std::max(0.0f, kCanvasWidth * 0.5f - bounds.left) + 40.0f;
            node.toCanvas.tx += distance * motion.away;
        }
        look.fade *= motion.fade;
        look.grey = look.grey || motion.grey;
        look.hidden = look.hidden || motion.hidden;
        node.fade = look.fade;
        node.grey = look.grey;
        node.sparkle = motion.sparkle;
        node.clip = clip;
        node.depth = depth;
        if (const auto* button = o.GetComponent<engine::Button>(); button && button->enabled() && !button->interactable) {
            // Passed on to the children, so the label of a button that cannot be used dims with
            // it.
            dimmed = true;
        }
        node.dimmed = dimmed;
        // The children of a hidden object are still visited, since a control among them clears the
        // hiding.
        if (!look.hidden) out.push_back(node);

        std::optional<float> contentY;
        std::optional<ClipRect> childClip = clip;
        if (o.GetComponent<engine::ScrollRect>()) {
            const ClipRect own = node.CanvasBounds();
            // Narrows the clip for the children only; the viewport itself keeps the clip it was
            // given.
            childClip = clip ? clip->Intersect(own) : own;
            if (const engine::GameObject* content = o.GetChild(0)) {
                const auto* scroll = o.GetComponent<engine::ScrollRect>();
                const float viewH = node.size.y;
                const float contentH = ContentHeight(*content);
                // Lines up the top edges, then scrolls. With a viewport of 400 and content of
                // 1000, the centre starts at 200 - 500 = -300 and reaches 300 at the bottom.
                contentY = viewH * 0.5f - contentH * 0.5f +
                           ContentOffset(contentH, viewH, scroll->verticalNormalizedPosition());
            }
        }
        const Affine self = node.toCanvas;
        const Affine selfStill = base * local;
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            const engine::GameObject* child = o.GetChild(i);
            if (!child) continue;
            // Only the first child is the scrolled content; the others keep their own y.
            Visit(*child, self, selfStill, childClip, dimmed, depth + 1, i == 0 ? contentY : std::nullopt, look);
        }
    }
};

bool IsTarget(const engine::GameObject& o) {
    if (const auto* c = o.GetComponent<engine::Image>(); c && c->enabled()) return true;
    if (const auto* c = o.GetComponent<engine::Button>(); c && c->enabled()) return true;
    if (const auto* c = o.GetComponent<engine::Toggle>(); c && c->enabled()) return true;
    if (const auto* c = o.GetComponent<engine::InputField>(); c && c->enabled()) return true;
    if (const auto* c = o.GetComponent<engine::ScrollRect>(); c && c->enabled()) return true;
    return false;
}

}  // namespace

float ScrollRange(const engine::GameObject& viewport) {
    const engine::GameObject* content = viewport.GetChild(0);
    if (!content) return 0.0f;
    return std::max(0.0f, ContentHeight(*content) - viewport.sizeDelta().y);
}

std::vector<LaidOut> LayOut(const engine::World& world) {
    std::vector<LaidOut> out;
    Walker walker{out};
    for (std::size_t i = 0; i < world.rootCount(); ++i) {
        if (const engine::GameObject* root = world.GetRoot(i)) {
            // Roots start from the identity, so their positions are canvas units from the centre.
            walker.Visit(*root, Affine{}, Affine{}, std::nullopt, false, 0, std::nullopt, {});
        }
    }
    return out;
}

Hit HitTest(const std::vector<LaidOut>& layout, Vector2 canvas) {
    Hit hit;
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        if (!IsTarget(*it->object) || !it->Contains(canvas)) continue;
        hit.target = it->object;
        // The topmost target ends the search even if it handles nothing, so a plain image blocks a
        // button beneath it.
        break;
    }
    if (!hit.target) return hit;
    bool handlerFound = false;
    // Climbs from the target to the nearest enabled handler, so a tap on a label's image reaches
    // its button. The scroll area is sought separately, so one hit can carry both a button and the
    // list around it.
    for (const engine::GameObject* o = hit.target; o; o = o->parent()) {
        if (!handlerFound) {
            if (auto* b = o->GetComponent<engine::Button>(); b && b->enabled()) {
                hit.button = b;
                handlerFound = true;
            } else if (auto* t = o->GetComponent<engine::Toggle>(); t && t->enabled()) {
                hit.toggle = t;
                handlerFound = true;
            } else if (auto* f = o->GetComponent<engine::InputField>(); f && f->enabled()) {
                hit.input = f;
                handlerFound = true;
            }
        }
        if (!hit.scroll) {
            if (auto* s = o->GetComponent<engine::ScrollRect>(); s && s->enabled()) hit.scroll = s;
        }
    }
    return hit;
}

const LaidOut* FindLaidOut(const std::vector<LaidOut>& layout, const engine::GameObject* object) {
    for (const LaidOut& n : layout) {
        // The pointer goes into the caller's vector and lasts only while that vector is unchanged.
        // Inactive and hidden objects have no entry and give nullptr.
        if (n.object == object) return &n;
    }
    return nullptr;
}

}  // namespace sdl
