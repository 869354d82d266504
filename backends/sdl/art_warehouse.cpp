// The warehouse screen's yard: the backdrop (barn wall with its loading door, pavement and road),
// the delivery truck without its tyres, a tyre that reads as turning, the pulley's beam and
// wheel, and the box on its rope. The backdrop stretches (pixels); the rest keep their
// proportions (units, 1 wide).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "backends/sdl/art_draw.hpp"

namespace sdl::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Colour kBarn = Hex(0xC9523F);
constexpr Colour kRope = Hex(0xB08650);

void Yard(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float r = std::clamp(std::min(w, h) * 0.08f, 3.0f, 30.0f);
    const Shape frame = RoundRect(0, 0, w, h, r);
    c.Fill(frame, Paint::Vertical(pal::kSkyLight, pal::kSky, 0, h * 0.5f));
    // The barn wall: boards, a roof edge, a window and the big loading door behind the dock.
    const float wallTop = h * 0.1f, wallBottom = h * 0.74f;
    const Shape wall = Intersect(frame, RoundRect(w * 0.1f, wallTop, w * 0.9f, wallBottom - wallTop, 0));
    c.Fill(wall, Paint::Vertical(Shade(kBarn, 0.08f), Shade(kBarn, -0.08f), wallTop, wallBottom));
    const float board = std::max(4.0f, w * 0.03f);
    for (float x = w * 0.1f + board; x < w; x += board)
        c.Fill(Intersect(wall, RoundRect(x, wallTop, std::max(1.0f, board * 0.08f), wallBottom - wallTop, 0)), Hex(0x7A2A20, 0.35f));
    c.Fill(Intersect(frame, RoundRect(w * 0.08f, wallTop - h * 0.05f, w * 0.94f, h * 0.07f, h * 0.02f)), Hex(0x6E4A36));
    const float doorX = w * 0.26f, doorW = w * 0.25f, doorTop = h * 0.3f;
    c.Fill(RoundRect(doorX - w * 0.012f, doorTop - h * 0.03f, doorW + w * 0.024f, wallBottom - doorTop + h * 0.03f, 0), Hex(0xF2E6D0));
    c.Fill(RoundRect(doorX, doorTop, doorW, wallBottom - doorTop, 0), Paint::Vertical(Hex(0x3A2A24), Hex(0x5A4034), doorTop, wallBottom));
    // Crates waiting inside the door.
    for (int i = 0; i < 3; ++i) {
        const float s = h * 0.13f, x = doorX + doorW * 0.1f + static_cast<float>(i) * s * 1.05f;
        c.Fill(RoundRect(x, wallBottom - s, s, s, s * 0.08f), Hex(0xA9784A));
        c.Fill(Union(Segment({x + s * 0.12f, wallBottom - s * 0.88f}, {x + s * 0.88f, wallBottom - s * 0.12f}, s * 0.05f),
                     Segment({x + s * 0.88f, wallBottom - s * 0.88f}, {x + s * 0.12f, wallBottom - s * 0.12f}, s * 0.05f)),
               Hex(0x7E5530));
    }
    const float winX = w * 0.7f, winY = h * 0.26f, winW = w * 0.13f, winH = h * 0.22f;
    c.Fill(RoundRect(winX - w * 0.008f, winY - w * 0.008f, winW + w * 0.016f, winH + w * 0.016f, 0), Hex(0xF2E6D0));
    c.Fill(RoundRect(winX, winY, winW, winH, 0), Paint::Vertical(Hex(0xBFE8FA), Hex(0x8CC9E8), winY, winY + winH));
    c.Fill(Union(RoundRect(winX + winW * 0.48f, winY, winW * 0.04f, winH, 0), RoundRect(winX, winY + winH * 0.47f, winW, winH * 0.06f, 0)),
           Hex(0xF2E6D0));
    // A hedge and a tree at the far left, where the truck comes from.
    c.Fill(Intersect(frame, Circle(w * 0.04f, h * 0.42f, h * 0.2f)), pal::kGrassDark);
    c.Fill(Intersect(frame, Circle(w * 0.09f, h * 0.52f, h * 0.16f)), pal::kGrass);
    // Pavement, kerb and road with its dashes.
    c.Fill(Intersect(frame, RoundRect(0, wallBottom, w, h * 0.08f, 0)), Hex(0xD9D2C4));
    c.Fill(Intersect(frame, RoundRect(0, wallBottom + h * 0.08f, w, h * 0.025f, 0)), Hex(0xA8A092));
    const float roadTop = wallBottom + h * 0.105f;
    c.Fill(Intersect(frame, RoundRect(0, roadTop, w, h - roadTop, 0)), Paint::Vertical(Hex(0x6B6F78), Hex(0x565A62), roadTop, h));
    const float dash = std::max(6.0f, w * 0.06f);
    for (float x = dash * 0.3f; x < w; x += dash * 1.8f)
        c.Fill(RoundRect(x, roadTop + (h - roadTop) * 0.55f, dash, std::max(1.0f, h * 0.015f), h * 0.007f), Hex(0xFFFFFF, 0.7f));
    // The frame's rim, so the yard reads as a window onto the street.
    c.Fill(Subtract(frame, Grow(frame, -std::max(2.0f, r * 0.25f))), pal::kCreamEdge);
}

// 1 wide, 0.5 tall, facing right: open bed at the back, cab at the front, wells for the tyres
// at x 0.217 and 0.783 (the tyres are separate pictures, turned by the game).
void DeliveryTruck(Canvas& c) {
    DropShadow(c, Ellipse(0.5f, 0.47f, 0.47f, 0.025f), 0, 0.02f, 0.3f);
    c.Fill(RoundRect(0.02f, 0.34f, 0.95f, 0.06f, 0.02f), pal::kSlateDark);
    // The bed: side boards over a floor, open at the top so a box can be lowered in.
    c.Fill(RoundRect(0.03f, 0.16f, 0.6f, 0.2f, 0.015f), Hex(0x8A5A30));
    c.Fill(RoundRect(0.045f, 0.175f, 0.57f, 0.17f, 0.01f), Paint::Vertical(pal::kWood, pal::kWoodDark, 0.175f, 0.345f));
    for (int i = 1; i < 4; ++i)
        c.Fill(RoundRect(0.045f + 0.1425f * static_cast<float>(i), 0.175f, 0.008f, 0.17f, 0), Hex(0x8A5A30, 0.7f));
    c.Fill(RoundRect(0.045f, 0.235f, 0.57f, 0.01f, 0), Hex(0x8A5A30, 0.6f));
    const Shape cab = Union(RoundRect(0.65f, 0.06f, 0.2f, 0.3f, 0.04f), RoundRect(0.65f, 0.18f, 0.32f, 0.18f, 0.04f));
    GlossyBody(c, cab, pal::kTeal, 0.015f, 0.25f);
    c.Fill(Polygon({{0.69f, 0.1f}, {0.82f, 0.1f}, {0.86f, 0.19f}, {0.69f, 0.19f}}), pal::kSkyLight);
    c.Fill(Polygon({{0.71f, 0.11f}, {0.75f, 0.11f}, {0.72f, 0.18f}, {0.7f, 0.18f}}), Hex(0xFFFFFF, 0.6f));
    c.Fill(RoundRect(0.72f, 0.23f, 0.06f, 0.012f, 0.006f), Shade(pal::kTeal, -0.3f));
    c.Fill(RoundRect(0.945f, 0.24f, 0.03f, 0.04f, 0.01f), Hex(0xFFE27A));
    c.Fill(RoundRect(0.015f, 0.25f, 0.02f, 0.04f, 0.008f), pal::kRed);
    for (float x : {0.217f, 0.783f}) c.Fill(Circle(x, 0.39f, 0.085f), Hex(0x2C2C34));
}

// A tyre with a five-spoke rim and a white mark, so its turning shows.
void Tyre(Canvas& c) {
    c.Fill(Circle(0.5f, 0.5f, 0.48f), Hex(0x33333B));
    c.Fill(Ring(0.5f, 0.5f, 0.4f, 0.025f), Hex(0x4A4A54));
    c.Fill(Circle(0.5f, 0.5f, 0.28f), Hex(0xC9CED8));
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / 5 - kPi / 2;
        c.Fill(Circle(0.5f + std::cos(a) * 0.17f, 0.5f + std::sin(a) * 0.17f, 0.055f), Hex(0x8D94A2));
    }
    c.Fill(Circle(0.5f, 0.5f, 0.07f), Hex(0x6A707C));
    c.Fill(Ellipse(0.5f, 0.1f, 0.07f, 0.035f), Hex(0xFFFFFF, 0.75f));
}

// 1 wide, 0.5 tall: a beam out of the wall with a bracket and the wheel; the rope leaves the
// wheel's lowest point at (0.5, 0.37).
void PulleyBeam(Canvas& c) {
    c.Fill(RoundRect(0.0f, 0.02f, 1.0f, 0.1f, 0.02f), Hex(0x6E4A36));
    c.Fill(RoundRect(0.0f, 0.02f, 1.0f, 0.035f, 0.02f), Hex(0x8E6A50));
    c.Fill(Polygon({{0.44f, 0.11f}, {0.56f, 0.11f}, {0.53f, 0.27f}, {0.47f, 0.27f}}), pal::kSlateDark);
    c.Fill(Circle(0.5f, 0.27f, 0.1f), pal::kSlate);
    c.Fill(Ring(0.5f, 0.27f, 0.075f, 0.012f), pal::kSlateDark);
    c.Fill(Circle(0.5f, 0.27f, 0.025f), Hex(0xC9CED8));
}

// 1 wide, 2.22 tall: the rope from the top down to a hook, and under it a crate of animals.
void PulleyBox(Canvas& c) {
    c.Fill(Segment({0.5f, 0.0f}, {0.5f, 1.2f}, 0.03f), kRope);
    c.Fill(Union(Ring(0.5f, 1.26f, 0.06f, 0.02f), Segment({0.5f, 1.2f}, {0.5f, 1.22f}, 0.02f)), pal::kSlateDark);
    c.Fill(Union(Segment({0.5f, 1.3f}, {0.12f, 1.42f}, 0.018f), Segment({0.5f, 1.3f}, {0.88f, 1.42f}, 0.018f)), kRope);
    DropShadow(c, RoundRect(0.05f, 1.42f, 0.9f, 0.78f, 0.06f), 0.03f, 0.03f, 0.25f);
    c.Fill(RoundRect(0.05f, 1.42f, 0.9f, 0.78f, 0.06f), Hex(0x9A6A3E));
    c.Fill(RoundRect(0.11f, 1.48f, 0.78f, 0.66f, 0.04f), Paint::Vertical(Hex(0xDDA868), Hex(0xC08A4E), 1.48f, 2.14f));
    for (float y : {1.64f, 1.86f}) c.Fill(RoundRect(0.11f, y, 0.78f, 0.05f, 0), Hex(0x9A6A3E, 0.8f));
    // A paw print on the front: there are animals inside.
    c.Fill(Ellipse(0.5f, 1.84f, 0.11f, 0.09f), Hex(0x7E5530));
    for (const auto& [dx, dy] : {std::pair{-0.13f, -0.11f}, std::pair{-0.045f, -0.17f}, std::pair{0.045f, -0.17f}, std::pair{0.13f, -0.11f}})
        c.Fill(Circle(0.5f + dx, 1.84f + dy, 0.04f), Hex(0x7E5530));
}

}  // namespace

bool DrawWarehouse(std::string_view name, Canvas& c) {
    if (name == "warehouse_yard") Yard(c);
    else if (name == "warehouse_truck") DeliveryTruck(c);
    else if (name == "truck_tyre") Tyre(c);
    else if (name == "pulley_beam") PulleyBeam(c);
    else if (name == "pulley_box") PulleyBox(c);
    else return false;
    return true;
}

}  // namespace sdl::art
