// Drawn animals for kinds the emoji font lacks (and for every kind when the font is missing):
// the same flat, rounded look as the rest of the pictures, facing left like the emoji.
#include <cstdint>
#include <string_view>

#include "backends/sdl/art_draw.hpp"
#include "backends/sdl/art_pictures.hpp"

namespace sdl::art {

namespace {

// The glint goes on after the ink disc, which would otherwise hide it. It sits up and to the left
// by 0.35 r on both axes, so its far edge is about 0.88 r from the centre and stays inside the
// disc at any size.
void Eye(Canvas& c, float x, float y, float r) {
    c.Fill(Circle(x, y, r), pal::kInk);
    c.Fill(Circle(x - r * 0.35f, y - r * 0.35f, r * 0.38f), pal::kWhite);
}

// One leg and its foot, with y growing downwards, so `bottom` is the larger value. The callers
// draw it before the body and start it at a `top` inside the body, whose later fill then hides the
// upper end.
void Feet(Canvas& c, float x, float top, float bottom, Colour col) {
    c.Fill(Segment({x, top}, {x, bottom}, 0.018f), col);
    c.Fill(Polyline({{x - 0.05f, bottom + 0.01f}, {x, bottom}, {x + 0.04f, bottom + 0.01f}}, 0.014f), col);
}

// Fills cover what is already there, so the order runs from back to front: legs, body, head,
// feathers, beak, eye.
void Kiwi(Canvas& c) {
    Feet(c, 0.44f, 0.74f, 0.88f, Hex(0xC9A27A));
    Feet(c, 0.6f, 0.74f, 0.88f, Hex(0xC9A27A));
    c.Fill(Ellipse(0.54f, 0.57f, 0.3f, 0.23f), Paint::Vertical(Hex(0xA8774C), Hex(0x7B5433), 0.34f, 0.8f));
    c.Fill(Circle(0.3f, 0.46f, 0.13f), Hex(0x9C6E45));
    // Four short strokes starting at x 0.48, 0.56, 0.64 and 0.72, each leaning 0.04 to the right
    // over a drop of 0.08. At 45% opacity the body's gradient still shows through.
    for (int i = 0; i < 4; ++i)
        c.Fill(Polyline({{0.48f + 0.08f * static_cast<float>(i), 0.48f}, {0.52f + 0.08f * static_cast<float>(i), 0.56f}}, 0.008f),
               Hex(0x5E3F26, 0.45f));
    c.Fill(Polyline({{0.2f, 0.5f}, {0.1f, 0.6f}, {0.04f, 0.7f}}, 0.018f), Hex(0xEBD2A8));
    Eye(c, 0.27f, 0.43f, 0.025f);
}

void Toucan(Canvas& c) {
    Feet(c, 0.5f, 0.8f, 0.9f, Hex(0x6FA3E0));
    c.Fill(Polygon({{0.58f, 0.78f}, {0.72f, 0.95f}, {0.64f, 0.97f}, {0.52f, 0.8f}}), Hex(0x1F1F26));
    c.Fill(Ellipse(0.56f, 0.6f, 0.2f, 0.26f), Hex(0x2B2B33));
    c.Fill(Circle(0.5f, 0.34f, 0.15f), Hex(0x2B2B33));
    c.Fill(Ellipse(0.45f, 0.47f, 0.11f, 0.1f), Hex(0xFFE37A));
    c.Fill(Ellipse(0.5f, 0.56f, 0.06f, 0.03f), pal::kRed);
    // Kept as a named shape because the two markings below are clipped against it; change its
    // points and they follow.
    const Shape beak = Polygon({{0.42f, 0.26f}, {0.2f, 0.26f}, {0.05f, 0.34f}, {0.06f, 0.4f}, {0.2f, 0.42f}, {0.42f, 0.42f}});
    c.Fill(beak, Paint::Vertical(Hex(0xFFC23A), Hex(0xFF7A2A), 0.26f, 0.42f));
    // The rectangle spans y 0.38 to 0.48, but the beak ends at 0.42, so only a strip along its
    // lower edge is coloured.
    c.Fill(Intersect(beak, RoundRect(0, 0.38f, 0.5f, 0.1f, 0)), Hex(0xE5532A));
    // The circle reaches x 0.09 and the beak starts at 0.05, so just the tip turns dark.
    c.Fill(Intersect(beak, Circle(0.02f, 0.34f, 0.07f)), Hex(0x1F1F26));
    c.Fill(Circle(0.5f, 0.31f, 0.045f), Hex(0x6FD0F0));
    Eye(c, 0.5f, 0.31f, 0.022f);
}

void Cockatiel(Canvas& c) {
    Feet(c, 0.5f, 0.82f, 0.9f, Hex(0xB08F86));
    c.Fill(Polygon({{0.6f, 0.78f}, {0.8f, 0.98f}, {0.7f, 0.99f}, {0.54f, 0.82f}}), Hex(0x8E929E));
    // The gradient limits are the ellipse's own top and bottom, 0.62 minus and plus 0.25; move or
    // resize the body and they must move too.
    c.Fill(Ellipse(0.54f, 0.62f, 0.2f, 0.25f), Paint::Vertical(Hex(0xB7BBC6), Hex(0x969AA6), 0.37f, 0.87f));
    c.Fill(Ellipse(0.6f, 0.64f, 0.1f, 0.16f), Hex(0xEDEDF2));
    // Both crest strokes begin inside the head's circle and are drawn before it, so the head
    // covers their lower ends.
    c.Fill(Polyline({{0.48f, 0.24f}, {0.52f, 0.1f}, {0.6f, 0.04f}}, 0.02f), Hex(0xFFD84A));
    c.Fill(Polyline({{0.52f, 0.25f}, {0.6f, 0.13f}, {0.68f, 0.1f}}, 0.016f), Hex(0xFFD84A));
    c.Fill(Circle(0.45f, 0.36f, 0.15f), Hex(0xFFE682));
    c.Fill(Circle(0.4f, 0.41f, 0.045f), Hex(0xFF8A4C));
    c.Fill(Polygon({{0.32f, 0.34f}, {0.26f, 0.4f}, {0.32f, 0.42f}}), Hex(0x9B8D86));
    Eye(c, 0.42f, 0.33f, 0.022f);
}

void Ostrich(Canvas& c) {
    const Colour leg = Hex(0xE3AFA0);
    c.Fill(Segment({0.5f, 0.62f}, {0.46f, 0.9f}, 0.02f), leg);
    c.Fill(Segment({0.6f, 0.62f}, {0.64f, 0.9f}, 0.02f), leg);
    c.Fill(Polyline({{0.4f, 0.91f}, {0.46f, 0.9f}, {0.5f, 0.91f}}, 0.015f), leg);
    c.Fill(Polyline({{0.6f, 0.91f}, {0.64f, 0.9f}, {0.69f, 0.91f}}, 0.015f), leg);
    c.Fill(Ellipse(0.57f, 0.5f, 0.26f, 0.16f), Paint::Vertical(Hex(0x4A4248), Hex(0x2E282C), 0.34f, 0.66f));
    c.Fill(Ellipse(0.82f, 0.45f, 0.1f, 0.08f), Hex(0xF4F0EC));
    c.Fill(Ellipse(0.52f, 0.45f, 0.14f, 0.06f), Hex(0x5C5359));
    // The neck starts inside the body and is drawn over it; the head shares its colour, so no seam
    // shows where they meet.
    c.Fill(Segment({0.38f, 0.45f}, {0.3f, 0.16f}, 0.035f), Hex(0xF0C7B9));
    c.Fill(Ellipse(0.3f, 0.13f, 0.07f, 0.055f), Hex(0xF0C7B9));
    c.Fill(Polygon({{0.25f, 0.12f}, {0.15f, 0.15f}, {0.25f, 0.17f}}), Hex(0xD99A7F));
    Eye(c, 0.29f, 0.11f, 0.016f);
}

// Any other kind: a friendly round face in a colour of its own.
void Critter(Canvas& c, std::string_view kind) {
    // A 32-bit FNV-1a hash of the name, so a kind gets the same coat on every run. The cast keeps
    // bytes above 127 from being sign-extended where char is signed. An empty name leaves the
    // start value, which picks index 1.
    std::uint32_t h = 2166136261u;
    for (char ch : kind) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    constexpr Colour kCoats[] = {Hex(0xF2A65A), Hex(0xC9A27A), Hex(0x9CA3AF), Hex(0xF4D58D), Hex(0xE88D67), Hex(0x8FBF9F)};
    // The 6 must match the number of coats: too large reads past the array, too small leaves
    // colours unused.
    const Colour coat = kCoats[h % 6];
    // The ears come before the face, which overlaps their inner parts.
    c.Fill(Circle(0.25f, 0.28f, 0.13f), Shade(coat, -0.15f));
    c.Fill(Circle(0.75f, 0.28f, 0.13f), Shade(coat, -0.15f));
    c.Fill(Circle(0.5f, 0.55f, 0.36f), Paint::Vertical(Shade(coat, 0.12f), coat, 0.2f, 0.9f));
    c.Fill(Ellipse(0.5f, 0.68f, 0.17f, 0.12f), Shade(coat, 0.55f));
    c.Fill(Ellipse(0.5f, 0.62f, 0.05f, 0.035f), pal::kInk);
    Eye(c, 0.38f, 0.5f, 0.035f);
    Eye(c, 0.62f, 0.5f, 0.035f);
    c.Fill(Circle(0.3f, 0.64f, 0.05f), Hex(0xFF8FA3, 0.5f));
    c.Fill(Circle(0.7f, 0.64f, 0.05f), Hex(0xFF8FA3, 0.5f));
}

}  // namespace

// The view is set first because the drawings are laid out in a unit square. Names must match
// exactly, case included; whatever matches none, even an empty name, becomes a Critter.
void DrawAnimalSubstitute(std::string_view kind, Canvas& c) {
    c.SetSquareView();
    c.Fill(Ellipse(0.5f, 0.93f, 0.3f, 0.04f), Hex(0x3A2410, 0.18f), 0.03f);
    if (kind == "Kiwi") Kiwi(c);
    else if (kind == "Toucan") Toucan(c);
    else if (kind == "Cockatiel") Cockatiel(c);
    else if (kind == "Ostrich") Ostrich(c);
    else Critter(c, kind);
}

}  // namespace sdl::art
