// Room parts, map backdrops and loading illustrations. Scattered details come from a fixed
// hash of their cell, so every size of a picture shows the same arrangement.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <tuple>
#include <vector>

#include "backends/sdl/art_draw.hpp"

namespace sdl::art {

namespace {

// Single-precision pi, which keeps the trigonometry below in float.
constexpr float kPi = std::numbers::pi_v<float>;

// Turns a cell and a salt into a repeatable number from 0 up to, but not including, 1. Unsigned
// arithmetic wraps on overflow by definition, so the large products are harmless and negative
// inputs work too. Different salts give one cell several separate values.
float Hash01(int x, int y, int salt) {
    auto h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
             static_cast<std::uint32_t>(salt) * 2246822519u;
    // Folding high bits into low ones matters because only the low 24 bits are used in the end.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the largest value, 0xFFFFFF / 0x1000000, stays just below
    // 1 and is never rounded up to it.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Canvas size in pixels as floats; m is the shorter side, used to scale details that should look
// alike in wide and tall pictures.
struct Px {
    float w, h, m;
};
Px Size(const Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    return {w, h, std::min(w, h)};
}

// Calls f(x, y, cellX, cellY) once per jittered cell of side `cell` over the canvas.
template <class F>
void Scatter(float w, float h, float cell, int salt, F&& f) {
    // Rounding up includes the partly visible cells at the right and bottom. With w = 100 and cell
    // = 30 there are 4 columns, and the last may place its point at up to 115.5, beyond the
    // canvas. `cell` must be greater than zero.
    const int nx = static_cast<int>(std::ceil(w / cell)), ny = static_cast<int>(std::ceil(h / cell));
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            // The point stays between 0.15 and 0.85 of its cell, so points in adjacent columns are
            // at least 0.3 of a cell apart in x. The salt is used here and salt + 1 for y, so
            // independent layers need salts at least two apart.
            const float x = (static_cast<float>(i) + 0.15f + 0.7f * Hash01(i, j, salt)) * cell;
            const float y = (static_cast<float>(j) + 0.15f + 0.7f * Hash01(i, j, salt + 1)) * cell;
            // The cell numbers go along with the point, so that the callback can hash them again
            // with another salt and choose what to draw there.
            f(x, y, i, j);
        }
    }
}

// ---- Room parts ----

void RoomFloor(Canvas& c) {
    const auto [w, h, m] = Size(c);
    c.Fill(RoundRect(0, 0, w, h, 0), Paint::Vertical(Hex(0xA8DD80), Hex(0x92CF69), 0, h));
    // Mowing stripes and tufts sized from the width, so a tall scrolling floor keeps its grain.
    const float band = std::max(8.0f, w * 0.09f);
    // Stepping by two leaves every second band bare. A floor 1000 wide has 90 pixel bands, with
    // light stripes at 0 to 90, 180 to 270 and so on.
    for (int i = 0; static_cast<float>(i) * band < h; i += 2)
        c.Fill(RoundRect(0, static_cast<float>(i) * band, w, band, 0), Hex(0xFFFFFF, 0.07f));
    const float cell = std::max(10.0f, w * 0.12f);
    Scatter(w, h, cell, 7, [&](float x, float y, int i, int j) {
        // One number decides the cell: below 0.55 a tuft, up to 0.59 a white flower, up to 0.63 a
        // pink one, otherwise nothing. About 37% of the cells stay bare.
        const float r = Hash01(i, j, 3);
        if (r < 0.55f) TuftAt(c, x, y, cell * 0.22f, Hex(0x6DB84E, 0.55f));
        else if (r < 0.63f) FlowerAt(c, x, y, cell * 0.12f, r < 0.59f ? Hex(0xFFFFFF, 0.9f) : Hex(0xFFB3C7));
    });
}

void PlotGround(Canvas& c, bool locked) {
    const auto [w, h, m] = Size(c);
    // These sizes follow the shorter side within pixel limits. With m = 200 the margin is 6, the
    // corner radius 16 and the fence 10 wide.
    const float sm = std::clamp(m * 0.03f, 2.0f, 10.0f), r = std::clamp(m * 0.08f, 4.0f, 28.0f);
    const float fw = std::clamp(m * 0.05f, 3.0f, 18.0f);  // fence width
    const Shape outer = RoundRect(sm, sm * 0.5f, w - 2 * sm, h - 2 * sm, r);
    // The ground lies one fence width inside the outer edge. Its radius is reduced by the same
    // amount, 16 - 10 = 6 in that example, which keeps the fence equally thick round the corners;
    // it doesn't drop below 2.
    const Shape inner = Grow(RoundRect(sm + fw, sm * 0.5f + fw, w - 2 * sm - 2 * fw, h - 2 * sm - 2 * fw, std::max(r - fw, 2.0f)), 0);
    DropShadow(c, outer, sm * 0.6f, sm, 0.25f);
    const Colour groundTop = locked ? Hex(0xBFC5B8) : Hex(0xF2DEA6), groundBottom = locked ? Hex(0xA9B0A3) : Hex(0xE4C47F);
    c.Fill(inner, Paint::Vertical(groundTop, groundBottom, 0, h));
    // Straw strokes on the ground.
    const float cell = std::max(8.0f, m * 0.14f);
    // The two states use different salts, so their straws lie differently.
    Scatter(w, h, cell, locked ? 31 : 17, [&](float x, float y, int i, int j) {
        // Half a turn covers every direction, because a stroke looks the same when turned by 180
        // degrees.
        const float a = Hash01(i, j, 5) * kPi;
        const float len = cell * 0.22f;
        // Scatter covers the whole canvas, including the margin outside the fence, so the strokes
        // are clipped to the ground.
        c.Fill(Intersect(inner, Segment({x - std::cos(a) * len, y - std::sin(a) * len}, {x + std::cos(a) * len, y + std::sin(a) * len},
                                        std::max(0.8f, cell * 0.025f))),
               locked ? Hex(0x8F968A, 0.5f) : Hex(0xC99A4E, 0.45f));
    });
    const Colour wood = locked ? Hex(0x9B9690) : pal::kWood, woodDark = locked ? Hex(0x77726C) : pal::kWoodDark;
    // The outer shape minus the ground leaves a ring one fence width wide. It is painted after the
    // ground so that its darker, lowered copy can fall onto it as shading.
    const Shape fence = Subtract(outer, inner);
    c.Fill(Offset(fence, 0, fw * 0.18f), woodDark);
    c.Fill(fence, wood);
    // A thin line between 0.3 and 0.5 of the fence width outside the ground's edge, which puts the
    // highlight near the middle of the rails.
    c.Fill(Subtract(Grow(inner, fw * 0.5f), Grow(inner, fw * 0.3f)), Hex(0xFFFFFF, 0.18f));
    // Posts along the rails.
    const float step = std::max(fw * 4.0f, m * 0.22f);
    const auto post = [&](float x, float y) {
        c.Fill(RoundRect(x - fw * 0.7f, y - fw * 0.7f + fw * 0.2f, fw * 1.4f, fw * 1.4f, fw * 0.35f), woodDark);
        c.Fill(RoundRect(x - fw * 0.7f, y - fw * 0.7f, fw * 1.4f, fw * 1.4f, fw * 0.35f), Shade(wood, 0.12f));
    };
    // Centre lines of the four rails. The bottom subtracts 1.5 margins because the outer shape
    // starts half a margin down and is two margins shorter than the canvas.
    const float left = sm + fw * 0.5f, right = w - sm - fw * 0.5f, top = sm * 0.5f + fw * 0.5f, bottom = h - sm * 1.5f - fw * 0.5f;
    // Rounding down stretches the gaps so that posts land exactly on both corners. On a 200 by 200
    // plot the span is 178 and the step 44, giving 4 gaps of 44.5. The minimum of 1 also prevents
    // a division by zero below.
    const int nx = std::max(1, static_cast<int>((right - left) / step)), ny = std::max(1, static_cast<int>((bottom - top) / step));
    for (int i = 0; i <= nx; ++i) {
        const float x = left + (right - left) * static_cast<float>(i) / static_cast<float>(nx);
        post(x, top);
        post(x, bottom);
    }
    // Runs from 1 to ny - 1, since the corner posts were already drawn with the top and bottom
    // rows.
    for (int j = 1; j < ny; ++j) {
        const float y = top + (bottom - top) * static_cast<float>(j) / static_cast<float>(ny);
        post(left, y);
        post(right, y);
    }
    // The veil and the padlock come last, to lie over the ground and its straws.
    if (locked) {
        c.Fill(inner, Hex(0x2C3440, 0.18f));
        // The padlock takes 42% of the shorter side but leaves room for the fence. At m = 200 that
        // is min(84, 160) = 84; at m = 20, with a fence of 3, the second limit wins with 8.
        LockAt(c, w * 0.5f, h * 0.48f, std::min(m * 0.42f, std::min(w, h) - 4 * fw));
    }
}

void FoodMachine(Canvas& c) {
    // y runs 0..1.25
    DropShadow(c, Ellipse(0.5f, 1.17f, 0.4f, 0.05f), 0, 0.03f, 0.3f);
    // The legs are painted early because the chute and tray later pass in front of the right one.
    for (float x : {0.22f, 0.72f}) c.Fill(RoundRect(x, 0.95f, 0.06f, 0.22f, 0.02f), pal::kSlateDark);
    // The funnel ends at 0.42 while the casing starts at 0.4 and is painted later, so the casing
    // hides the joint.
    const Shape hopper = Polygon({{0.12f, 0.08f}, {0.88f, 0.08f}, {0.78f, 0.42f}, {0.22f, 0.42f}});
    c.Fill(Offset(hopper, 0, 0.02f), pal::kRedDark);
    c.Fill(hopper, Paint::Vertical(Hex(0xFF7A6A), pal::kRed, 0.08f, 0.42f));
    c.Fill(RoundRect(0.08f, 0.04f, 0.84f, 0.08f, 0.04f), pal::kRedDark);
    c.Fill(Polygon({{0.3f, 0.16f}, {0.7f, 0.16f}, {0.64f, 0.34f}, {0.36f, 0.34f}}), Hex(0xFFD66B));
    // The glint shares the window's top edge, and its lower corners move in to 0.32 and 0.68 to
    // follow the slanted sides.
    c.Fill(Polygon({{0.3f, 0.16f}, {0.7f, 0.16f}, {0.68f, 0.21f}, {0.32f, 0.21f}}), Hex(0xFFFFFF, 0.35f));
    GlossyBody(c, RoundRect(0.16f, 0.4f, 0.68f, 0.52f, 0.08f), Hex(0xFFB347), 0.03f, 0.3f);
    // A dark window with feed in its lower part, starting at y = 0.6; the two darker grains go on
    // top of the feed.
    c.Fill(RoundRect(0.3f, 0.5f, 0.4f, 0.22f, 0.05f), Hex(0x5B3A1F, 0.85f));
    c.Fill(RoundRect(0.32f, 0.6f, 0.36f, 0.1f, 0.04f), Hex(0xF6C84C));
    c.Fill(Circle(0.4f, 0.62f, 0.02f), Hex(0xD99A2B));
    c.Fill(Circle(0.55f, 0.64f, 0.02f), Hex(0xD99A2B));
    c.Fill(Circle(0.25f, 0.82f, 0.04f), pal::kGreen);
    c.Fill(Circle(0.36f, 0.82f, 0.04f), pal::kRed);
    c.Fill(Polygon({{0.62f, 0.82f}, {0.78f, 0.82f}, {0.84f, 1.02f}, {0.56f, 1.02f}}), pal::kSlate);
    c.Fill(RoundRect(0.52f, 1.0f, 0.36f, 0.08f, 0.04f), Paint::Vertical(Hex(0xC98A4B), pal::kWoodDark, 1.0f, 1.08f));
    // Pellets are centred on the tray's upper edge at y = 1.0 and painted after it, so they stand
    // half above it.
    for (int i = 0; i < 5; ++i) c.Fill(Circle(0.6f + 0.06f * static_cast<float>(i), 1.0f, 0.022f), Hex(0xF6C84C));
}

void Truck(Canvas& c) {
    // y runs 0..0.667
    DropShadow(c, Ellipse(0.5f, 0.6f, 0.46f, 0.04f), 0, 0.025f, 0.3f);
    // Bed with crates.
    c.Fill(RoundRect(0.05f, 0.4f, 0.6f, 0.12f, 0.03f), pal::kWoodDark);
    // Crates start at 0.08, 0.265 and 0.45 with gaps of 0.015. The last ends at 0.62, exactly
    // where the cab begins, so changing the width or spacing affects that joint.
    for (int i = 0; i < 3; ++i) {
        const float x = 0.08f + 0.185f * static_cast<float>(i);
        c.Fill(RoundRect(x, 0.2f, 0.17f, 0.2f, 0.02f), pal::kWood);
        c.Fill(Union(Segment({x + 0.02f, 0.22f}, {x + 0.15f, 0.38f}, 0.01f), Segment({x + 0.15f, 0.22f}, {x + 0.02f, 0.38f}, 0.01f)),
               pal::kWoodDark);
    }
    // A fourth crate whose bottom at y = 0.2 meets the tops of the others; it spans 0.11 to 0.28
    // and so rests on the first two.
    c.Fill(RoundRect(0.11f, 0.08f, 0.17f, 0.12f, 0.02f), Hex(0xE8B27A));
    c.Fill(Segment({0.13f, 0.14f}, {0.26f, 0.14f}, 0.008f), pal::kWoodDark);
    // Cab.
    const Shape cab = Union(RoundRect(0.62f, 0.14f, 0.24f, 0.38f, 0.05f), RoundRect(0.62f, 0.3f, 0.34f, 0.22f, 0.05f));
    // The outline joins a tall cabin and a lower bonnet before shading, so the gloss runs over
    // both without a seam.
    GlossyBody(c, cab, pal::kBlue, 0.02f, 0.25f);
    c.Fill(Polygon({{0.66f, 0.19f}, {0.82f, 0.19f}, {0.86f, 0.3f}, {0.66f, 0.3f}}), pal::kSkyLight);
    c.Fill(Polygon({{0.68f, 0.2f}, {0.73f, 0.2f}, {0.7f, 0.29f}, {0.67f, 0.29f}}), Hex(0xFFFFFF, 0.6f));
    c.Fill(RoundRect(0.92f, 0.36f, 0.04f, 0.06f, 0.015f), Hex(0xFFE27A));
    // The chassis bar is painted before the wheels, which must cover it.
    c.Fill(RoundRect(0.04f, 0.5f, 0.93f, 0.05f, 0.025f), pal::kSlateDark);
    for (float x : {0.2f, 0.78f}) {
        c.Fill(Circle(x, 0.54f, 0.085f), Hex(0x3B3B45));
        c.Fill(Circle(x, 0.54f, 0.042f), Hex(0xC9CED8));
        c.Fill(Circle(x, 0.54f, 0.015f), Hex(0x6A707C));
    }
}

void Desk(Canvas& c, bool vet) {
    // y runs 0..0.714
    DropShadow(c, Ellipse(0.5f, 0.66f, 0.46f, 0.035f), 0, 0.025f, 0.3f);
    // Both desks share the table's geometry; `vet` selects the colours, the things on top and the
    // decoration of the front.
    const Colour top = vet ? Hex(0xF4FAFF) : pal::kWood, front = vet ? Hex(0xD8E9F5) : pal::kWoodDark;
    if (vet) {
        // A screen on a stand and a medical case.
        c.Fill(RoundRect(0.2f, 0.12f, 0.26f, 0.2f, 0.03f), pal::kSlateDark);
        c.Fill(RoundRect(0.22f, 0.14f, 0.22f, 0.16f, 0.02f), Hex(0xBFF0E8));
        c.Fill(Polyline({{0.24f, 0.23f}, {0.28f, 0.23f}, {0.3f, 0.18f}, {0.33f, 0.27f}, {0.35f, 0.22f}, {0.42f, 0.22f}}, 0.008f), pal::kTealDark);
        c.Fill(RoundRect(0.31f, 0.31f, 0.04f, 0.06f, 0), pal::kSlateDark);
        c.Fill(RoundRect(0.58f, 0.2f, 0.26f, 0.17f, 0.03f), pal::kGreen);
        c.Fill(RoundRect(0.66f, 0.16f, 0.1f, 0.06f, 0.02f), pal::kGreenDark);
        // Two bars of equal size, 0.11 by 0.04, crossed at (0.71, 0.285); moving one without the
        // other would make the cross lopsided.
        c.Fill(Union(RoundRect(0.69f, 0.23f, 0.04f, 0.11f, 0.005f), RoundRect(0.655f, 0.265f, 0.11f, 0.04f, 0.005f)), pal::kWhite);
    } else {
        c.Fill(RoundRect(0.16f, 0.12f, 0.3f, 0.21f, 0.03f), pal::kSlateDark);
        c.Fill(RoundRect(0.18f, 0.14f, 0.26f, 0.17f, 0.02f), Paint::Vertical(pal::kSky, pal::kBlue, 0.14f, 0.31f));
        c.Fill(Polygon({{0.26f, 0.33f}, {0.36f, 0.33f}, {0.38f, 0.37f}, {0.24f, 0.37f}}), pal::kSlateDark);
        c.Fill(RoundRect(0.55f, 0.3f, 0.2f, 0.06f, 0.01f), pal::kWhite);
        c.Fill(RoundRect(0.57f, 0.27f, 0.2f, 0.06f, 0.01f), Hex(0xFFF3C4));
        c.Fill(RoundRect(0.8f, 0.24f, 0.08f, 0.12f, 0.02f), pal::kRed);
        c.Fill(Ring(0.885f, 0.3f, 0.025f, 0.008f), pal::kRed);
    }
    c.Fill(RoundRect(0.04f, 0.36f, 0.92f, 0.07f, 0.03f), top);
    // The front begins at 0.42, slightly above the table top's lower edge at 0.43, so no
    // background shows between them.
    c.Fill(RoundRect(0.07f, 0.42f, 0.86f, 0.22f, 0.03f), Paint::Vertical(front, Shade(front, -0.12f), 0.42f, 0.64f));
    c.Fill(RoundRect(0.04f, 0.36f, 0.92f, 0.025f, 0.0125f), Hex(0xFFFFFF, 0.35f));
    if (vet) {
        c.Fill(Circle(0.5f, 0.53f, 0.075f), pal::kWhite);
        c.Fill(Union(RoundRect(0.485f, 0.48f, 0.03f, 0.1f, 0.005f), RoundRect(0.45f, 0.515f, 0.1f, 0.03f, 0.005f)), pal::kRed);
    } else {
        // Two drawers at 0.12 and 0.62, mirrored about the middle. The handle starts 0.1 in and is
        // 0.06 wide, which centres it on the 0.26 wide drawer.
        for (float x : {0.12f, 0.62f}) {
            c.Fill(RoundRect(x, 0.46f, 0.26f, 0.07f, 0.015f), Shade(front, 0.12f));
            c.Fill(RoundRect(x + 0.1f, 0.485f, 0.06f, 0.018f, 0.009f), Hex(0xFFE08A));
        }
    }
}

void Bell(Canvas& c) {
    DropShadow(c, Ellipse(0.5f, 0.88f, 0.32f, 0.05f), 0, 0.03f, 0.3f);
    c.Fill(Ring(0.5f, 0.14f, 0.07f, 0.025f), pal::kAmberDark);
    // The flared part is as wide at y = 0.38 as the circle at its centre, from 0.28 to 0.72, so
    // dome and skirt meet without a step.
    const Shape body = Union(Circle(0.5f, 0.38f, 0.22f),
                             Polygon({{0.28f, 0.38f}, {0.72f, 0.38f}, {0.8f, 0.72f}, {0.86f, 0.78f}, {0.14f, 0.78f}, {0.2f, 0.72f}}));
    c.Fill(Offset(body, 0, 0.025f), Hex(0xC97400));
    c.Fill(body, Paint::Vertical(Hex(0xFFE27A), pal::kAmber, 0.16f, 0.78f));
    c.Fill(Ellipse(0.4f, 0.4f, 0.06f, 0.14f), Hex(0xFFFFFF, 0.45f));
    // The rim covers the straight lower edge of the body at 0.78. The clapper follows and slightly
    // overlaps the rim.
    c.Fill(RoundRect(0.12f, 0.74f, 0.76f, 0.07f, 0.035f), pal::kAmberDark);
    c.Fill(Circle(0.5f, 0.86f, 0.06f), Hex(0xC97400));
    // The two swing marks are mirror images about x = 0.5; change both together.
    c.Fill(Polyline({{0.16f, 0.3f}, {0.1f, 0.36f}, {0.12f, 0.44f}}, 0.018f), Hex(0xFFB627, 0.8f));
    c.Fill(Polyline({{0.84f, 0.3f}, {0.9f, 0.36f}, {0.88f, 0.44f}}, 0.018f), Hex(0xFFB627, 0.8f));
}

void Doubler(Canvas& c) {
    DropShadow(c, Circle(0.5f, 0.5f, 0.42f), 0.03f, 0.04f);
    c.Fill(Circle(0.5f, 0.5f, 0.46f), pal::kWhite);
    // The purple disc is smaller than the white one beneath it, 0.4 against 0.46, and the
    // difference remains as a white border.
    GlossyBody(c, Circle(0.5f, 0.49f, 0.4f), pal::kPurple, 0.035f, 0.3f);
    // The multiplication sign and the digit are strokes, not text, so this badge needs no font.
    const Shape x = Union(Segment({0.27f, 0.45f}, {0.4f, 0.62f}, 0.04f), Segment({0.4f, 0.45f}, {0.27f, 0.62f}, 0.04f));
    const Shape two = Polyline({{0.49f, 0.39f}, {0.54f, 0.33f}, {0.62f, 0.32f}, {0.69f, 0.36f}, {0.7f, 0.43f}, {0.65f, 0.5f},
                                {0.5f, 0.64f}, {0.72f, 0.64f}},
                               0.045f);
    // One shadow for both signs goes down before either of them, so neither sign's shadow can fall
    // on the other.
    c.Fill(Offset(Union(x, two), 0, 0.025f), Hex(0x4B2A86, 0.6f));
    c.Fill(Union(x, two), pal::kWhite);
}

void Chest(Canvas& c) {
    // y runs 0..0.83: a wooden chest with a rounded lid, gold bands and a lock plate.
    DropShadow(c, Ellipse(0.5f, 0.78f, 0.42f, 0.04f), 0, 0.025f, 0.3f);
    const Shape box = RoundRect(0.1f, 0.4f, 0.8f, 0.36f, 0.03f);
    const Shape lid = Union(RoundRect(0.1f, 0.26f, 0.8f, 0.16f, 0.02f), Ellipse(0.5f, 0.27f, 0.4f, 0.14f));
    // The lid spans 0.13 to 0.42, the range of its gradient, and overlaps the box, which begins at
    // 0.4.
    const Shape lidTop = Intersect(lid, RoundRect(0.1f, 0.1f, 0.8f, 0.32f, 0));
    c.Fill(Offset(box, 0, 0.02f), pal::kWoodDark);
    c.Fill(box, Paint::Vertical(pal::kWood, Hex(0xB97C42), 0.4f, 0.76f));
    c.Fill(Offset(lidTop, 0, 0.015f), pal::kWoodDark);
    c.Fill(lidTop, Paint::Vertical(Hex(0xE2AE72), pal::kWood, 0.13f, 0.42f));
    // Band and lighter stripe are cut to the same outline of box and lid. Without the clip they
    // would stick out above the curved lid.
    for (const float x : {0.2f, 0.74f}) {
        c.Fill(Intersect(RoundRect(x, 0.1f, 0.06f, 0.66f, 0), Union(box, lidTop)), pal::kAmberDark);
        c.Fill(Intersect(RoundRect(x + 0.01f, 0.1f, 0.02f, 0.66f, 0), Union(box, lidTop)), Hex(0xFFE27A, 0.7f));
    }
    // Runs from 0.39 to 0.425 and so covers the overlap between lid and box; the lock plate is
    // painted over it.
    c.Fill(RoundRect(0.1f, 0.39f, 0.8f, 0.035f, 0.01f), pal::kAmberDark);
    GlossyBody(c, RoundRect(0.43f, 0.36f, 0.14f, 0.16f, 0.03f), pal::kAmber, 0.015f, 0.3f);
    c.Fill(Union(Circle(0.5f, 0.43f, 0.022f), RoundRect(0.49f, 0.43f, 0.02f, 0.05f, 0.005f)), Hex(0x8A5A10));
    c.Fill(Ellipse(0.36f, 0.2f, 0.12f, 0.03f), Hex(0xFFFFFF, 0.35f));
}

void SponsorBreak(Canvas& c) {
    // y runs 0..0.9: a little television on its feet, showing a sunny meadow behind a play button.
    DropShadow(c, Ellipse(0.5f, 0.86f, 0.4f, 0.03f), 0, 0.025f, 0.3f);
    // The aerials start at y = 0.16, just below the top of the casing at 0.15. The casing is
    // painted later and hides their lower ends.
    for (const float x : {0.3f, 0.7f}) {
        c.Fill(Segment({0.5f, 0.16f}, {x, 0.03f}, 0.012f), pal::kSlateDark);
        c.Fill(Circle(x, 0.03f, 0.022f), pal::kRed);
    }
    for (const float x : {0.2f, 0.68f}) c.Fill(RoundRect(x, 0.78f, 0.12f, 0.08f, 0.03f), pal::kSlateDark);
    const Shape body = RoundRect(0.04f, 0.15f, 0.92f, 0.67f, 0.08f);
    c.Fill(Offset(body, 0, 0.02f), Shade(pal::kPurple, -0.35f));
    c.Fill(body, Paint::Vertical(Shade(pal::kPurple, 0.2f), pal::kPurple, 0.15f, 0.82f));
    const Shape screen = RoundRect(0.1f, 0.21f, 0.8f, 0.55f, 0.05f);
    // The screen's shape enlarged by 0.012, in a darker purple, becomes a narrow frame once the
    // screen is painted over it.
    c.Fill(Grow(screen, 0.012f), Shade(pal::kPurple, -0.3f));
    c.Fill(screen, Paint::Vertical(pal::kSky, pal::kSkyLight, 0.21f, 0.6f));
    // The hills are wide ellipses that reach well below the screen's edge at 0.76, so they are
    // clipped to it.
    c.Fill(Intersect(screen, Ellipse(0.3f, 0.8f, 0.45f, 0.2f)), pal::kGrass);
    c.Fill(Intersect(screen, Ellipse(0.78f, 0.84f, 0.4f, 0.2f)), pal::kGrassDark);
    // These helpers take no clip shape, so position and size must keep their drawings within the
    // screen, which runs from 0.1 to 0.9 across and from 0.21 to 0.76 down.
    SunAt(c, 0.24f, 0.33f, 0.055f, Hex(0xFFD45C));
    CloudAt(c, 0.72f, 0.31f, 0.15f);
    FlowerAt(c, 0.2f, 0.68f, 0.035f, pal::kPink);
    FlowerAt(c, 0.8f, 0.7f, 0.03f, pal::kWhite);
    c.Fill(Circle(0.5f, 0.49f, 0.12f), Hex(0xFFFFFF, 0.94f));
    // The triangle reaches further right than left of the centre. Its centre of gravity is near x
    // = 0.498, so it looks centred in the disc at 0.5.
    c.Fill(Polygon({{0.465f, 0.425f}, {0.465f, 0.555f}, {0.565f, 0.49f}}), pal::kPink);
    // The screen's glint.
    c.Fill(Intersect(screen, Polygon({{0.1f, 0.21f}, {0.34f, 0.21f}, {0.1f, 0.45f}})), Hex(0xFFFFFF, 0.25f));
}

void Warehouse(Canvas& c) {
    // y runs 0..0.77
    DropShadow(c, Ellipse(0.5f, 0.72f, 0.48f, 0.04f), 0, 0.025f, 0.3f);
    c.Fill(RoundRect(0.08f, 0.3f, 0.84f, 0.42f, 0.02f), Paint::Vertical(Hex(0xF3E3C6), Hex(0xE2CCA4), 0.3f, 0.72f));
    for (int i = 0; i < 7; ++i)
        c.Fill(RoundRect(0.08f + 0.12f * static_cast<float>(i), 0.3f, 0.008f, 0.42f, 0), Hex(0xB99C6E, 0.35f));
    // The roof's lower edge at 0.34 overlaps the wall, which starts at 0.3, and overhangs it by
    // 0.06 on either side.
    const Shape roof = Polygon({{0.02f, 0.34f}, {0.2f, 0.12f}, {0.8f, 0.12f}, {0.98f, 0.34f}});
    c.Fill(Offset(roof, 0, 0.02f), pal::kRedDark);
    c.Fill(roof, Paint::Vertical(Hex(0xFF7A6A), pal::kRed, 0.12f, 0.34f));
    c.Fill(RoundRect(0.02f, 0.32f, 0.96f, 0.035f, 0.017f), pal::kRedDark);
    c.Fill(RoundRect(0.3f, 0.42f, 0.4f, 0.3f, 0.02f), pal::kWood);
    const Shape planks = Union(Segment({0.33f, 0.45f}, {0.67f, 0.7f}, 0.018f), Segment({0.67f, 0.45f}, {0.33f, 0.7f}, 0.018f));
    // The crossed planks have thickness at their ends, so they are cut to the door.
    c.Fill(Intersect(planks, RoundRect(0.3f, 0.42f, 0.4f, 0.3f, 0)), pal::kWoodDark);
    // The inner cut-out reaches the door's bottom at 0.72, so the frame runs up the sides and over
    // the top but leaves the threshold open.
    c.Fill(Subtract(RoundRect(0.3f, 0.42f, 0.4f, 0.3f, 0.02f), RoundRect(0.32f, 0.44f, 0.36f, 0.28f, 0.01f)), pal::kWoodDark);
    c.Fill(Circle(0.5f, 0.23f, 0.05f), pal::kCream);
    c.Fill(Circle(0.5f, 0.23f, 0.032f), Hex(0x7A5236));
    // Each pair is a crate's middle x and top y. Two stand at 0.6, and the third, 0.1 higher and
    // halfway between them, rests on both.
    for (const auto& [bx, by] : {std::pair{0.78f, 0.6f}, std::pair{0.86f, 0.6f}, std::pair{0.82f, 0.5f}}) {
        c.Fill(RoundRect(bx - 0.04f, by, 0.08f, 0.1f, 0.01f), Hex(0xE0A966));
        c.Fill(RoundRect(bx - 0.01f, by, 0.02f, 0.1f, 0), Hex(0xC78A47));
    }
}

// ---- Map backdrops (pixels) ----

void Paw(Canvas& c, float x, float y, float s, Colour col) {
    // Pad and toes are separate fills that at most touch. That matters because the colour may be
    // translucent, and overlaps would show as denser patches.
    c.Fill(Ellipse(x, y + 0.15f * s, 0.3f * s, 0.25f * s), col);
    c.Fill(Circle(x - 0.32f * s, y - 0.15f * s, 0.12f * s), col);
    c.Fill(Circle(x - 0.12f * s, y - 0.32f * s, 0.12f * s), col);
    c.Fill(Circle(x + 0.12f * s, y - 0.32f * s, 0.12f * s), col);
    c.Fill(Circle(x + 0.32f * s, y - 0.15f * s, 0.12f * s), col);
}

void MapArea(Canvas& c, std::string_view which) {
    const auto [w, h, m] = Size(c);
    // Motif size follows the width up to 1200 pixels: 160 at 1000 wide, then constant at 192.
    // Larger backdrops therefore get more motifs instead of bigger ones.
    const float cell = std::max(12.0f, std::min(w, 1200.0f) * 0.16f);
    if (which == "pet") {
        c.Fill(RoundRect(0, 0, w, h, 0), Paint::Vertical(Hex(0xFFE3CF), Hex(0xFFC9B3), 0, h));
        Scatter(w, h, cell, 41, [&](float x, float y, int, int) { Paw(c, x, y, cell * 0.32f, Hex(0xFFFFFF, 0.6f)); });
    } else if (which == "water") {
        c.Fill(RoundRect(0, 0, w, h, 0), Paint::Vertical(Hex(0x8EDCF6), Hex(0x48AEE2), 0, h));
        // Wave lines lie half a cell apart and continue past the bottom edge. Odd lines shift by a
        // quarter of a cell, a quarter of a wavelength, so that crests don't stack up.
        for (int j = 0; static_cast<float>(j) * cell * 0.5f < h + cell; ++j) {
            std::vector<Vec> wave;
            const float y = static_cast<float>(j) * cell * 0.5f, shift = static_cast<float>(j % 2) * cell * 0.25f;
            // Sampling starts one cell before the left edge and goes on past the right, so the
            // shift never exposes a line's end. Eight samples make up one wavelength, which is one
            // cell long.
            for (float x = -cell; x <= w + cell; x += cell * 0.125f)
                wave.push_back({x + shift, y + std::sin(x / cell * 2 * kPi) * cell * 0.06f});
            c.Fill(Polyline(wave, std::max(0.8f, cell * 0.02f)), Hex(0xFFFFFF, 0.25f));
        }
        Scatter(w, h, cell, 43, [&](float x, float y, int i, int j) {
            // About 40% of the cells get a bubble.
            if (Hash01(i, j, 9) < 0.4f) c.Fill(Ring(x, y, cell * 0.05f, cell * 0.012f), Hex(0xFFFFFF, 0.5f));
        });
    } else if (which == "farm") {
        c.Fill(RoundRect(0, 0, w, h, 0), Paint::Vertical(Hex(0xB5E48C), Hex(0x8CCB62), 0, h));
        for (int j = 0; static_cast<float>(j) * cell * 0.35f < h; j += 2)
            c.Fill(RoundRect(0, static_cast<float>(j) * cell * 0.35f, w, cell * 0.35f, 0), Hex(0x6FAF48, 0.18f));
        Scatter(w, h, cell, 47, [&](float x, float y, int i, int j) {
            // Half of the cells get a tuft, the next fifth a flower, and the remaining 30% stay
            // plain.
            const float r = Hash01(i, j, 2);
            if (r < 0.5f) TuftAt(c, x, y, cell * 0.2f, Hex(0x5E9F3D, 0.5f));
            else if (r < 0.7f) FlowerAt(c, x, y, cell * 0.1f, Hex(0xFFFFFF, 0.85f));
        });
    } else if (which == "bird") {
        c.Fill(RoundRect(0, 0, w, h, 0), Paint::Vertical(Hex(0xC9EEFF), Hex(0x93D3F3), 0, h));
        // Cells are 1.6 times larger here and about 60% are filled, which leaves open sky between
        // the clouds.
        Scatter(w, h, cell * 1.6f, 53, [&](float x, float y, int i, int j) {
            if (Hash01(i, j, 4) < 0.6f) CloudAt(c, x, y, cell * 0.5f, 0.8f);
        });
    } else {
        // This branch takes whatever suffix wasn't matched above, so an unknown area gets the
        // sandy backdrop and not a failure.
        c.Fill(RoundRect(0, 0, w, h, 0), Paint::Vertical(Hex(0xFFE09A), Hex(0xF2B75E), 0, h));
        Scatter(w, h, cell, 59, [&](float x, float y, int i, int j) {
            const float r = Hash01(i, j, 6);
            if (r < 0.6f) TuftAt(c, x, y, cell * 0.22f, Hex(0xC98B34, 0.55f));
            else if (r < 0.7f) c.Fill(Ellipse(x, y, cell * 0.08f, cell * 0.05f), Hex(0xB07A3A, 0.45f));
        });
    }
}

// ---- Loading illustrations (units: 1 wide, h/w tall) ----

struct Scene {
    // Sky sets w to 1; the height is relative to it, so a canvas of 900 by 1600 gives h of about
    // 1.78.
    float w, h;  // h in units of the width
};

// Has to run first in a loading picture: it switches the canvas to units in which the width is 1,
// and it paints the whole background, covering anything drawn before. The returned height is what
// the scenes use to place things vertically.
Scene Sky(Canvas& c, Colour top, Colour horizon) {
    c.SetView(0, 0, static_cast<float>(c.width()));
    const float h = static_cast<float>(c.height()) / static_cast<float>(c.width());
    c.Fill(RoundRect(0, 0, 1, h, 0), Paint::Vertical(top, horizon, 0, h * 0.7f));
    return {1, h};
}

// `at` is a fraction of the height, but the hills' own sizes are in widths. With h = 1.8 and at =
// 0.5 the front crest is at 0.9 + 0.28 - 0.3 = 0.88 and the back ones at 0.8 and 0.74, so they
// show above it.
void Hills(Canvas& c, float h, float at, Colour back, Colour front) {
    c.Fill(Ellipse(0.15f, h * at + 0.12f, 0.7f, 0.22f), back);
    c.Fill(Ellipse(0.95f, h * at + 0.08f, 0.7f, 0.24f), back);
    // The rectangle below the ellipse carries the ground past the bottom edge whatever the
    // picture's height.
    c.Fill(Union(Ellipse(0.5f, h * at + 0.28f, 1.1f, 0.3f), RoundRect(-0.1f, h * at + 0.26f, 1.2f, h, 0)),
           Paint::Vertical(front, Shade(front, -0.12f), h * at, h));
}

// (x, y) isn't the foot: the trunk runs from 0.1s above y to 0.2s below it, and the crown rises to
// 0.5s above. The crown goes second and hides the trunk's top.
void Tree(Canvas& c, float x, float y, float s) {
    c.Fill(RoundRect(x - 0.04f * s, y - 0.1f * s, 0.08f * s, 0.3f * s, 0.02f * s), pal::kWoodDark);
    c.Fill(Union(Union(Circle(x, y - 0.3f * s, 0.2f * s), Circle(x - 0.15f * s, y - 0.16f * s, 0.15f * s)),
                 Circle(x + 0.15f * s, y - 0.16f * s, 0.15f * s)),
           Hex(0x4FAE4A));
    c.Fill(Circle(x - 0.06f * s, y - 0.36f * s, 0.08f * s), Hex(0xFFFFFF, 0.18f));
}

void Barn(Canvas& c, float x, float y, float s) {
    // (x, y): bottom centre; s: width
    const Shape walls = Polygon({{x - 0.5f * s, y}, {x - 0.5f * s, y - 0.55f * s}, {x, y - 0.9f * s},
                                 {x + 0.5f * s, y - 0.55f * s}, {x + 0.5f * s, y}});
    // Sizes here are multiples of s, so the barn can be drawn at different scales with its
    // proportions kept.
    DropShadow(c, walls, 0.02f * s, 0.04f * s, 0.25f);
    c.Fill(walls, Paint::Vertical(Hex(0xF26B5B), pal::kRedDark, y - 0.9f * s, y));
    // The roof line extends 0.06s beyond each wall, as eaves, and covers the sloping edge of the
    // walls.
    c.Fill(Polyline({{x - 0.56f * s, y - 0.52f * s}, {x, y - 0.94f * s}, {x + 0.56f * s, y - 0.52f * s}}, 0.045f * s), pal::kWhite);
    // The white rectangle is 0.03s larger than the red door at the sides and top but ends at the
    // same ground line, leaving a frame on three sides.
    c.Fill(RoundRect(x - 0.2f * s, y - 0.42f * s, 0.4f * s, 0.42f * s, 0.02f * s), pal::kWhite);
    c.Fill(RoundRect(x - 0.17f * s, y - 0.39f * s, 0.34f * s, 0.39f * s, 0.01f * s), Hex(0xC8463C));
    // The crossed boards are clipped to the door, otherwise their thick ends would spill over the
    // frame and the ground.
    c.Fill(Intersect(Union(Segment({x - 0.17f * s, y - 0.39f * s}, {x + 0.17f * s, y}, 0.025f * s),
                           Segment({x + 0.17f * s, y - 0.39f * s}, {x - 0.17f * s, y}, 0.025f * s)),
                     RoundRect(x - 0.17f * s, y - 0.39f * s, 0.34f * s, 0.39f * s, 0)),
           pal::kWhite);
    c.Fill(RoundRect(x - 0.1f * s, y - 0.66f * s, 0.2f * s, 0.13f * s, 0.02f * s), pal::kWhite);
    c.Fill(RoundRect(x - 0.08f * s, y - 0.645f * s, 0.16f * s, 0.1f * s, 0.01f * s), Hex(0x6B3B2A));
}

void HayBale(Canvas& c, float x, float y, float s) {
    // (x, y) is the middle of the bottom edge and s the width; the bale is 0.6s tall, with straps
    // placed symmetrically.
    c.Fill(RoundRect(x - 0.5f * s, y - 0.6f * s, s, 0.6f * s, 0.12f * s), Paint::Vertical(Hex(0xFFDD80), Hex(0xE9B94E), y - 0.6f * s, y));
    c.Fill(RoundRect(x - 0.3f * s, y - 0.6f * s, 0.06f * s, 0.6f * s, 0), Hex(0xC9953A));
    c.Fill(RoundRect(x + 0.24f * s, y - 0.6f * s, 0.06f * s, 0.6f * s, 0), Hex(0xC9953A));
}

void Acacia(Canvas& c, float x, float y, float s, Colour col) {
    // (x, y) is the foot of the trunk, which forks 0.3s above it. Trunk and crown share one flat
    // colour, so the tree reads as a silhouette.
    c.Fill(Union(Polyline({{x, y}, {x - 0.02f * s, y - 0.3f * s}, {x - 0.15f * s, y - 0.5f * s}}, 0.03f * s),
                 Polyline({{x - 0.02f * s, y - 0.3f * s}, {x + 0.14f * s, y - 0.52f * s}}, 0.025f * s)),
           col);
    c.Fill(Union(Ellipse(x - 0.12f * s, y - 0.55f * s, 0.28f * s, 0.07f * s), Ellipse(x + 0.15f * s, y - 0.57f * s, 0.24f * s, 0.06f * s)), col);
}

void LoadingStory(Canvas& c) {
    // The scene is built from back to front; later calls cover earlier ones, so their order is the
    // depth order.
    const Scene s = Sky(c, Hex(0xFFC98B), Hex(0xFFF0C9));
    SunAt(c, 0.5f, s.h * 0.42f, 0.16f, Hex(0xFFD45C));
    CloudAt(c, 0.22f, s.h * 0.18f, 0.22f);
    CloudAt(c, 0.8f, s.h * 0.26f, 0.18f);
    Hills(c, s.h, 0.52f, Hex(0x9ED67A), pal::kGrass);
    // A winding path to the farm.
    c.Fill(Polygon({{0.44f, s.h}, {0.62f, s.h}, {0.55f, s.h * 0.8f}, {0.52f, s.h * 0.66f}, {0.5f, s.h * 0.66f}, {0.47f, s.h * 0.8f}}),
           Hex(0xF2D49B));
    // The barn's foot is at 0.66 of the height, where the path drawn just before ends, so the path
    // leads up to its door.
    Barn(c, 0.5f, s.h * 0.66f, 0.3f);
    Tree(c, 0.2f, s.h * 0.66f, 0.5f);
    Tree(c, 0.82f, s.h * 0.68f, 0.4f);
    // The two fence pieces leave x = 0.38 to 0.66 open, which is wider than the path at any point.
    FenceRow(c, 0.0f, 0.38f, s.h * 0.8f, 0.06f, pal::kWood);
    FenceRow(c, 0.66f, 1.0f, s.h * 0.8f, 0.06f, pal::kWood);
    // Flowers are evenly spaced across; the hash just varies their height between 0.86 and 0.91 of
    // the picture, so the row looks natural but is the same each time.
    for (int i = 0; i < 9; ++i)
        FlowerAt(c, 0.08f + 0.1f * static_cast<float>(i), s.h * (0.86f + 0.05f * Hash01(i, 0, 1)), 0.03f,
                 i % 2 ? pal::kPink : pal::kWhite);
}

void LoadingBarn(Canvas& c) {
    const Scene s = Sky(c, Hex(0x8ED6F6), Hex(0xE2F6FF));
    SunAt(c, 0.82f, s.h * 0.12f, 0.09f, Hex(0xFFD45C));
    CloudAt(c, 0.25f, s.h * 0.15f, 0.25f);
    CloudAt(c, 0.7f, s.h * 0.28f, 0.16f);
    Hills(c, s.h, 0.5f, Hex(0x9ED67A), pal::kGrass);
    // At 0.6 wide the barn spans 0.2 to 0.8. The bales stand slightly lower and are drawn later,
    // so they come out in front of its corners.
    Barn(c, 0.5f, s.h * 0.68f, 0.6f);
    HayBale(c, 0.14f, s.h * 0.72f, 0.16f);
    HayBale(c, 0.86f, s.h * 0.73f, 0.14f);
    // Starts and ends 0.02 outside the picture, so that the fence seems to continue beyond both
    // edges.
    FenceRow(c, -0.02f, 1.02f, s.h * 0.82f, 0.07f, pal::kWhite);
    for (int i = 0; i < 10; ++i) TuftAt(c, 0.05f + 0.1f * static_cast<float>(i), s.h * (0.9f + 0.04f * Hash01(i, 1, 2)), 0.04f, pal::kGrassDark);
}

void LoadingPond(Canvas& c) {
    const Scene s = Sky(c, Hex(0x9FDDF7), Hex(0xE8F8FF));
    CloudAt(c, 0.3f, s.h * 0.14f, 0.24f);
    CloudAt(c, 0.78f, s.h * 0.22f, 0.2f);
    Hills(c, s.h, 0.45f, Hex(0xA6DA82), pal::kGrass);
    // The pond's centre line; pads, glints and reeds are placed relative to it, so they move along
    // with the water.
    const float py = s.h * 0.72f;
    // The darker ellipse forms the bank. The water is smaller and set 0.01 higher, which leaves
    // 0.025 of bank at the bottom but 0.005 at the top.
    c.Fill(Ellipse(0.5f, py, 0.46f, 0.16f), Hex(0x3E9FD6));
    c.Fill(Ellipse(0.5f, py - 0.01f, 0.44f, 0.145f), Paint::Vertical(Hex(0x8EDCF6), Hex(0x4BB3E6), py - 0.15f, py + 0.15f));
    for (const auto& [x, y, r] : {std::tuple{0.32f, py + 0.02f, 0.05f}, std::tuple{0.62f, py - 0.05f, 0.04f}, std::tuple{0.55f, py + 0.07f, 0.035f}}) {
        // A lily pad is a flattened ellipse with a wedge cut from its centre towards the right,
        // giving the typical notch.
        c.Fill(Subtract(Ellipse(x, y, r, r * 0.55f), Polygon({{x, y}, {x + r, y - r * 0.2f}, {x + r, y + r * 0.3f}})), Hex(0x5DBB55));
    }
    // Placed over the first pad, so it must follow the loop.
    FlowerAt(c, 0.33f, py + 0.005f, 0.03f, pal::kPink);
    for (int i = 0; i < 3; ++i)
        c.Fill(Polyline({{0.3f + 0.2f * static_cast<float>(i), py - 0.02f}, {0.36f + 0.2f * static_cast<float>(i), py - 0.022f}}, 0.004f),
               Hex(0xFFFFFF, 0.6f));
    for (int i = 0; i < 5; ++i) {
        const float x = 0.06f + 0.035f * static_cast<float>(i);
        // Stem and head use the same hash, Hash01(i, 0, 7), so the head always sits on the stem's
        // tip however tall the reed is. Changing one call without the other would separate them.
        c.Fill(Segment({x, py + 0.12f}, {x + 0.01f, py - 0.06f - 0.03f * Hash01(i, 0, 7)}, 0.006f), pal::kGrassDark);
        c.Fill(RoundRect(x - 0.006f + 0.008f, py - 0.07f - 0.03f * Hash01(i, 0, 7), 0.018f, 0.05f, 0.009f), pal::kWoodDark);
    }
    Tree(c, 0.86f, s.h * 0.58f, 0.45f);
}

void LoadingMeadow(Canvas& c) {
    const Scene s = Sky(c, Hex(0x9BD8F7), Hex(0xF0FAFF));
    SunAt(c, 0.2f, s.h * 0.12f, 0.09f, Hex(0xFFD45C));
    CloudAt(c, 0.72f, s.h * 0.14f, 0.22f);
    Hills(c, s.h, 0.5f, Hex(0xB5E48C), Hex(0x9ED67A));
    Tree(c, 0.15f, s.h * 0.64f, 0.55f);
    Tree(c, 0.85f, s.h * 0.62f, 0.45f);
    // A birdhouse on a pole.
    c.Fill(RoundRect(0.49f, s.h * 0.5f, 0.02f, s.h * 0.2f, 0.005f), pal::kWoodDark);
    c.Fill(RoundRect(0.43f, s.h * 0.43f, 0.14f, 0.12f, 0.015f), pal::kWood);
    // The roof's lower edge lies 0.01 of the height below the box's top and is painted after it,
    // which hides the joint.
    c.Fill(Polygon({{0.41f, s.h * 0.44f}, {0.5f, s.h * 0.38f}, {0.59f, s.h * 0.44f}}), pal::kRed);
    c.Fill(Circle(0.5f, s.h * 0.465f, 0.025f), pal::kInk);
    for (int i = 0; i < 24; ++i) {
        // Both coordinates are hashed, with different salts, which scatters the flowers over the
        // lower part: x from 0.04 to 0.96, y from 0.72 to 0.96 of the height.
        const float x = 0.04f + 0.92f * Hash01(i, 3, 1), y = s.h * (0.72f + 0.24f * Hash01(i, 3, 2));
        const Colour col = i % 3 == 0 ? pal::kPink : (i % 3 == 1 ? Hex(0xFFFFFF) : Hex(0xB58CFF));
        // The stem starts at the flower's centre and is drawn first, so the blossom covers its
        // upper end.
        c.Fill(Segment({x, y}, {x, y + 0.04f}, 0.004f), pal::kGrassDark);
        FlowerAt(c, x, y, 0.028f, col);
    }
}

void LoadingSavanna(Canvas& c) {
    const Scene s = Sky(c, Hex(0xFF9F5A), Hex(0xFFE3A3));
    SunAt(c, 0.5f, s.h * 0.45f, 0.2f, Hex(0xFFD45C));
    Acacia(c, 0.22f, s.h * 0.6f, 0.6f, Hex(0x6B4A33));
    Acacia(c, 0.8f, s.h * 0.58f, 0.45f, Hex(0x6B4A33));
    // The ellipse gives the ground a gentle curve and the rectangle fills everything below it,
    // running past the bottom and both sides.
    c.Fill(Union(Ellipse(0.5f, s.h * 0.66f, 1.0f, 0.1f), RoundRect(-0.1f, s.h * 0.66f, 1.2f, s.h, 0)),
           Paint::Vertical(Hex(0xF2C46A), Hex(0xE0A24B), s.h * 0.6f, s.h));
    for (int i = 0; i < 14; ++i)
        TuftAt(c, 0.03f + 0.07f * static_cast<float>(i), s.h * (0.76f + 0.2f * Hash01(i, 5, 3)), 0.05f, Hex(0xC98B34));
    for (int i = 0; i < 3; ++i) {
        const float x = 0.55f + 0.06f * static_cast<float>(i), y = s.h * 0.2f + 0.02f * static_cast<float>(i % 2);
        // A bird is a shallow V whose middle point lies 0.012 lower than its wing tips; the second
        // of the three flies 0.02 lower.
        c.Fill(Polyline({{x - 0.025f, y}, {x, y + 0.012f}, {x + 0.025f, y}}, 0.004f), Hex(0x6B4A33, 0.8f));
    }
}

}  // namespace

// Exact names are compared, apart from the map areas, where the nine characters of the prefix are
// cut off and the rest is passed on. Any name with that prefix therefore counts as drawn, while
// other unknown names return false and leave the canvas as it was.
bool DrawScenery(std::string_view name, Canvas& c) {
    if (name == "room_floor") RoomFloor(c);
    else if (name == "field_plot") PlotGround(c, false);
    else if (name == "field_locked") PlotGround(c, true);
    else if (name == "food_machine") FoodMachine(c);
    else if (name == "truck") Truck(c);
    else if (name == "manager_desk") Desk(c, false);
    else if (name == "vet_desk") Desk(c, true);
    else if (name == "bell") Bell(c);
    else if (name == "doubler") Doubler(c);
    else if (name == "warehouse") Warehouse(c);
    else if (name == "chest") Chest(c);
    else if (name == "sponsor_break") SponsorBreak(c);
    else if (name.starts_with("map_area_")) MapArea(c, name.substr(9));
    else if (name == "loading_story") LoadingStory(c);
    else if (name == "loading_barn") LoadingBarn(c);
    else if (name == "loading_pond") LoadingPond(c);
    else if (name == "loading_meadow") LoadingMeadow(c);
    else if (name == "loading_savanna") LoadingSavanna(c);
    else return false;
    return true;
}

}  // namespace sdl::art
