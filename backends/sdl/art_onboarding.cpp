// The first pictures a player meets: the splash's morning backdrop and its farmer waving, the
// intro's letter page, and the hints' guide bird and pointing arrow. Stretch pictures draw in
// units of their width; contained ones in units where the canvas is 1 wide.
#include <cmath>
#include <string_view>

#include "backends/sdl/art_draw.hpp"

namespace sdl::art {

namespace {

// Units of the width, y down; returns the height in those units.
float WidthUnits(Canvas& c) {
    // Drawing after this call is measured in widths: an 800 x 400 canvas returns 0.5. The width is
    // the divisor, so it must not be zero.
    c.SetView(0, 0, static_cast<float>(c.width()));
    return static_cast<float>(c.height()) / static_cast<float>(c.width());
}

void Meadow(Canvas& c, float h, float top, Colour far, Colour near) {
    c.Fill(Ellipse(0.05f, h * top + 0.1f, 0.6f, 0.2f), far);
    c.Fill(Ellipse(0.85f, h * top + 0.05f, 0.65f, 0.22f), Shade(far, -0.04f));
    // The ellipse gives the near hill its curved crest; the rectangle fills everything beneath it,
    // overshooting the sides and the bottom so that no sky shows through at the edges.
    c.Fill(Union(Ellipse(0.45f, h * top + 0.3f, 1.05f, 0.28f), RoundRect(-0.1f, h * top + 0.28f, 1.2f, h, 0)),
           Paint::Vertical(near, Shade(near, -0.14f), h * top, h));
}

void Farmhouse(Canvas& c, float x, float y, float s) {
    // (x, y): the bottom centre; s: the width.
    const Shape walls = RoundRect(x - 0.42f * s, y - 0.5f * s, 0.84f * s, 0.5f * s, 0.02f * s);
    DropShadow(c, walls, 0.02f * s, 0.04f * s);
    // Every length is a multiple of s, so the house keeps its proportions at any width. The walls
    // come before the roof, whose eaves overlap their top by 0.02 s.
    c.Fill(walls, Paint::Vertical(pal::kCream, pal::kCreamDeep, y - 0.5f * s, y));
    const Shape roof = Polygon({{x - 0.52f * s, y - 0.48f * s}, {x, y - 0.86f * s}, {x + 0.52f * s, y - 0.48f * s}});
    c.Fill(roof, Paint::Vertical(pal::kRed, pal::kRedDark, y - 0.86f * s, y - 0.48f * s));
    // The foot, 0.64 s above the ground, lies below the roof's slope there (about 0.73 s to 0.66
    // s), so no gap opens under the chimney.
    c.Fill(RoundRect(x + 0.18f * s, y - 0.84f * s, 0.1f * s, 0.2f * s, 0.01f * s), pal::kBrown);
    c.Fill(RoundRect(x - 0.1f * s, y - 0.3f * s, 0.2f * s, 0.3f * s, 0.03f * s), pal::kWoodDark);
    // dx is a window's left edge. The bar's extra 0.055 is (0.12 - 0.01) / 2, which centres it in
    // the pane.
    for (const float dx : {-0.3f, 0.2f}) {
        c.Fill(RoundRect(x + dx * s, y - 0.4f * s, 0.12f * s, 0.12f * s, 0.015f * s), Hex(0xFFE39A));
        c.Fill(RoundRect(x + (dx + 0.055f) * s, y - 0.4f * s, 0.01f * s, 0.12f * s, 0), pal::kWood);
    }
}

void SplashBackdrop(Canvas& c) {
    // Has to come first, as it sets the view the rest is drawn in. Positions down the picture are
    // shares of h but sizes are in widths, so a taller canvas spreads the scene without stretching
    // its objects.
    const float h = WidthUnits(c);
    c.Fill(RoundRect(0, 0, 1, h, 0), Paint::Vertical(Hex(0x7CCBF2), Hex(0xE4F7FF), 0, h * 0.62f));
    SunAt(c, 0.8f, h * 0.1f, 0.1f, Hex(0xFFD75E));
    CloudAt(c, 0.18f, h * 0.22f, 0.2f);
    CloudAt(c, 0.72f, h * 0.34f, 0.16f);
    Meadow(c, h, 0.5f, Hex(0xA7DB82), pal::kGrass);
    Farmhouse(c, 0.74f, h * 0.6f, 0.3f);
    // Stops at 0.55, just short of the house's left eave at 0.74 - 0.52 * 0.3 = 0.584.
    FenceRow(c, 0.0f, 0.55f, h * 0.62f, 0.05f, pal::kWood);
    // Tufts and flowers step through three rows with different phases, so they don't line up: for
    // i = 0, 1, 2 the tufts sit at 0.80, 0.86, 0.92 of h and the flowers at 0.82, 0.90, 0.74.
    for (int i = 0; i < 7; ++i) {
        const float x = 0.07f + 0.14f * static_cast<float>(i);
        TuftAt(c, x, h * (0.8f + 0.06f * static_cast<float>(i % 3)), 0.05f, pal::kGrassDark);
        FlowerAt(c, x + 0.05f, h * (0.74f + 0.08f * static_cast<float>((i + 1) % 3)), 0.025f, i % 2 ? pal::kPink : pal::kWhite);
    }
}

// A farmer in overalls and a straw hat, waving with the right hand. 1 wide, 1.6 tall.
void Farmer(Canvas& c) {
    // Sets no view itself, so the canvas must already be in units of its width.
    const Colour skin = Hex(0xF3C49C), denim = pal::kBlue, shirt = pal::kRed, straw = Hex(0xF2CF6B);
    for (const float x : {0.36f, 0.53f}) {
        c.Fill(RoundRect(x, 1.12f, 0.12f, 0.38f, 0.05f), Paint::Vertical(denim, pal::kBlueDark, 1.12f, 1.5f));
        c.Fill(RoundRect(x - 0.03f, 1.46f, 0.18f, 0.09f, 0.045f), pal::kBrown);
    }
    // Painted after the legs: its lower edge at 1.26 hides their tops, which start at 1.12.
    const Shape torso = RoundRect(0.26f, 0.72f, 0.48f, 0.54f, 0.14f);
    DropShadow(c, torso, 0.02f, 0.03f);
    c.Fill(torso, Paint::Vertical(Shade(shirt, 0.08f), Shade(shirt, -0.1f), 0.72f, 1.26f));
    // The trousers' part is cut to the torso's rounded outline and joined with the bib, so one
    // gradient runs through both without a seam.
    c.Fill(Union(Intersect(torso, RoundRect(0.2f, 1.0f, 0.6f, 0.3f, 0)), RoundRect(0.35f, 0.86f, 0.3f, 0.24f, 0.04f)),
           Paint::Vertical(denim, pal::kBlueDark, 0.86f, 1.26f));
    for (const float x : {0.39f, 0.61f}) c.Fill(Circle(x, 0.9f, 0.022f), pal::kAmber);
    // The left arm hangs, the right one waves above the hat's brim.
    c.Fill(Segment({0.3f, 0.8f}, {0.2f, 1.08f}, 0.05f), shirt);
    c.Fill(Circle(0.2f, 1.1f, 0.055f), skin);
    c.Fill(Segment({0.7f, 0.8f}, {0.86f, 0.56f}, 0.05f), shirt);
    c.Fill(Circle(0.88f, 0.5f, 0.06f), skin);
    c.Fill(Ellipse(0.88f, 0.43f, 0.025f, 0.04f), skin);
    // Head, face and hat.
    c.Fill(RoundRect(0.45f, 0.62f, 0.1f, 0.12f, 0.03f), Shade(skin, -0.08f));
    c.Fill(Circle(0.5f, 0.48f, 0.2f), Paint::Vertical(skin, Shade(skin, -0.06f), 0.28f, 0.68f));
    for (const float x : {0.43f, 0.57f}) c.Fill(Ellipse(x, 0.48f, 0.022f, 0.03f), pal::kInk);
    c.Fill(Ellipse(0.37f, 0.55f, 0.035f, 0.022f), Hex(0xFF8A8A, 0.45f));
    c.Fill(Ellipse(0.63f, 0.55f, 0.035f, 0.022f), Hex(0xFF8A8A, 0.45f));
    // A smile made of one ellipse less a wider one set higher: in the middle it runs from 0.575 to
    // 0.61, and it thins out towards the corners.
    c.Fill(Subtract(Ellipse(0.5f, 0.56f, 0.07f, 0.05f), Ellipse(0.5f, 0.53f, 0.08f, 0.045f)), pal::kInk);
    // Brim, crown, then ribbon: the crown covers the brim's upper middle, and the ribbon lies
    // across the crown.
    c.Fill(Ellipse(0.5f, 0.33f, 0.34f, 0.07f), Paint::Vertical(straw, Shade(straw, -0.15f), 0.27f, 0.4f));
    c.Fill(RoundRect(0.33f, 0.16f, 0.34f, 0.18f, 0.08f), Paint::Vertical(Shade(straw, 0.1f), straw, 0.16f, 0.34f));
    c.Fill(RoundRect(0.33f, 0.27f, 0.34f, 0.04f, 0), pal::kRed);
}

// A sheet of letter paper with a folded corner and a wax seal.
void IntroPage(Canvas& c) {
    const float h = WidthUnits(c);
    // The lower right corner is cut off by 0.1 both ways, making room for the fold.
    const Shape sheet = Polygon({{0.03f, 0.02f}, {0.97f, 0.02f}, {0.97f, h - 0.12f}, {0.87f, h - 0.02f}, {0.03f, h - 0.02f}});
    DropShadow(c, sheet, 0.012f, 0.02f, 0.3f);
    c.Fill(sheet, Paint::Vertical(Hex(0xFFFBF0), Hex(0xF8EBD0), 0, h));
    // The flap is the cut corner mirrored across the fold line, so its third point lies inward at
    // (0.87, h - 0.12).
    c.Fill(Polygon({{0.97f, h - 0.12f}, {0.87f, h - 0.12f}, {0.87f, h - 0.02f}}), pal::kCreamEdge);
    // The inner rectangle is inset by 0.01 on each side, so the subtraction leaves a thin border
    // line.
    c.Fill(Subtract(Grow(RoundRect(0.06f, 0.05f, 0.88f, h - 0.1f, 0.02f), 0.0f),
                    RoundRect(0.07f, 0.06f, 0.86f, h - 0.12f, 0.015f)),
           Hex(0xD9B98A, 0.8f));
    c.Fill(Circle(0.86f, 0.1f, 0.05f), Paint::Vertical(pal::kRed, pal::kRedDark, 0.05f, 0.15f));
    c.Fill(Ring(0.86f, 0.1f, 0.032f, 0.006f), Hex(0xFFFFFF, 0.35f));
}

// The guide of the hints: a round little owl with a leaf on its head. 1 by 1.
void HintGuide(Canvas& c) {
    const Colour feather = Hex(0xB07A4A), belly = Hex(0xF5DEB3);
    const Shape body = Ellipse(0.5f, 0.56f, 0.36f, 0.38f);
    DropShadow(c, body, 0.03f, 0.04f);
    c.Fill(body, Paint::Vertical(Shade(feather, 0.1f), Shade(feather, -0.12f), 0.18f, 0.94f));
    c.Fill(Ellipse(0.5f, 0.68f, 0.22f, 0.22f), belly);
    // s mirrors each part about x = 0.5. The pupils and their glints sit a little nearer the
    // middle than the eye whites, and must be painted in this order to stay visible.
    for (const float s : {-1.0f, 1.0f}) {
        c.Fill(Polygon({{0.5f + s * 0.3f, 0.3f}, {0.5f + s * 0.34f, 0.12f}, {0.5f + s * 0.16f, 0.24f}}), feather);
        c.Fill(Circle(0.5f + s * 0.13f, 0.44f, 0.11f), pal::kWhite);
        c.Fill(Circle(0.5f + s * 0.12f, 0.45f, 0.055f), pal::kInk);
        c.Fill(Circle(0.5f + s * 0.1f, 0.43f, 0.018f), pal::kWhite);
    }
    c.Fill(Polygon({{0.46f, 0.53f}, {0.54f, 0.53f}, {0.5f, 0.61f}}), pal::kAmber);
    c.Fill(Ellipse(0.58f, 0.16f, 0.09f, 0.04f), pal::kGreen);
    c.Fill(Segment({0.5f, 0.2f}, {0.56f, 0.17f}, 0.01f), pal::kGreenDark);
    // Centred on the body's lowest point, 0.56 + 0.38 = 0.94, and painted last so the feet overlap
    // it.
    for (const float x : {0.42f, 0.58f}) c.Fill(Ellipse(x, 0.94f, 0.05f, 0.025f), pal::kAmberDark);
}

// A fat arrow pointing down. 1 wide, 1.25 tall.
void HintArrow(Canvas& c) {
    const Shape arrow = Polygon({{0.32f, 0.06f}, {0.68f, 0.06f}, {0.68f, 0.62f}, {0.92f, 0.62f},
                                 {0.5f, 1.18f}, {0.08f, 0.62f}, {0.32f, 0.62f}});
    DropShadow(c, arrow, 0.03f, 0.04f, 0.3f);
    // The white rim grows 0.04 outward; the arrow keeps at least 0.06 from the picture's edges to
    // leave room for it.
    c.Fill(Grow(arrow, 0.04f), pal::kWhite);
    c.Fill(arrow, Paint::Vertical(pal::kAmber, pal::kOrange, 0.06f, 1.18f));
    c.Fill(RoundRect(0.38f, 0.12f, 0.08f, 0.45f, 0.04f), Hex(0xFFFFFF, 0.4f));
}

}  // namespace

// Names must match exactly. An unknown one returns false with the canvas untouched, so a caller
// can go on to another lookup.
bool DrawOnboarding(std::string_view name, Canvas& c) {
    if (name == "splash_backdrop") SplashBackdrop(c);
    else if (name == "splash_farmer") Farmer(c);
    else if (name == "intro_page") IntroPage(c);
    else if (name == "hint_guide") HintGuide(c);
    else if (name == "hint_arrow") HintArrow(c);
    else return false;
    return true;
}

}  // namespace sdl::art
