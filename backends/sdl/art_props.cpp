// The field's furniture and what travels along the chain: the plate row with its five spots,
// the feed bowls, a field's small feed dispenser, the food box it drops, the feed heap, the
// carried basket. The plate row stretches (pixels); the rest keep their proportions (units, 1
// wide).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "backends/sdl/art_draw.hpp"

namespace sdl::art {

namespace {

// Five spots evenly spread over the row, where the field's animals stand: spot i is centred at
// x = (i + 0.5) / 5 of the width, a little below the middle.
void Plate(Canvas& c) {
    // The body works in pixels, because everything below is derived from the canvas size; the
    // limits on margins and stroke widths are therefore pixel counts too.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The side margin is 4% of the height, held between 1.5 and 8 pixels; a row 100 high gets 4.
    // It keeps the strip off the canvas edge and scales the shadow with it.
    const float sm = std::clamp(h * 0.04f, 1.5f, 8.0f);
    const Shape strip = RoundRect(sm, h * 0.2f, w - 2 * sm, h * 0.72f, h * 0.3f);
    DropShadow(c, strip, sm * 0.7f, sm * 1.2f, 0.2f);
    c.Fill(strip, Paint::Vertical(Hex(0xB9E08E), Hex(0x95CB68), h * 0.2f, h * 0.92f));
    // Taking the strip away from itself, moved slightly down, leaves a thin sliver along the top
    // edge. The shift is at least one pixel, so the highlight survives on a very low row.
    c.Fill(Subtract(strip, Offset(strip, 0, std::max(1.0f, h * 0.035f))), Hex(0xFFFFFF, 0.3f));
    const float spot = w / 5.0f;
    // A nest is limited by both the spot's width and the row's height. At 500 by 100 a spot is 100
    // wide, rx is min(40, 75) = 40 and ry is min(23, 24) = 23. Since rx never exceeds 0.4 of a
    // spot, neighbours keep a gap of at least a fifth of a spot.
    const float rx = std::min(spot * 0.4f, h * 0.75f), ry = std::min(h * 0.23f, rx * 0.6f);
    for (int i = 0; i < 5; ++i) {
        const float cx = spot * (static_cast<float>(i) + 0.5f), cy = h * 0.6f;
        const Shape nest = Ellipse(cx, cy, rx, ry);
        // Painted before the nest, so that just the part pushed out below it remains visible as a
        // shadow.
        c.Fill(Offset(nest, 0, ry * 0.18f), Hex(0x6E9A45, 0.5f), ry * 0.1f);
        c.Fill(nest, Paint::Vertical(Hex(0xF7D98A), Hex(0xE3B65A), cy - ry, cy + ry));
        // The hollow runs from dark to light, the reverse of the rim's gradient, which makes it
        // look sunken instead of raised.
        c.Fill(Ellipse(cx, cy + ry * 0.08f, rx * 0.72f, ry * 0.62f), Paint::Vertical(Hex(0xD9A441), Hex(0xEBC470), cy - ry, cy + ry));
        // Short straws round the rim.
        for (int k = 0; k < 9; ++k) {
            // Nine straws sit 40 degrees apart, starting at 0.3 radians. Their tilt adds 1.2, 1.5
            // or 1.8 radians by k % 3, which looks irregular but depends on k alone, so the five
            // nests match.
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / 9 + 0.3f, t = a + 1.2f + 0.3f * static_cast<float>(k % 3);
            const float sx = cx + std::cos(a) * rx * 0.8f, sy = cy + std::sin(a) * ry * 0.75f, len = rx * 0.16f;
            // A straw is centred at about 0.8 of the radius and may reach past the rim, hence the
            // clip to the nest. Its vertical extent is halved to suit the flattened view.
            c.Fill(Intersect(nest, Segment({sx - std::cos(t) * len, sy - std::sin(t) * len * 0.5f},
                                           {sx + std::cos(t) * len, sy + std::sin(t) * len * 0.5f}, std::max(0.6f, ry * 0.045f))),
                   Hex(k % 2 ? 0xB7832F : 0xFFF0B8, 0.6f));
        }
    }
}

// A pet bowl, 1 wide and 0.667 tall, full of kibble or empty.
void Bowl(Canvas& c, bool full) {
    // Both states share the whole shell and differ just in the final branch, so swapping one
    // picture for the other doesn't move the bowl.
    DropShadow(c, Ellipse(0.5f, 0.58f, 0.4f, 0.05f), 0, 0.03f, 0.3f);
    const Colour red = Hex(0xF0584E);
    // The flat ellipse rounds off the straight foot of the trapezoid and takes the body down to y
    // = 0.6, where its gradient ends.
    const Shape body = Union(Polygon({{0.08f, 0.3f}, {0.92f, 0.3f}, {0.8f, 0.55f}, {0.2f, 0.55f}}), Ellipse(0.5f, 0.55f, 0.3f, 0.05f));
    c.Fill(body, Paint::Vertical(Shade(red, 0.1f), Shade(red, -0.15f), 0.3f, 0.6f));
    c.Fill(Intersect(body, Ellipse(0.34f, 0.42f, 0.12f, 0.06f)), Hex(0xFFFFFF, 0.25f));
    // A white paw on the side.
    c.Fill(Ellipse(0.6f, 0.49f, 0.04f, 0.03f), Hex(0xFFFFFF, 0.85f));
    // Offsets of the four toes from the pad's centre at (0.6, 0.49); the first toe lands at
    // (0.555, 0.45).
    for (const auto& [dx, dy] : {std::pair{-0.045f, -0.04f}, std::pair{-0.015f, -0.058f}, std::pair{0.02f, -0.058f}, std::pair{0.05f, -0.036f}})
        c.Fill(Circle(0.6f + dx, 0.49f + dy, 0.013f), Hex(0xFFFFFF, 0.85f));
    // The lip hides the body's straight top edge, and the smaller dark ellipse then opens it. The
    // contents must follow these two fills or they would be covered.
    c.Fill(Ellipse(0.5f, 0.3f, 0.43f, 0.1f), Shade(red, 0.2f));
    c.Fill(Ellipse(0.5f, 0.31f, 0.36f, 0.07f), Hex(0x7A2A26));
    if (full) {
        // The lower ellipse nearly fills the opening (0.35 against 0.36) and the upper one makes
        // the mound, from y = 0.15 to 0.36 together, the same range as the gradient.
        const Shape heap = Union(Ellipse(0.5f, 0.29f, 0.35f, 0.07f), Ellipse(0.5f, 0.24f, 0.25f, 0.09f));
        c.Fill(heap, Paint::Vertical(Hex(0xD98A3C), Hex(0xA8612A), 0.15f, 0.36f));
        constexpr float kPellets[][2] = {{0.3f, 0.27f}, {0.38f, 0.22f}, {0.46f, 0.18f}, {0.54f, 0.2f}, {0.62f, 0.24f},
                                         {0.7f, 0.28f}, {0.42f, 0.29f}, {0.5f, 0.26f}, {0.58f, 0.29f}, {0.5f, 0.16f}};
        for (const auto& p : kPellets) {
            c.Fill(Circle(p[0], p[1], 0.03f), Hex(0xE9A04E));
            c.Fill(Circle(p[0] - 0.008f, p[1] - 0.01f, 0.011f), Hex(0xFFFFFF, 0.35f));
        }
    } else {
        // An empty bowl shows a darker floor inside the opening and one crumb.
        c.Fill(Ellipse(0.5f, 0.33f, 0.3f, 0.045f), Hex(0x5E1E1B));
        c.Fill(Circle(0.42f, 0.32f, 0.014f), Hex(0xC97A3A));
    }
}

// A field's feed dispenser, 1 wide and 1.43 tall: a glass jar of feed on a post, with a spout.
void FieldFeeder(Canvas& c, bool locked) {
    // Locking swaps the colours, leaves out the feed and adds a padlock; the outline is the same
    // either way.
    const Colour body = locked ? Hex(0x9AA3AE) : pal::kTeal, dark = locked ? Hex(0x7A838E) : pal::kTealDark;
    DropShadow(c, Ellipse(0.5f, 1.34f, 0.3f, 0.045f), 0, 0.03f, 0.3f);
    c.Fill(RoundRect(0.44f, 0.84f, 0.12f, 0.48f, 0.03f), locked ? Hex(0x8F8A84) : pal::kWoodDark);
    c.Fill(RoundRect(0.46f, 0.84f, 0.03f, 0.48f, 0.01f), Hex(0xFFFFFF, 0.18f));
    c.Fill(Ellipse(0.5f, 1.31f, 0.22f, 0.05f), locked ? Hex(0x7D7872) : Hex(0x8C5A2E));
    // Funnel and spout under the jar.
    c.Fill(Polygon({{0.22f, 0.66f}, {0.78f, 0.66f}, {0.6f, 0.86f}, {0.4f, 0.86f}}), Paint::Vertical(body, dark, 0.66f, 0.86f));
    c.Fill(RoundRect(0.42f, 0.84f, 0.16f, 0.1f, 0.03f), pal::kSlateDark);
    c.Fill(RoundRect(0.44f, 0.92f, 0.12f, 0.03f, 0.015f), Hex(0x3B3B45));
    // The jar, its feed and its glint.
    const Shape jar = RoundRect(0.2f, 0.2f, 0.6f, 0.5f, 0.1f);
    c.Fill(jar, Hex(locked ? 0xD5DAE0 : 0xDDF4FA, 0.95f));
    if (!locked) {
        // The feed is the jar's shape shrunk by 0.025 and cut off above y = 0.4. It thus keeps the
        // jar's rounded bottom, and the 0.4 is the fill level.
        const Shape feed = Intersect(Grow(jar, -0.025f), RoundRect(0, 0.4f, 1, 0.4f, 0));
        c.Fill(feed, Paint::Vertical(Hex(0xF6B451), Hex(0xD98A3C), 0.4f, 0.68f));
        // Six grains from x = 0.28 to 0.73, alternately at y = 0.42 and 0.432, break up the
        // straight surface line left by the cut.
        for (int i = 0; i < 6; ++i)
            c.Fill(Circle(0.28f + 0.09f * static_cast<float>(i), 0.42f + 0.012f * static_cast<float>(i % 2), 0.028f), Hex(0xF6B451));
    }
    // The glint and the glass edge come after the feed, so the feed appears to be behind the
    // glass.
    c.Fill(RoundRect(0.27f, 0.26f, 0.06f, 0.36f, 0.03f), Hex(0xFFFFFF, 0.55f));
    c.Fill(Subtract(jar, Grow(jar, -0.02f)), Hex(0xFFFFFF, 0.6f));
    // The lid.
    GlossyBody(c, RoundRect(0.15f, 0.1f, 0.7f, 0.13f, 0.06f), body, 0.02f, 0.3f);
    c.Fill(RoundRect(0.42f, 0.04f, 0.16f, 0.07f, 0.03f), dark);
    if (locked) LockAt(c, 0.5f, 0.5f, 0.42f);
}

// A closed cardboard box of feed with a wheat-ear label, 1 wide and 1 tall.
void FoodBox(Canvas& c) {
    DropShadow(c, Ellipse(0.5f, 0.86f, 0.38f, 0.05f), 0, 0.03f, 0.3f);
    const Colour kraft = Hex(0xDDA868), kraftDark = Hex(0xB27B3E);
    const Shape front = RoundRect(0.14f, 0.36f, 0.72f, 0.5f, 0.04f);
    // The flap's lower edge at 0.38 lies under the front's top at 0.36. The front is painted
    // second and covers the overlap, so no gap shows at the fold.
    const Shape top = Polygon({{0.14f, 0.38f}, {0.24f, 0.18f}, {0.76f, 0.18f}, {0.86f, 0.38f}});
    c.Fill(top, Paint::Vertical(Shade(kraft, 0.18f), kraft, 0.18f, 0.38f));
    c.Fill(front, Paint::Vertical(kraft, kraftDark, 0.36f, 0.86f));
    // The tape is two pieces meeting at the fold: one widens from 0.1 to 0.12 with the flap's
    // perspective, the other runs straight down the front at 0.12.
    c.Fill(Polygon({{0.45f, 0.18f}, {0.55f, 0.18f}, {0.56f, 0.38f}, {0.44f, 0.38f}}), Hex(0xF3E2B8));
    c.Fill(RoundRect(0.44f, 0.36f, 0.12f, 0.14f, 0.01f), Hex(0xF3E2B8));
    c.Fill(RoundRect(0.14f, 0.36f, 0.72f, 0.03f, 0.01f), Hex(0x8F5F2C, 0.5f));
    // The label: a wheat ear.
    c.Fill(RoundRect(0.27f, 0.55f, 0.46f, 0.24f, 0.04f), pal::kCream);
    c.Fill(Segment({0.5f, 0.6f}, {0.5f, 0.76f}, 0.01f), Hex(0xC98A2E));
    // Pairs of grains at y = 0.62, 0.665 and 0.71, set 0.035 to either side of the stalk; a single
    // grain tops the ear afterwards.
    for (int i = 0; i < 3; ++i) {
        const float y = 0.62f + 0.045f * static_cast<float>(i);
        c.Fill(Ellipse(0.465f, y, 0.03f, 0.016f), pal::kAmber);
        c.Fill(Ellipse(0.535f, y, 0.03f, 0.016f), pal::kAmber);
    }
    c.Fill(Ellipse(0.5f, 0.595f, 0.016f, 0.025f), pal::kAmber);
}

// A heap of feed pellets, 1 wide and 0.667 tall.
void Feed(Canvas& c) {
    DropShadow(c, Ellipse(0.5f, 0.55f, 0.42f, 0.06f), 0, 0.03f, 0.3f);
    const Shape heap = Union(Ellipse(0.5f, 0.48f, 0.4f, 0.12f), Ellipse(0.5f, 0.38f, 0.27f, 0.17f));
    c.Fill(heap, Paint::Vertical(Hex(0xF0A24A), Hex(0xB8692A), 0.2f, 0.6f));
    // Each row is x, y and an index into kShades. The index is used unchecked, so a new row needs
    // 0, 1 or 2 there. Later rows overlap earlier ones.
    constexpr float kPellets[][3] = {{0.22f, 0.5f, 0}, {0.3f, 0.44f, 1}, {0.38f, 0.36f, 2}, {0.46f, 0.28f, 0}, {0.54f, 0.26f, 1},
                                     {0.62f, 0.33f, 2}, {0.7f, 0.42f, 0}, {0.78f, 0.5f, 1}, {0.42f, 0.46f, 1}, {0.5f, 0.38f, 0},
                                     {0.58f, 0.45f, 2}, {0.66f, 0.52f, 1}, {0.34f, 0.53f, 2}, {0.5f, 0.52f, 0}};
    constexpr Colour kShades[] = {Hex(0xF6B451), Hex(0xE0883A), Hex(0xC9742F)};
    for (const auto& p : kPellets) {
        c.Fill(Circle(p[0], p[1], 0.038f), kShades[static_cast<int>(p[2])]);
        c.Fill(Circle(p[0] - 0.01f, p[1] - 0.012f, 0.013f), Hex(0xFFFFFF, 0.3f));
    }
    c.Fill(Ellipse(0.58f, 0.3f, 0.035f, 0.018f), pal::kGreen);
    c.Fill(Ellipse(0.32f, 0.42f, 0.03f, 0.015f), pal::kGreenDark);
}

// A woven carrying basket with two handles, 1 wide and 0.833 tall.
void BasketBox(Canvas& c) {
    DropShadow(c, Ellipse(0.5f, 0.77f, 0.42f, 0.05f), 0, 0.03f, 0.3f);
    const Colour wicker = Hex(0xE2AC60), wickerDark = Hex(0xB27A36);
    // The handles go first, so the body covers their inner parts and leaves loops sticking out at
    // the sides.
    for (const float x : {0.12f, 0.88f}) c.Fill(Ring(x, 0.36f, 0.07f, 0.022f), wickerDark);
    const Shape body = RoundRect(0.1f, 0.3f, 0.8f, 0.46f, 0.07f);
    c.Fill(body, Paint::Vertical(wicker, wickerDark, 0.3f, 0.76f));
    for (int row = 0; row < 4; ++row) {
        const float y = 0.36f + 0.1f * static_cast<float>(row);
        c.Fill(Intersect(body, RoundRect(0.1f, y, 0.8f, 0.014f, 0)), Hex(0x8F5E28, 0.45f));
        // Odd rows shift by 0.05, half the spacing, like brickwork. Their last stave runs from
        // 0.89 to 0.902, past the body's edge at 0.9, which is why the staves are clipped.
        for (int k = 0; k < 8; ++k) {
            const float x = 0.14f + 0.1f * static_cast<float>(k) + ((row % 2) ? 0.05f : 0.0f);
            c.Fill(Intersect(body, RoundRect(x, y + 0.02f, 0.012f, 0.065f, 0.006f)), Hex(0x8F5E28, 0.35f));
        }
    }
    // A green cloth peeping over the rim.
    c.Fill(Union(Ellipse(0.38f, 0.29f, 0.16f, 0.06f), Ellipse(0.6f, 0.28f, 0.14f, 0.07f)), pal::kGreen);
    c.Fill(Ellipse(0.55f, 0.25f, 0.06f, 0.02f), Hex(0xFFFFFF, 0.3f));
    c.Fill(RoundRect(0.07f, 0.28f, 0.86f, 0.06f, 0.03f), Paint::Vertical(Shade(wicker, 0.15f), wickerDark, 0.28f, 0.34f));
}

}  // namespace

// Names are matched exactly. An unknown name returns false with nothing drawn, so the caller can
// tell that the picture isn't one of these.
bool DrawProps(std::string_view name, Canvas& c) {
    if (name == "plate") Plate(c);
    else if (name == "bowl") Bowl(c, true);
    else if (name == "bowl_empty") Bowl(c, false);
    else if (name == "field_feeder") FieldFeeder(c, false);
    else if (name == "field_feeder_locked") FieldFeeder(c, true);
    else if (name == "food_box") FoodBox(c);
    else if (name == "feed") Feed(c);
    else if (name == "basket_box") BasketBox(c);
    else return false;
    return true;
}

}  // namespace sdl::art
