/*
 * Turns the laid-out list into SDL drawing, node by node in list order, so later nodes cover
 * earlier ones. Draw sets the clip for a node, then paints its picture, switch knob, text, input
 * and sparkle in that order. Positions go from node units through toCanvas to canvas units and
 * through the letterbox to window pixels; colours go through ToRgba for dimming and then take on
 * the motion's grey and fade. The clip last set is remembered across nodes, and Draw must reset it
 * at the start of each frame because it is compared in canvas units.
 */
#include "backends/sdl/painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backends/sdl/text_cache.hpp"
#include "backends/sdl/window.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"

namespace sdl {

using engine::Vector2;

namespace {

unsigned char Byte(float v) {
    // NaN passes through clamp unchanged and has no usable rounding, so it becomes 0 here;
    // infinities also give 0, not 255. In range, 0.5 becomes 127.5 and rounds to 128.
    if (!std::isfinite(v)) return 0;
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_FPoint ToPixel(const Letterbox& box, Vector2 canvas) {
    const Vector2 p = CanvasToWindow(box, canvas);
    return {p.x, p.y};
}

LineAlign HorizontalOf(engine::TextAlignment a) {
    switch (a) {
        case engine::TextAlignment::UpperLeft:
        case engine::TextAlignment::MiddleLeft:
        case engine::TextAlignment::LowerLeft: return LineAlign::Left;
        case engine::TextAlignment::UpperRight:
        case engine::TextAlignment::MiddleRight:
        case engine::TextAlignment::LowerRight: return LineAlign::Right;
        // Any alignment not listed above, the centred ones included, is centred across the box.
        default: return LineAlign::Center;
    }
}

// -1 upper, 0 middle, 1 lower.
int VerticalOf(engine::TextAlignment a) {
    switch (a) {
        case engine::TextAlignment::UpperLeft:
        case engine::TextAlignment::UpperCenter:
        case engine::TextAlignment::UpperRight: return -1;
        case engine::TextAlignment::LowerLeft:
        case engine::TextAlignment::LowerCenter:
        case engine::TextAlignment::LowerRight: return 1;
        default: return 0;
    }
}

// An animator's look over the control's own colour (layout.hpp): greyed, then faded.
Rgba Greyed(Rgba c, bool grey) {
    if (grey) {
        // The weights add up to 256, so the shift by 8 keeps white at 255 and the sum always fits
        // a byte. Pure red gives 77 * 255 >> 8 = 76. Alpha is left alone.
        const auto l = static_cast<unsigned char>((77 * c.r + 150 * c.g + 29 * c.b) >> 8);
        c.r = c.g = c.b = l;
    }
    return c;
}

Rgba WithLook(Rgba c, const LaidOut& node) {
    c = Greyed(c, node.grey);
    // Fade multiplies the alpha the colour already has: 240 at fade 0.5 becomes 120. A node at
    // full opacity skips the round trip and keeps its exact byte.
    if (node.fade < 1.0f) c.a = Byte(static_cast<float>(c.a) / 255.0f * node.fade);
    return c;
}

}  // namespace

Rgba ToRgba(engine::Color c, bool dimmed, bool isText) {
    Rgba out{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    if (!dimmed) return out;
    // Greyed out: pictures go a darker grey, text keeps its lightness so it stays readable on them.
    const float grey = (0.30f * c.r + 0.59f * c.g + 0.11f * c.b) * (isText ? 1.0f : 0.72f);
    // A trace of the own hue (15%) stays in the grey. A dimmed white picture has grey 0.72 and
    // comes out at 0.15 + 0.612 = 0.762, byte 194, while dimmed white text stays at full white and
    // loses only alpha.
    const auto mixed = [grey](float v) { return Byte(0.15f * v + 0.85f * grey); };
    return {mixed(c.r), mixed(c.g), mixed(c.b), Byte(c.a * (isText ? 0.85f : 0.8f))};
}

Painter::Painter(SDL_Renderer* renderer, Art& art, TextCache& text) : renderer_(renderer), art_(art), text_(text) {}

void Painter::ApplyClip(const LaidOut& node, const Letterbox& box) {
    // Nothing draws over the letterbox bars: whatever leaves the canvas (a truck driving off)
    // is cut at its edge.
    ClipRect c{-kCanvasWidth * 0.5f, -kCanvasHeight * 0.5f, kCanvasWidth * 0.5f, kCanvasHeight * 0.5f};
    if (node.clip) c = c.Intersect(*node.clip);
    // Neighbouring nodes often share a clip, so an equal one is not sent to SDL again. The
    // letterbox is not part of the comparison, which holds because one Draw uses a single box and
    // clears clipped_ first.
    if (clipped_ && c.left == lastClip_.left && c.right == lastClip_.right && c.top == lastClip_.top &&
        c.bottom == lastClip_.bottom) {
        return;
    }
    // Canvas y points up and window y down, so the clip's top edge gives the smaller pixel y.
    const Vector2 topLeft = CanvasToWindow(box, {c.left, c.top});
    const Vector2 bottomRight = CanvasToWindow(box, {c.right, c.bottom});
    SDL_Rect r;
    // Rounding goes outwards so partly covered edge pixels stay visible: 10.4 to 20.2 becomes x =
    // 10 and width 11. An inverted clip, from rectangles that do not meet, ends up with width or
    // height 0.
    r.x = static_cast<int>(std::floor(topLeft.x));
    r.y = static_cast<int>(std::floor(topLeft.y));
    r.w = std::max(0, static_cast<int>(std::ceil(bottomRight.x)) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(bottomRight.y)) - r.y);
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip as "no clip"; a one-pixel clip off-screen hides everything.
        r = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
    clipped_ = true;
    // The canvas clip is stored even when it is empty, since Draw tests each node's bounds against
    // it.
    lastClip_ = c;
}

// `radius` is in canvas units; `fill` is the share of the width kept, measured from the node's own
// left edge.
void Painter::FillShape(const LaidOut& node, const Letterbox& box, Rgba colour, float radius, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (colour.a == 0 || fill <= 0.0f || node.size.x <= 0.0f || node.size.y <= 0.0f) return;
    if (radius <= 0.0f && node.toCanvas.b == 0.0f && node.toCanvas.c == 0.0f) {
        // An upright plain rectangle (a backdrop) is a rectangle fill, far cheaper than triangles.
        const Vector2 size = node.CanvasSize();
        PixelRect r = CanvasRectToWindow(box, node.CanvasCentre(), size);
        if (node.toCanvas.a < 0.0f) r.x += r.w * (1.0f - fill);  // mirrored: the kept part is on the right
        const SDL_FRect rect{r.x, r.y, r.w * fill, r.h};
        // An opaque colour needs no blending. Each path sets the blend mode itself, so none relies
        // on what the previous shape left behind.
        SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    const float hx = node.size.x * 0.5f;
    const float hy = node.size.y * 0.5f;
    const float left = -hx;
    // Cutting in local units lets the cut turn and mirror with the node: width 200 at fill 0.25
    // runs from -100 to -50.
    const float right = -hx + node.size.x * fill;
    // The radius is in canvas units; the shape is built in the node's own units.
    const float unitsPerCanvas = 1.0f / std::max(1e-6f, std::hypot(node.toCanvas.a, node.toCanvas.b));
    // Capped at half the filled width and half the height so the corner centres never cross; a
    // nearly empty bar therefore gets smaller corners.
    float r = std::min({radius * unitsPerCanvas, (right - left) * 0.5f, hy});
    r = std::max(0.0f, r);

    std::vector<Vector2> outline;
    if (r < 0.5f) {
        outline = {{left, -hy}, {right, -hy}, {right, hy}, {left, hy}};
    } else {
        constexpr int kSteps = 6;
        // The order matters: corner k sweeps from k * 90 to (k + 1) * 90 degrees, so the centres
        // must run counter-clockwise from the top right. Each arc has 7 points, 28 in all, and
        // straight edges form between one arc's end and the next one's start.
        const Vector2 centres[] = {{right - r, hy - r}, {left + r, hy - r}, {left + r, -hy + r}, {right - r, -hy + r}};
        for (int corner = 0; corner < 4; ++corner) {
            for (int i = 0; i <= kSteps; ++i) {
                const float t = (static_cast<float>(corner) + static_cast<float>(i) / kSteps) *
                                std::numbers::pi_v<float> * 0.5f;
                outline.push_back({centres[corner].x + r * std::cos(t), centres[corner].y + r * std::sin(t)});
            }
        }
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(outline.size() + 1);
    const SDL_Color c{colour.r, colour.g, colour.b, colour.a};
    const Vector2 centre{(left + right) * 0.5f, 0.0f};
    vertices.push_back({ToPixel(box, node.toCanvas.Apply(centre)), c, {0, 0}});
    for (Vector2 p : outline) vertices.push_back({ToPixel(box, node.toCanvas.Apply(p)), c, {0, 0}});
    std::vector<int> indices;
    const int n = static_cast<int>(outline.size());
    indices.reserve(static_cast<std::size_t>(n) * 3);
    for (int i = 0; i < n; ++i) {
        // A fan around vertex 0, the centre, which works because the outline is convex. The modulo
        // closes it: with 4 points the last triangle is 0, 4, 1.
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Painter::DrawText(const LaidOut& node, const Letterbox& box) {
    const auto* text = node.object->GetComponent<engine::Text>();
    if (!text || !text->enabled() || text->text.empty()) return;
    DrawString(node, box, text->text, text->fontSize, text->alignment, text->color, 0.0f);
}

void Painter::DrawInput(const LaidOut& node, const Letterbox& box, bool typing) {
    const auto* input = node.object->GetComponent<engine::InputField>();
    if (!input || !input->enabled()) return;
    // The bar is added before the empty check, so an empty field still shows a cursor while it is
    // being typed into.
    const std::string shown = typing ? input->text + "|" : input->text;
    if (shown.empty()) return;
    // The text fills about half the box's height, inset from its left edge.
    constexpr engine::Color kInk{0.23f, 0.18f, 0.15f, 1.0f};
    DrawString(node, box, shown, node.size.y * 0.5f, engine::TextAlignment::MiddleLeft, kInk, node.size.y * 0.25f);
}

void Painter::DrawString(const LaidOut& node, const Letterbox& box, const std::string& str, float fontSize,
                         engine::TextAlignment alignment, engine::Color color, float inset) {
    // Text height follows the node's vertical axis (c, d), while the inset below follows the
    // horizontal one (a, b). Font size 30 in an unscaled node with box scale 1.5 is built at 45
    // pixels.
    const float unitScale = std::hypot(node.toCanvas.c, node.toCanvas.d) * box.scale;
    const int pixelSize = static_cast<int>(std::lround(fontSize * unitScale));
    if (pixelSize < 1) return;
    Vector2 sizeCanvas = node.CanvasSize();
    const float insetCanvas = inset * std::hypot(node.toCanvas.a, node.toCanvas.b);
    // The inset comes off both sides while the box stays centred on the node, so the left edge
    // moves in by exactly one inset.
    sizeCanvas.x = std::max(0.0f, sizeCanvas.x - 2.0f * insetCanvas);
    const int wrap = static_cast<int>(std::lround(sizeCanvas.x * box.scale));
    const LineAlign h = HorizontalOf(alignment);
    // The fade goes on at drawing time, so a fading label does not build a texture a frame.
    const TextCache::Entry* e = text_.Get(str, pixelSize, Greyed(ToRgba(color, node.dimmed, true), node.grey), wrap, h);
    if (!e) return;
    const bool faded = node.fade < 1.0f;
    // The alpha modifier belongs to the cached texture, not to this draw, so it must go back to
    // 255 afterwards or the next use of the same entry would be faded too.
    if (faded) SDL_SetTextureAlphaMod(e->texture, Byte(node.fade));
    const PixelRect rect = CanvasRectToWindow(box, node.CanvasCentre(), sizeCanvas);
    const float w = static_cast<float>(e->width);
    const float hgt = static_cast<float>(e->height);
    SDL_FRect dst{rect.x, rect.y, w, hgt};
    dst.x = h == LineAlign::Left ? rect.x : h == LineAlign::Right ? rect.x + rect.w - w : rect.x + (rect.w - w) * 0.5f;
    const int v = VerticalOf(alignment);
    // Text taller than its box is not shrunk: it spills below when upper, above when lower and
    // equally both ways when middle.
    dst.y = v < 0 ? rect.y : v > 0 ? rect.y + rect.h - hgt : rect.y + (rect.h - hgt) * 0.5f;
    // Whole pixels keep glyphs crisp (and screenshots stable).
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
    const float degrees = node.CanvasDegrees();
    if (std::fabs(degrees) < 0.01f) {
        SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    } else {
        // The pivot is the box's centre relative to the texture's corner, so text aligned to an
        // edge turns with its box and not about itself. SDL turns clockwise for positive angles,
        // hence the minus sign.
        const SDL_FPoint pivot{rect.x + rect.w * 0.5f - dst.x, rect.y + rect.h * 0.5f - dst.y};
        SDL_RenderCopyExF(renderer_, e->texture, nullptr, &dst, -degrees, &pivot, SDL_FLIP_NONE);
    }
    if (faded) SDL_SetTextureAlphaMod(e->texture, 255);
}

void Painter::DrawToggleKnob(const LaidOut& node, const Letterbox& box, bool on) {
    if (node.size.x <= 0.0f || node.size.y <= 0.0f) return;
    // A knob at the right end when on, at the left when off, like a switch.
    LaidOut knob = node;
    const float d = std::min(node.size.x, node.size.y) * 0.8f;
    // The gap above and below the knob is reused at its end. A 60 by 30 toggle gets d = 24, inset
    // 3 and x = 15 when on, -15 when off.
    const float inset = (node.size.y - d) * 0.5f;
    const float x = on ? node.size.x * 0.5f - inset - d * 0.5f : -node.size.x * 0.5f + inset + d * 0.5f;
    // The shift is the right-hand factor, so it applies in the toggle's own units and is then
    // scaled and turned with it.
    knob.toCanvas = node.toCanvas * Affine{1, 0, 0, 1, x, 0};
    knob.size = {d, d};
    // Given in canvas units because FillShape converts it back; half the side makes the square a
    // circle.
    const float radius = d * 0.5f * std::hypot(node.toCanvas.a, node.toCanvas.b);
    const Rgba colour = on ? Rgba{255, 255, 255, 240} : Rgba{210, 210, 215, 240};
    FillShape(knob, box, WithLook(node.dimmed ? ToRgba({0.8f, 0.8f, 0.8f, 0.94f}, true) : colour, node), radius, 1.0f);
}

void Painter::Draw(const std::vector<LaidOut>& layout, const Letterbox& box, const engine::InputField* typingInto) {
    if (box.scale <= 0.0f) return;
    art_.BeginFrame();
    // Must go together with removing SDL's clip below: if it stayed true, a first node with last
    // frame's clip would skip setting it and draw unclipped.
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const LaidOut& node : layout) {
        const engine::GameObject& o = *node.object;
        const auto* image = o.GetComponent<engine::Image>();
        const auto* text = o.GetComponent<engine::Text>();
        const auto* toggle = o.GetComponent<engine::Toggle>();
        const auto* input = o.GetComponent<engine::InputField>();
        const bool drawsImage = image && image->enabled();
        const bool drawsText = text && text->enabled() && !text->text.empty();
        const bool drawsToggle = toggle && toggle->enabled();
        const bool drawsInput = input && input->enabled();
        const bool drawsSparkle = node.sparkle > 0.0f;
        if (!drawsImage && !drawsText && !drawsToggle && !drawsInput && !drawsSparkle) continue;
        // Has to come before the bounds test, which reads the clip this stores.
        ApplyClip(node, box);
        // Pictures wholly outside the clip (most of a long scrolled room) cost nothing; a turned
        // one would otherwise be turned in full before SDL clips it.
        ClipRect reach = node.CanvasBounds();
        if (drawsSparkle) {
            const float grow = std::max(reach.right - reach.left, reach.top - reach.bottom) * 0.25f;
            reach = {reach.left - grow, reach.bottom - grow, reach.right + grow, reach.top + grow};
        }
        // Text is never skipped here, as it can be larger than the rectangle these bounds
        // describe.
        if (reach.Intersect(lastClip_).Empty() && !drawsText && !drawsToggle && !drawsInput) continue;
        if (drawsImage) {
            const Rgba tint = WithLook(ToRgba(image->color, node.dimmed), node);
            if (image->sprite.empty()) {
                FillShape(node, box, tint, 0.0f, image->fillAmount());
            } else {
                const Vector2 size = node.CanvasSize();
                const PixelRect rect = CanvasRectToWindow(box, node.CanvasCentre(), size);
                // Art turns clockwise on screen; the scene turns counter-clockwise.
                if (!art_.Draw(image->sprite, rect, tint, image->fillAmount(), -node.CanvasDegrees(), node.grey)) {
                    FillShape(node, box, tint, std::min(size.x, size.y) * 0.18f, image->fillAmount());
                }
            }
        }
        if (drawsToggle) DrawToggleKnob(node, box, toggle->isOn());
        if (drawsText) DrawText(node, box);
        if (drawsInput) DrawInput(node, box, input == typingInto);
        if (drawsSparkle) {
            // A burst a little larger than the object, centred on it, fading with the motion.
            const Vector2 size = node.CanvasSize();
            const float side = std::max(size.x, size.y) * 1.4f;
            const PixelRect rect = CanvasRectToWindow(box, node.CanvasCentre(), {side, side});
            art_.Draw("vfx_unlock", rect, {255, 255, 255, Byte(node.sparkle * node.fade)});
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace sdl
