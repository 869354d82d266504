// The rewards' pictures: the daily and achievements buttons' calendar and trophy, the
// learner's cap, the daily list's cash bundles (one, two and three notes) and its four chests,
// each its tier's colour. Contained pictures, in units where the canvas is 1 wide.
#include <array>
#include <string_view>

#include "backends/sdl/art_draw.hpp"

namespace sdl::art {

namespace {

void Calendar(Canvas& c) {
    const Shape page = RoundRect(0.12f, 0.18f, 0.76f, 0.7f, 0.08f);
    DropShadow(c, page, 0.03f, 0.04f);
    c.Fill(page, pal::kWhite);
    // The red header is a square-cornered band clipped to the page, so its top corners follow the
    // page's rounding while its lower edge stays straight.
    c.Fill(Intersect(page, RoundRect(0.12f, 0.18f, 0.76f, 0.2f, 0)), Paint::Vertical(pal::kRed, pal::kRedDark, 0.18f, 0.38f));
    // Binding pegs from y = 0.1 to 0.26, straddling the page's top at 0.18. A radius of half their
    // width makes the ends fully round.
    for (const float x : {0.32f, 0.68f}) c.Fill(RoundRect(x - 0.035f, 0.1f, 0.07f, 0.16f, 0.035f), pal::kSlateDark);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Columns start at 0.2, 0.355, 0.51 and 0.665, so the last cell ends at 0.765; the
            // rows end at 0.81. The grid stays inside the page, which ends at 0.88 both ways.
            const float x = 0.2f + 0.155f * static_cast<float>(col), y = 0.46f + 0.13f * static_cast<float>(row);
            // A fixed cell, second row and third column; the picture doesn't follow the real date.
            const bool today = row == 1 && col == 2;
            c.Fill(RoundRect(x, y, 0.1f, 0.09f, 0.02f), today ? pal::kAmber : pal::kCreamEdge);
        }
    }
}

void Trophy(Canvas& c) {
    DropShadow(c, RoundRect(0.28f, 0.8f, 0.44f, 0.08f, 0.03f), 0.02f, 0.03f);
    const Colour gold = pal::kAmber, deep = pal::kAmberDark;
    // Handles first, so that the cup hides their inner halves.
    for (const float x : {0.2f, 0.8f}) c.Fill(Ring(x, 0.34f, 0.09f, 0.03f), deep);
    // The ellipse gives the round bottom but also rises to y = 0.04. The clip on the next line
    // cuts it at 0.14, which leaves a flat mouth.
    const Shape cup = Union(RoundRect(0.24f, 0.14f, 0.52f, 0.16f, 0.02f), Ellipse(0.5f, 0.3f, 0.26f, 0.26f));
    const Shape bowl = Intersect(cup, RoundRect(0.2f, 0.14f, 0.6f, 0.44f, 0));
    c.Fill(Offset(bowl, 0, 0.02f), deep);
    c.Fill(bowl, Paint::Vertical(Hex(0xFFE27A), gold, 0.14f, 0.56f));
    // The stem starts at 0.54, inside the cup that ends at 0.56, so the two join without a gap;
    // the base then begins where the stem ends, at 0.7.
    c.Fill(RoundRect(0.45f, 0.54f, 0.1f, 0.16f, 0.02f), deep);
    c.Fill(RoundRect(0.3f, 0.7f, 0.4f, 0.12f, 0.04f), Paint::Vertical(pal::kWood, pal::kWoodDark, 0.7f, 0.82f));
    c.Fill(Ellipse(0.38f, 0.24f, 0.06f, 0.09f), Hex(0xFFFFFF, 0.45f));
}

void Cap(Canvas& c) {
    DropShadow(c, Ellipse(0.5f, 0.72f, 0.3f, 0.06f), 0, 0.03f, 0.3f);
    // The head part is painted before the board, which covers its upper edge.
    c.Fill(Union(RoundRect(0.28f, 0.42f, 0.44f, 0.22f, 0.04f), Ellipse(0.5f, 0.64f, 0.22f, 0.07f)), Hex(0x2E3A4F));
    // Two nested diamonds: the larger, darker one remains visible as the board's border.
    c.Fill(Polygon({{0.5f, 0.2f}, {0.94f, 0.38f}, {0.5f, 0.56f}, {0.06f, 0.38f}}), Hex(0x3D4B63));
    c.Fill(Polygon({{0.5f, 0.24f}, {0.86f, 0.38f}, {0.5f, 0.52f}, {0.14f, 0.38f}}), Hex(0x4C5C78));
    // The cord runs from the centre to the board's side and then hangs down to the tassel. The
    // button is painted last to cover the cord's start.
    c.Fill(Segment({0.5f, 0.38f}, {0.82f, 0.5f}, 0.012f), pal::kAmber);
    c.Fill(Segment({0.82f, 0.5f}, {0.82f, 0.68f}, 0.012f), pal::kAmber);
    c.Fill(RoundRect(0.79f, 0.66f, 0.06f, 0.1f, 0.02f), pal::kAmberDark);
    c.Fill(Circle(0.5f, 0.38f, 0.03f), pal::kAmber);
}

// Draws one banknote, 0.56 by 0.3, with (x, y) as its top left corner; the darker copy 0.02 lower
// gives it thickness.
void Note(Canvas& c, float x, float y) {
    const Shape note = RoundRect(x, y, 0.56f, 0.3f, 0.05f);
    c.Fill(Offset(note, 0, 0.02f), pal::kTealDark);
    c.Fill(note, Paint::Vertical(Hex(0x3CCAB8), pal::kTeal, y, y + 0.3f));
    const Colour light = Hex(0xA6F0E4);
    // The frame line is one rounded rectangle minus another that is 0.02 smaller on each side.
    c.Fill(Subtract(RoundRect(x + 0.03f, y + 0.03f, 0.5f, 0.24f, 0.04f), RoundRect(x + 0.05f, y + 0.05f, 0.46f, 0.2f, 0.03f)), light);
    c.Fill(Circle(x + 0.28f, y + 0.15f, 0.07f), light);
    c.Fill(Circle(x + 0.28f, y + 0.15f, 0.04f), pal::kTealDark);
}

void Cash(Canvas& c, int notes) {
    DropShadow(c, Ellipse(0.5f, 0.82f, 0.36f, 0.05f), 0, 0.03f, 0.3f);
    // Positions from the bottom note to the top one. Neighbours differ by 0.14 in y while a note
    // is 0.3 tall, so each later note overlaps the one before. The list holds three, and `notes`
    // isn't checked against that, so it must not exceed 3.
    const std::array<std::array<float, 2>, 3> at{{{0.22f, 0.48f}, {0.12f, 0.34f}, {0.3f, 0.2f}}};
    for (int i = 0; i < notes; ++i) Note(c, at[static_cast<std::size_t>(i)][0], at[static_cast<std::size_t>(i)][1]);
}

// The chest of the tier's metal: bands, lid rim and lock in `metal`, its wood in `wood`.
void TierChest(Canvas& c, Colour wood, Colour metal) {
    DropShadow(c, Ellipse(0.5f, 0.84f, 0.42f, 0.04f), 0, 0.025f, 0.3f);
    const Shape box = RoundRect(0.1f, 0.46f, 0.8f, 0.36f, 0.03f);
    // The lid spans y = 0.19 to 0.48, matching its gradient, and reaches 0.02 below the top of the
    // box at 0.46 so that no gap opens between them.
    const Shape lid = Intersect(Union(RoundRect(0.1f, 0.32f, 0.8f, 0.16f, 0.02f), Ellipse(0.5f, 0.33f, 0.4f, 0.14f)),
                                RoundRect(0.1f, 0.16f, 0.8f, 0.32f, 0));
    c.Fill(Offset(box, 0, 0.02f), Shade(wood, -0.3f));
    c.Fill(box, Paint::Vertical(wood, Shade(wood, -0.15f), 0.46f, 0.82f));
    c.Fill(Offset(lid, 0, 0.015f), Shade(wood, -0.3f));
    c.Fill(lid, Paint::Vertical(Shade(wood, 0.2f), wood, 0.19f, 0.48f));
    // Bands are full-height strips cut to the outline of box and lid, which makes them follow the
    // curved top. They lie at 0.2 to 0.26 and 0.74 to 0.8, mirrored about the middle.
    for (const float x : {0.2f, 0.74f}) c.Fill(Intersect(RoundRect(x, 0.16f, 0.06f, 0.66f, 0), Union(box, lid)), metal);
    // Spans 0.45 to 0.485 and so hides the seam where lid and box overlap. The lock has to come
    // after it.
    c.Fill(RoundRect(0.1f, 0.45f, 0.8f, 0.035f, 0.01f), Shade(metal, -0.2f));
    GlossyBody(c, RoundRect(0.43f, 0.42f, 0.14f, 0.16f, 0.03f), metal, 0.015f, 0.3f);
    c.Fill(Circle(0.5f, 0.49f, 0.022f), Shade(metal, -0.5f));
    c.Fill(Ellipse(0.36f, 0.26f, 0.12f, 0.03f), Hex(0xFFFFFF, 0.35f));
}

}  // namespace

// Matching is exact, capitals and spelling included. The four chests share one shape and differ in
// the two colours passed; false means that nothing was drawn.
bool DrawRewards(std::string_view name, Canvas& c) {
    if (name == "calendar") Calendar(c);
    else if (name == "trophy") Trophy(c);
    else if (name == "cap") Cap(c);
    else if (name == "Currency1") Cash(c, 1);
    else if (name == "Currency2") Cash(c, 2);
    else if (name == "Currency3") Cash(c, 3);
    else if (name == "SilverChest") TierChest(c, pal::kWood, Hex(0xC9D2DC));
    else if (name == "GoldChest") TierChest(c, pal::kWood, pal::kAmber);
    else if (name == "PlatiniumChest") TierChest(c, pal::kSlateDark, Hex(0xE8EEF4));
    else if (name == "DiamondChest") TierChest(c, pal::kBlueDark, Hex(0x8FF0FF));
    else return false;
    return true;
}

}  // namespace sdl::art
