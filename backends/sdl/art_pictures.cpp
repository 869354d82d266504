/*
 * Draws the interface's pictures in code, each found by its name and painted from filled shapes
 * onto a Canvas. A fixed table gives each picture its fit and whether it can be recoloured.
 * DrawPicture uses that row to choose the coordinate system before it paints, then tries its own
 * drawers by name and hands remaining names to the drawing functions for people, props, scenery
 * and the like. Stretch drawers therefore work in pixels from the canvas size, while Contain
 * drawers work in units of the canvas width. Later fills cover earlier ones, so the order of calls
 * inside a drawer is its layering. Small shared pieces such as coins and clouds, and the lookup of
 * animal kinds and their emoji, are here too.
 */
#include "backends/sdl/art_pictures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "backends/sdl/art_draw.hpp"

namespace sdl::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The names must match the strings that the drawers compare against, since nothing links the two
// except the spelling. The fit has to agree with the drawer as well: a drawer that reads the
// canvas size in pixels needs Stretch, and one that works in fractions of the width needs Contain.
// The last value decides whether a request for the neutral look has any effect.
constexpr std::array kPictures = {
    PictureInfo{"panel", Fit::Stretch, 1, true},
    PictureInfo{"panel_header", Fit::Stretch, 1, true},
    PictureInfo{"button", Fit::Stretch, 1, true},
    PictureInfo{"button_round", Fit::Contain, 1, true},
    PictureInfo{"badge", Fit::Contain, 1, true},
    PictureInfo{"bar_back", Fit::Stretch, 1, false},
    PictureInfo{"bar_fill", Fit::Stretch, 1, true},
    PictureInfo{"icon_coin", Fit::Contain, 1, false},
    PictureInfo{"coins_stack", Fit::Contain, 1, false},
    PictureInfo{"coins_heap", Fit::Contain, 1, false},
    PictureInfo{"icon_cash", Fit::Contain, 1, false},
    PictureInfo{"icon_map", Fit::Contain, 1, false},
    PictureInfo{"icon_close", Fit::Contain, 1, false},
    PictureInfo{"icon_lock", Fit::Contain, 1, false},
    PictureInfo{"icon_check", Fit::Contain, 1, false},
    PictureInfo{"icon_settings", Fit::Contain, 1, false},
    PictureInfo{"icon_store", Fit::Contain, 1, false},
    PictureInfo{"icon_info", Fit::Contain, 1, false},
    PictureInfo{"room_floor", Fit::Stretch, 1, false},
    PictureInfo{"field_plot", Fit::Stretch, 1, false},
    PictureInfo{"field_locked", Fit::Stretch, 1, false},
    PictureInfo{"food_machine", Fit::Contain, 0.8f, false},
    PictureInfo{"truck", Fit::Contain, 1.5f, false},
    PictureInfo{"manager_desk", Fit::Contain, 1.4f, false},
    PictureInfo{"vet_desk", Fit::Contain, 1.4f, false},
    PictureInfo{"bell", Fit::Contain, 1, false},
    PictureInfo{"doubler", Fit::Contain, 1, false},
    PictureInfo{"warehouse", Fit::Contain, 1.3f, false},
    PictureInfo{"chest", Fit::Contain, 1.2f, false},
    PictureInfo{"chest_silver", Fit::Contain, 1.2f, false},
    PictureInfo{"chest_silver_open", Fit::Contain, 1.2f, false},
    PictureInfo{"chest_golden", Fit::Contain, 1.2f, false},
    PictureInfo{"chest_golden_open", Fit::Contain, 1.2f, false},
    PictureInfo{"chest_platinum", Fit::Contain, 1.2f, false},
    PictureInfo{"chest_platinum_open", Fit::Contain, 1.2f, false},
    PictureInfo{"chest_diamond", Fit::Contain, 1.2f, false},
    PictureInfo{"chest_diamond_open", Fit::Contain, 1.2f, false},
    PictureInfo{"sponsor_break", Fit::Contain, 1.1f, false},
    PictureInfo{"map_area_pet", Fit::Stretch, 1, false},
    PictureInfo{"map_area_water", Fit::Stretch, 1, false},
    PictureInfo{"map_area_farm", Fit::Stretch, 1, false},
    PictureInfo{"map_area_bird", Fit::Stretch, 1, false},
    PictureInfo{"map_area_wild", Fit::Stretch, 1, false},
    PictureInfo{"map_room", Fit::Stretch, 1, true},
    PictureInfo{"loading_story", Fit::Stretch, 1, false},
    PictureInfo{"loading_barn", Fit::Stretch, 1, false},
    PictureInfo{"loading_pond", Fit::Stretch, 1, false},
    PictureInfo{"loading_meadow", Fit::Stretch, 1, false},
    PictureInfo{"loading_savanna", Fit::Stretch, 1, false},
    PictureInfo{"label_coin", Fit::Contain, 1, false},
    PictureInfo{"label_coin_doubled", Fit::Contain, 1, false},
    // The production chain. The plate row's five spots sit at (i + 0.5) / 5 of its width.
    PictureInfo{"plate", Fit::Stretch, 1, false},
    PictureInfo{"bowl", Fit::Contain, 1.5f, false},
    PictureInfo{"bowl_empty", Fit::Contain, 1.5f, false},
    PictureInfo{"field_feeder", Fit::Contain, 0.7f, false},
    PictureInfo{"field_feeder_locked", Fit::Contain, 0.7f, false},
    PictureInfo{"food_box", Fit::Contain, 1, false},
    PictureInfo{"feed", Fit::Contain, 1.5f, false},
    PictureInfo{"basket_box", Fit::Contain, 1.2f, false},
    PictureInfo{"feeder_front", Fit::Contain, 0.62f, false},
    PictureInfo{"feeder_back", Fit::Contain, 0.62f, false},
    PictureInfo{"picker_front", Fit::Contain, 0.62f, false},
    PictureInfo{"picker_back", Fit::Contain, 0.62f, false},
    PictureInfo{"manager", Fit::Contain, 0.62f, false},
    PictureInfo{"vet", Fit::Contain, 0.62f, false},
    PictureInfo{"upgrading", Fit::Stretch, 1, false},
    PictureInfo{"icon_clock", Fit::Contain, 1, false},
    PictureInfo{"tab", Fit::Stretch, 1, true},
    PictureInfo{"tab_selected", Fit::Stretch, 1, true},
    PictureInfo{"stock_row", Fit::Stretch, 1, true},
    PictureInfo{"vfx_unlock", Fit::Contain, 1, false},
    // The warehouse screen's yard (art_warehouse.cpp).
    PictureInfo{"warehouse_yard", Fit::Stretch, 1, false},
    PictureInfo{"warehouse_truck", Fit::Contain, 2.0f, false},
    PictureInfo{"truck_tyre", Fit::Contain, 1, false},
    PictureInfo{"pulley_beam", Fit::Contain, 2.0f, false},
    PictureInfo{"pulley_box", Fit::Contain, 0.45f, false},
    // art_rewards.cpp
    PictureInfo{"calendar", Fit::Contain, 1, false}, PictureInfo{"trophy", Fit::Contain, 1, false},
    PictureInfo{"cap", Fit::Contain, 1, false}, PictureInfo{"Currency1", Fit::Contain, 1, false},
    PictureInfo{"Currency2", Fit::Contain, 1, false}, PictureInfo{"Currency3", Fit::Contain, 1, false},
    PictureInfo{"SilverChest", Fit::Contain, 1, false}, PictureInfo{"GoldChest", Fit::Contain, 1, false},
    PictureInfo{"PlatiniumChest", Fit::Contain, 1, false}, PictureInfo{"DiamondChest", Fit::Contain, 1, false},
    // The splash, the intro and the hints (art_onboarding.cpp).
    PictureInfo{"splash_backdrop", Fit::Stretch, 1, false},
    PictureInfo{"splash_farmer", Fit::Contain, 0.62f, false},
    PictureInfo{"intro_page", Fit::Stretch, 1, false},
    PictureInfo{"hint_guide", Fit::Contain, 1, false},
    PictureInfo{"hint_arrow", Fit::Contain, 0.8f, false},
};

// Walks round the centre with two vertices per point, alternating the outer and inner radius. Five
// points give ten vertices 36 degrees apart. Because y grows downwards, the default turn of minus
// a quarter circle puts the first tip straight up; the four-pointed sparkles pass 0, which puts
// their tips on the axes.
Shape Star(float cx, float cy, float outer, float inner, int points, float turn = -kPi / 2) {
    std::vector<Vec> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = turn + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(std::move(v));
}

// ---- Panels and controls (pixels) ----

void DrawPanel(Canvas& c, bool neutral) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height()), m = std::min(w, h);
    // Margin and corner radius follow the shorter side but are clamped, so tiny panels keep a
    // visible edge and huge ones don't get balloon corners. A short side of 200 gives 7 and 14;
    // one of 1000 would give 35 and 70 but stops at 16 and 44.
    const float sm = std::clamp(m * 0.035f, 3.0f, 16.0f), r = std::clamp(m * 0.07f, 6.0f, 44.0f);
    // The card starts half a margin from the top and ends one and a half margins above the bottom,
    // which leaves the larger gap where the shadow falls.
    const Shape card = RoundRect(sm, sm * 0.5f, w - 2 * sm, h - 2 * sm, r);
    DropShadow(c, card, sm * 0.55f, sm * 0.8f, 0.26f);
    c.Fill(card, neutral ? Hex(0xD6D6D6) : pal::kCreamEdge);
    const float bw = std::max(2.0f, sm * 0.45f);
    // The inner card is inset by bw on all four sides and its radius shrinks by the same amount,
    // so the border keeps an even width round the corners. With a short side of 200, bw is 3.15
    // and the radius goes from 14 to 10.85. The clamps above keep bw below r, so the radius stays
    // positive.
    const Shape inner = RoundRect(sm + bw, sm * 0.5f + bw, w - 2 * sm - 2 * bw, h - 2 * sm - 2 * bw, r - bw);
    c.Fill(inner, neutral ? Paint::Vertical(pal::kWhite, Hex(0xF1F1F1), 0, h)
                          : Paint::Vertical(pal::kCream, pal::kCreamDeep, 0, h));
    // A faint inner highlight along the top edge keeps a large card from looking flat.
    c.Fill(Intersect(inner, Subtract(RoundRect(0, 0, w, sm * 0.5f + bw + r * 0.5f, 0),
                                      Offset(inner, 0, std::max(1.5f, bw * 0.6f)))),
           Hex(0xFFFFFF, 0.7f));
}

void DrawPanelHeader(Canvas& c, bool neutral) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float r = std::clamp(std::min(w, h) * 0.4f, 6.0f, 44.0f);
    // The rounded rectangle is made r taller than the canvas and then cut off at h. That pushes
    // its lower corners out of sight, leaving round corners on top and a straight bottom edge.
    const Shape strip = Intersect(RoundRect(0, 0, w, h + r, r), RoundRect(0, 0, w, h, 0));
    const Colour top = neutral ? pal::kWhite : Hex(0xFFB04A), bottom = neutral ? Hex(0xE4E4E4) : Hex(0xF78B3A);
    c.Fill(strip, Paint::Vertical(top, bottom, 0, h));
    // The band's rectangle runs past the bottom of the canvas; intersecting it with the strip
    // trims it to the lowest 12 percent and keeps it inside the strip's outline.
    c.Fill(Intersect(strip, RoundRect(0, h * 0.88f, w, h, 0)), Hex(0x000000, 0.12f));
    c.Fill(Intersect(Grow(strip, -std::max(1.5f, h * 0.06f)), RoundRect(0, 0, w, h * 0.42f, 0)), Hex(0xFFFFFF, 0.22f));
}

}  // namespace

// The darker copy is painted first, shifted down by lip, so that after the body covers it only a
// crescent at the foot remains. This paints outside the shape's own bounds: callers must leave lip
// free below the shape, in the same coordinates the view uses.
void GlossyBody(Canvas& c, const Shape& s, Colour body, float lip, float gloss) {
    const Bounds& b = s.bounds;
    const float h = b.y1 - b.y0;
    c.Fill(Offset(s, 0, lip), Shade(body, -0.28f));
    c.Fill(s, Paint::Vertical(Shade(body, 0.18f), body, b.y0, b.y1));
    // The inset scales with the shape's height but never drops below one and a half times
    // c.Pixel(), so the highlight stays clear of the edge on small pictures, in the pixel view and
    // the unit view alike.
    const float inset = std::max(h * 0.08f, c.Pixel() * 1.5f);
    c.Fill(Intersect(Grow(s, -inset), RoundRect(b.x0, b.y0, b.x1 - b.x0, h * 0.45f, 0)), Hex(0xFFFFFF, gloss * 0.7f));
}

namespace {

void DrawButton(Canvas& c, bool neutral) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The body gives up the lip's height so that the shifted copy ends exactly at the canvas edge.
    // At a height of 100 the lip is 9, the body 91 tall with a radius of 45.5, and the lip reaches
    // down to 100.
    const float lip = std::max(2.0f, h * 0.09f);
    const Shape body = RoundRect(0, 0, w, h - lip, (h - lip) * 0.5f);
    GlossyBody(c, body, neutral ? Hex(0xF4F4F4) : pal::kGreen, lip);
}

void DrawBarBack(Canvas& c, bool) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Shape track = RoundRect(0, 0, w, h, h * 0.5f);
    c.Fill(track, Hex(0x5E3F26, 0.30f));
    // Inner shadow along the top: the track reads as sunk into the panel.
    c.Fill(Subtract(track, Offset(track, 0, std::max(1.5f, h * 0.14f))), Hex(0x3A2410, 0.25f));
}

// The outline is built just like the one in DrawBarBack, with a radius of half the height, so the
// two have matching round ends when drawn at the same height.
void DrawBarFill(Canvas& c, bool neutral) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Shape bar = RoundRect(0, 0, w, h, h * 0.5f);
    const Colour body = neutral ? Hex(0xF4F4F4) : Hex(0x6FD04F);
    c.Fill(bar, Paint::Vertical(Shade(body, 0.15f), Shade(body, -0.12f), 0, h));
    c.Fill(Intersect(Grow(bar, -std::max(1.0f, h * 0.14f)), RoundRect(0, 0, w, h * 0.45f, 0)), Hex(0xFFFFFF, 0.35f));
}

// ---- Round controls and icons (units, 1 wide) ----

void DrawButtonRound(Canvas& c, bool neutral) {
    const float lip = 0.07f;
    // Centre and radius both give up half the lip. The body then runs from one pixel below the top
    // to 0.93 less a pixel, and the lip of 0.07 ends one pixel short of the bottom, so neither
    // edge is cut off.
    GlossyBody(c, Circle(0.5f, 0.5f - lip * 0.5f, 0.5f - lip * 0.5f - c.Pixel()), neutral ? Hex(0xF4F4F4) : pal::kOrange, lip);
}

void DrawBadge(Canvas& c, bool neutral) {
    DropShadow(c, Circle(0.5f, 0.5f, 0.44f), 0.03f, 0.04f);
    c.Fill(Circle(0.5f, 0.5f, 0.46f), pal::kWhite);
    const Colour body = neutral ? Hex(0xEDEDED) : Hex(0xFF5A5F);
    // The coloured disc is 0.09 smaller in radius than the white one under it, which leaves the
    // white as a ring. The gradient's ends, 0.13 and 0.87, are the disc's own top and bottom;
    // change them along with the radius.
    c.Fill(Circle(0.5f, 0.5f, 0.37f), Paint::Vertical(Shade(body, 0.15f), Shade(body, -0.1f), 0.13f, 0.87f));
    c.Fill(Ellipse(0.5f, 0.33f, 0.22f, 0.1f), Hex(0xFFFFFF, 0.35f));
}

void DrawIconCoin(Canvas& c, bool) {
    DropShadow(c, Circle(0.5f, 0.5f, 0.42f), 0.035f, 0.04f);
    // The centre sits a little above the middle because CoinAt also paints a rim below the coin:
    // 0.48 + 0.43 * 1.08 puts its lowest point at about 0.944.
    CoinAt(c, 0.5f, 0.48f, 0.43f);
}

// A few coins, then a heap of them: the offline earnings' pictures for larger amounts.
void DrawCoinsStack(Canvas& c, bool) {
    DropShadow(c, Ellipse(0.5f, 0.84f, 0.4f, 0.07f), 0, 0.03f, 0.3f);
    CoinAt(c, 0.3f, 0.6f, 0.23f);
    CoinAt(c, 0.7f, 0.6f, 0.23f);
    // Drawn last so that it overlaps the two coins below it and looks as if it rests on them.
    CoinAt(c, 0.5f, 0.38f, 0.26f);
}

void DrawCoinsHeap(Canvas& c, bool) {
    DropShadow(c, Ellipse(0.5f, 0.86f, 0.46f, 0.07f), 0, 0.03f, 0.3f);
    // The rows go from the bottom up, four coins, then three, then one, so that each row covers
    // the top of the row beneath. Reversing the order would put the lower coins in front.
    for (float x : {0.2f, 0.4f, 0.6f, 0.8f}) CoinAt(c, x, 0.7f, 0.17f);
    for (float x : {0.3f, 0.5f, 0.7f}) CoinAt(c, x, 0.5f, 0.18f);
    CoinAt(c, 0.5f, 0.29f, 0.2f);
    c.Fill(Star(0.82f, 0.22f, 0.09f, 0.025f, 4, 0), pal::kWhite);
    c.Fill(Star(0.17f, 0.36f, 0.06f, 0.018f, 4, 0), Hex(0xFFF2A8));
}

void DrawIconCash(Canvas& c, bool) {
    DropShadow(c, RoundRect(0.06f, 0.32f, 0.88f, 0.46f, 0.07f), 0.03f, 0.04f);
    c.Fill(RoundRect(0.14f, 0.2f, 0.8f, 0.46f, 0.07f), pal::kTealDark);
    c.Fill(RoundRect(0.06f, 0.3f, 0.84f, 0.46f, 0.07f), Paint::Vertical(Hex(0x3CCAB8), pal::kTeal, 0.3f, 0.76f));
    const Colour light = Hex(0xA6F0E4);
    // Subtracting a rectangle that is 0.025 smaller on each side leaves a thin frame. The frame
    // and the discs below are centred on the front note, whose middle is 0.06 + 0.84 / 2 = 0.48
    // across and 0.53 down.
    c.Fill(Subtract(RoundRect(0.11f, 0.35f, 0.74f, 0.36f, 0.05f), RoundRect(0.135f, 0.375f, 0.69f, 0.31f, 0.04f)), light);
    c.Fill(Circle(0.48f, 0.53f, 0.11f), light);
    c.Fill(Circle(0.48f, 0.53f, 0.065f), pal::kTealDark);
    c.Fill(Circle(0.2f, 0.53f, 0.035f), light);
    c.Fill(Circle(0.76f, 0.53f, 0.035f), light);
}

void DrawIconMap(Canvas& c, bool) {
    std::vector<Shape> panels;
    const float x0 = 0.1f, pw = 0.8f / 3;
    for (int i = 0; i < 3; ++i) {
        const float a = x0 + pw * static_cast<float>(i), b = a + pw;
        const bool up = i % 2 == 0;
        // Neighbouring panels slant in opposite directions, which makes the folds. The corners
        // have to agree along a shared edge: panel 0 ends at 0.26 and 0.86 on its right, and panel
        // 1 starts at the same two heights on its left.
        panels.push_back(Polygon({{a, up ? 0.2f : 0.26f}, {b, up ? 0.26f : 0.2f}, {b, up ? 0.86f : 0.8f}, {a, up ? 0.8f : 0.86f}}));
    }
    // All the shadows go down before any panel is filled; done panel by panel, a shadow would
    // darken the neighbour already painted.
    for (const Shape& p : panels) DropShadow(c, p, 0.03f, 0.035f);
    for (int i = 0; i < 3; ++i) c.Fill(panels[static_cast<std::size_t>(i)], i % 2 == 0 ? Hex(0xB4E58B) : Hex(0x93D06B));
    // The line is clipped to the three panels together, so its thick ends can't stick out past the
    // zigzag outline.
    c.Fill(Intersect(Union(Union(panels[0], panels[1]), panels[2]),
                     Polyline({{0.1f, 0.62f}, {0.3f, 0.55f}, {0.5f, 0.68f}, {0.7f, 0.6f}, {0.9f, 0.66f}}, 0.03f)),
           pal::kBlue);
    c.Fill(Union(Circle(0.6f, 0.36f, 0.11f), Polygon({{0.51f, 0.41f}, {0.69f, 0.41f}, {0.6f, 0.56f}})), pal::kRed);
    c.Fill(Circle(0.6f, 0.36f, 0.045f), pal::kWhite);
}

void DrawIconClose(Canvas& c, bool) {
    DropShadow(c, Circle(0.5f, 0.5f, 0.42f), 0.03f, 0.04f);
    // The disc is raised by 0.02 from the centre to balance the lip: it ends at 0.90 and the lip
    // at 0.945. The check, info and clock icons use the same disc, so a change here should be
    // repeated there to keep the set alike.
    GlossyBody(c, Circle(0.5f, 0.48f, 0.42f), pal::kRed, 0.045f, 0.3f);
    c.Fill(Union(Segment({0.35f, 0.33f}, {0.65f, 0.63f}, 0.065f), Segment({0.65f, 0.33f}, {0.35f, 0.63f}, 0.065f)), pal::kWhite);
}

void DrawIconLock(Canvas& c, bool) {
    DropShadow(c, RoundRect(0.2f, 0.44f, 0.6f, 0.44f, 0.1f), 0.03f, 0.04f);
    LockAt(c, 0.5f, 0.5f, 0.9f);
}

void DrawIconCheck(Canvas& c, bool) {
    DropShadow(c, Circle(0.5f, 0.5f, 0.42f), 0.03f, 0.04f);
    GlossyBody(c, Circle(0.5f, 0.48f, 0.42f), pal::kGreen, 0.045f, 0.3f);
    c.Fill(Polyline({{0.31f, 0.5f}, {0.45f, 0.63f}, {0.7f, 0.36f}}, 0.07f), pal::kWhite);
}

// A gear of `teeth` teeth between radii `ri` and `ro`, with a hole of radius `hole`.
Shape Gear(float cx, float cy, float ro, float ri, float hole, int teeth, float turn = 0) {
    std::vector<Vec> gear;
    const float step = 2 * kPi / static_cast<float>(teeth);
    for (int i = 0; i < teeth; ++i) {
        const float a = turn + static_cast<float>(i) * step;
        // Each tooth is four vertices: root, tip, tip, root, at fixed fractions of the angle
        // between teeth. With eight teeth the step is 45 degrees, so the tip spans 9 degrees
        // either side of the tooth's middle and the foot 16.2. The remaining 12.6 degrees up to
        // the next tooth form the valley.
        for (const auto& [da, r] : {std::pair{-0.36f, ri}, std::pair{-0.2f, ro}, std::pair{0.2f, ro}, std::pair{0.36f, ri}}) {
            const float t = a + da * step;
            gear.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
        }
    }
    return Subtract(Polygon(std::move(gear)), Circle(cx, cy, hole));
}

void DrawIconSettings(Canvas& c, bool) {
    const Shape body = Gear(0.5f, 0.5f, 0.44f, 0.33f, 0.13f, 8);
    DropShadow(c, body, 0.03f, 0.035f);
    c.Fill(body, Paint::Vertical(Hex(0x9AA8BD), pal::kSlateDark, 0.06f, 0.94f));
    c.Fill(Ring(0.5f, 0.5f, 0.22f, 0.035f), Hex(0xFFFFFF, 0.28f));
}

void DrawIconStore(Canvas& c, bool) {
    DropShadow(c, RoundRect(0.14f, 0.4f, 0.72f, 0.48f, 0.05f), 0.03f, 0.04f);
    c.Fill(RoundRect(0.14f, 0.38f, 0.72f, 0.5f, 0.05f), pal::kCream);
    c.Fill(RoundRect(0.14f, 0.82f, 0.72f, 0.06f, 0.02f), pal::kCreamEdge);
    c.Fill(RoundRect(0.55f, 0.54f, 0.19f, 0.34f, 0.03f), pal::kWood);
    c.Fill(Circle(0.7f, 0.72f, 0.018f), pal::kInk);
    c.Fill(RoundRect(0.22f, 0.52f, 0.24f, 0.18f, 0.03f), pal::kSky);
    c.Fill(RoundRect(0.22f, 0.52f, 0.24f, 0.07f, 0.03f), Hex(0xFFFFFF, 0.4f));
    // The striped awning with scalloped edge.
    const float x0 = 0.1f, sw = 0.8f / 5;
    for (int i = 0; i < 5; ++i) {
        const float a = x0 + sw * static_cast<float>(i);
        const Colour col = i % 2 == 0 ? pal::kRed : pal::kWhite;
        // Each stripe is a square-cornered strip with a disc of the same width at its foot, which
        // makes the scallop. The stripes are 0.16 wide and reach down to 0.38 + 0.08 = 0.46,
        // covering the top of the wall but stopping above the window at 0.52.
        c.Fill(Union(RoundRect(a, 0.24f, sw, 0.14f, 0), Circle(a + sw * 0.5f, 0.38f, sw * 0.5f)), col);
    }
    // Painted after the stripes, since it overlaps their tops at 0.24 by 0.02 and hides the joins.
    c.Fill(RoundRect(0.08f, 0.18f, 0.84f, 0.08f, 0.04f), pal::kRedDark);
}

void DrawIconInfo(Canvas& c, bool) {
    DropShadow(c, Circle(0.5f, 0.5f, 0.42f), 0.03f, 0.04f);
    GlossyBody(c, Circle(0.5f, 0.48f, 0.42f), pal::kBlue, 0.045f, 0.3f);
    c.Fill(Circle(0.5f, 0.3f, 0.065f), pal::kWhite);
    c.Fill(RoundRect(0.44f, 0.42f, 0.12f, 0.32f, 0.05f), pal::kWhite);
}

void DrawLabelCoin(Canvas& c, bool) {
    c.Fill(Circle(0.5f, 0.5f, 0.36f), Hex(0xFFD54A, 0.45f), 0.12f);
    CoinAt(c, 0.5f, 0.48f, 0.36f);
}

void DrawLabelCoinDoubled(Canvas& c, bool) {
    c.Fill(Circle(0.5f, 0.5f, 0.38f), Hex(0xC77DFF, 0.55f), 0.12f);
    // The upper right coin comes first, so that the larger one at the lower left partly covers it
    // and the pair reads as one in front of the other.
    CoinAt(c, 0.58f, 0.44f, 0.28f);
    CoinAt(c, 0.42f, 0.56f, 0.3f);
    c.Fill(Star(0.8f, 0.2f, 0.1f, 0.03f, 4, 0), pal::kWhite);
    c.Fill(Star(0.18f, 0.26f, 0.07f, 0.02f, 4, 0), Hex(0xFFF2A8));
    c.Fill(Star(0.84f, 0.78f, 0.06f, 0.018f, 4, 0), pal::kWhite);
}

// ---- The production chain's controls (pixels, then units) ----

void DrawTab(Canvas& c, bool neutral, bool selected) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height()), m = std::min(w, h);
    const float gap = std::clamp(w * 0.02f, 1.0f, 6.0f), r = std::clamp(m * 0.3f, 4.0f, 30.0f);
    // Cut off at h in the same way as the panel header: rounded on top and square at the foot. The
    // gap on both sides keeps tabs that stand next to each other from touching.
    const Shape tab = Intersect(RoundRect(gap, 0, w - 2 * gap, h + r, r), RoundRect(0, 0, w, h, 0));
    if (selected) {
        const Colour body = neutral ? pal::kWhite : pal::kOrange;
        c.Fill(tab, Paint::Vertical(Shade(body, 0.15f), body, 0, h));
        c.Fill(Intersect(Grow(tab, -std::max(1.5f, h * 0.07f)), RoundRect(0, 0, w, h * 0.42f, 0)), Hex(0xFFFFFF, 0.3f));
    } else {
        // Lower and duller than the chosen one, with a shadow along its foot.
        const Colour body = neutral ? Hex(0xDADADA) : Hex(0xE8CFA3);
        const Shape low = Intersect(tab, RoundRect(0, h * 0.12f, w, h, 0));
        // The whole tab is moved down by 12 percent of the height and then clipped to the canvas,
        // so its round corners move with it. At a height of 100 it shows from 12 to 100, while the
        // selected one fills all 100. The gradient starts at the shifted top for the same reason.
        c.Fill(Intersect(Offset(tab, 0, h * 0.12f), RoundRect(0, 0, w, h, 0)), Paint::Vertical(body, Shade(body, -0.08f), h * 0.12f, h));
        c.Fill(Intersect(low, RoundRect(0, h * 0.84f, w, h, 0)), Hex(0x3A2410, 0.14f));
        c.Fill(Intersect(Grow(Offset(tab, 0, h * 0.12f), -std::max(1.5f, h * 0.07f)), RoundRect(0, 0, w, h * 0.45f, 0)),
               Hex(0xFFFFFF, 0.2f));
    }
}

// The drawer table holds functions taking only a canvas and the neutral flag, so the two states of
// DrawTab need a wrapper each.
void DrawTabPlain(Canvas& c, bool neutral) { DrawTab(c, neutral, false); }
void DrawTabSelected(Canvas& c, bool neutral) { DrawTab(c, neutral, true); }

// One row of the stock screen: the panel's card with a sunk well on the left for the animal's
// picture.
void DrawStockRow(Canvas& c, bool neutral) {
    DrawPanel(c, neutral);
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height()), m = std::min(w, h);
    // The margin must stay the same formula as in DrawPanel, because the well below is placed
    // relative to the card that call has just painted. The radius is the well's own and may
    // differ.
    const float sm = std::clamp(m * 0.035f, 3.0f, 16.0f), r = std::clamp(m * 0.16f, 4.0f, 28.0f);
    // The well is a square sized from the card's height less some padding, and capped at 30
    // percent of the width so that a narrow row keeps space to its right.
    const float side = std::min(h - 2 * sm - std::max(6.0f, h * 0.16f), w * 0.3f);
    // The vertical position centres the well on the card, not on the canvas. For a row of 800 by
    // 200 the margin is 7 and the side 154, so the well runs from 19.5 to 173.5; the card runs
    // from 3.5 to 189.5, leaving 16 above and below.
    const Shape well = RoundRect(sm + (h - sm - side) * 0.5f, (h - sm - side) * 0.5f, side, side, r * 0.6f);
    c.Fill(well, neutral ? Hex(0xEBEBEB) : pal::kCreamDeep);
    c.Fill(Subtract(well, Offset(well, 0, std::max(1.0f, side * 0.05f))), Hex(0x3A2410, 0.14f));
}

// Laid over a station while it upgrades: a see-through slate card with a gear and a spanner.
void DrawUpgrading(Canvas& c, bool) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height()), m = std::min(w, h);
    const Shape card = RoundRect(0, 0, w, h, std::clamp(m * 0.08f, 4.0f, 36.0f));
    c.Fill(card, Hex(0x2C3440, 0.5f));
    // The tools are measured from the shorter side and placed around the middle, so the gear stays
    // round while the card stretches with the canvas.
    const float s = m * 0.52f, cx = w * 0.5f, cy = h * 0.5f;
    const Shape gear = Gear(cx - s * 0.08f, cy - s * 0.04f, s * 0.4f, s * 0.3f, s * 0.13f, 8, 0.2f);
    c.Fill(Offset(gear, 0, s * 0.03f), Hex(0x000000, 0.25f), s * 0.03f);
    c.Fill(gear, Paint::Vertical(pal::kWhite, Hex(0xD3DAE4), cy - s * 0.5f, cy + s * 0.5f));
    // The spanner across the gear: a handle with an open jaw at its top end.
    const Vec a{cx + s * 0.42f, cy + s * 0.42f}, b{cx - s * 0.08f, cy - s * 0.08f};
    // The jaw lies further along the handle's diagonal, up and to the left. Its centre is about
    // 0.141 s from the handle's upper end, just inside its radius of 0.15 s, so the two pieces
    // join.
    const Vec jaw{cx + s * 0.02f - s * 0.2f, cy + s * 0.02f - s * 0.2f};
    // The opening is cut from the jaw's disc alone, before the union with the handle: a smaller
    // disc makes the hollow, and a segment running outwards along the diagonal opens it to the
    // outside.
    const Shape spanner = Union(Segment(a, b, s * 0.065f),
                                Subtract(Circle(jaw.x, jaw.y, s * 0.15f),
                                         Union(Circle(jaw.x - s * 0.06f, jaw.y - s * 0.06f, s * 0.08f),
                                               Segment({jaw.x - s * 0.06f, jaw.y - s * 0.06f}, {jaw.x - s * 0.3f, jaw.y - s * 0.3f}, s * 0.08f))));
    c.Fill(Offset(spanner, 0, s * 0.03f), Hex(0x000000, 0.25f), s * 0.03f);
    c.Fill(spanner, Paint::Vertical(Hex(0xFFD66B), pal::kAmberDark, cy - s * 0.5f, cy + s * 0.5f));
}

void DrawIconClock(Canvas& c, bool) {
    DropShadow(c, Circle(0.5f, 0.5f, 0.42f), 0.03f, 0.04f);
    GlossyBody(c, Circle(0.5f, 0.48f, 0.42f), pal::kBlue, 0.045f, 0.25f);
    c.Fill(Circle(0.5f, 0.48f, 0.33f), Paint::Vertical(pal::kWhite, Hex(0xE4EEF6), 0.15f, 0.81f));
    for (int i = 0; i < 12; ++i) {
        // Twelve marks, 30 degrees apart, that all end at radius 0.3. Each third one starts at
        // 0.24 instead of 0.27 and is thicker, which marks the quarters of the dial.
        const float a = static_cast<float>(i) * kPi / 6, r0 = i % 3 == 0 ? 0.24f : 0.27f;
        c.Fill(Segment({0.5f + r0 * std::cos(a), 0.48f + r0 * std::sin(a)}, {0.5f + 0.3f * std::cos(a), 0.48f + 0.3f * std::sin(a)},
                       i % 3 == 0 ? 0.018f : 0.01f),
               pal::kSlate);
    }
    // The short hand points 30 degrees above the left horizontal and the long one straight up, so
    // the clock reads ten o'clock. Both start at 0.48, the centre of the raised face; the red disc
    // is painted last to cover where they meet.
    c.Fill(Segment({0.5f, 0.48f}, {0.5f - 0.15f * std::cos(kPi / 6), 0.48f - 0.15f * std::sin(kPi / 6)}, 0.03f), pal::kInk);
    c.Fill(Segment({0.5f, 0.48f}, {0.5f, 0.24f}, 0.022f), pal::kInk);
    c.Fill(Circle(0.5f, 0.48f, 0.04f), pal::kRed);
}

// A burst of light with rays and little stars.
void DrawVfxUnlock(Canvas& c, bool) {
    c.Fill(Circle(0.5f, 0.5f, 0.34f), Hex(0xFFE680, 0.55f), 0.16f);
    for (int i = 0; i < 12; ++i) {
        // The extra 0.13 radians turns the rays away from the axes, where the tips of the white
        // star in the middle lie. Even rays are longer and deeper in colour than odd ones.
        const float a = static_cast<float>(i) * kPi / 6 + 0.13f, len = i % 2 == 0 ? 0.47f : 0.34f, half = 0.045f;
        const Vec tip{0.5f + len * std::cos(a), 0.5f + len * std::sin(a)};
        // A ray is a thin triangle whose two base corners sit 0.135 radians either side of its
        // direction, at radius 0.1. The bright disc painted after the loop covers these bases.
        c.Fill(Polygon({{0.5f + 0.1f * std::cos(a - half * 3), 0.5f + 0.1f * std::sin(a - half * 3)}, tip,
                        {0.5f + 0.1f * std::cos(a + half * 3), 0.5f + 0.1f * std::sin(a + half * 3)}}),
               Hex(i % 2 == 0 ? 0xFFD23F : 0xFFF2A8, 0.85f));
    }
    c.Fill(Circle(0.5f, 0.5f, 0.14f), Hex(0xFFFFFF, 0.9f), 0.05f);
    c.Fill(Star(0.5f, 0.5f, 0.2f, 0.05f, 4, 0), pal::kWhite);
    // Each row is a star's centre x, centre y and outer radius; the inner radius is taken as 30
    // percent of the outer.
    constexpr float kStars[][3] = {{0.16f, 0.2f, 0.07f}, {0.84f, 0.26f, 0.06f}, {0.8f, 0.82f, 0.08f}, {0.2f, 0.78f, 0.05f}, {0.5f, 0.08f, 0.05f}};
    for (const auto& st : kStars) c.Fill(Star(st[0], st[1], st[2], st[2] * 0.3f, 4, 0), Hex(0xFFF6C8));
}

}  // namespace

// ---- Pieces shared with the scenery ----

void CoinAt(Canvas& c, float cx, float cy, float r) {
    // The darkest disc sits 0.08 r lower and shows as the coin's thickness, so a coin needs room
    // down to cy + 1.08 r. All measures scale with r, which lets the same code serve any view; the
    // later layers run from the rim inwards and must keep that order.
    c.Fill(Circle(cx, cy + r * 0.08f, r), Hex(0xC97400));
    c.Fill(Circle(cx, cy, r), pal::kAmberDark);
    c.Fill(Circle(cx, cy, r * 0.84f), Paint::Vertical(Hex(0xFFE07A), pal::kAmber, cy - r, cy + r));
    c.Fill(Ring(cx, cy, r * 0.66f, r * 0.045f), Hex(0xE48C0F, 0.55f));
    c.Fill(Star(cx, cy, r * 0.42f, r * 0.19f, 5), Hex(0xF0A01C));
    c.Fill(Ellipse(cx - r * 0.34f, cy - r * 0.42f, r * 0.22f, r * 0.12f), Hex(0xFFFFFF, 0.65f));
}

void LockAt(Canvas& c, float cx, float cy, float size) {
    const float s = size;
    // These two map a design square from 0 to 1 onto a square of side `size` centred on cx, cy.
    // Positions go through them, while lengths are only multiplied by s. For a size of 0.9 centred
    // on 0.5, the body's top at 0.44 lands on 0.446.
    const auto x = [&](float u) { return cx + (u - 0.5f) * s; };
    const auto y = [&](float v) { return cy + (v - 0.5f) * s; };
    // Only the upper half of the ring is kept, cut at its centre line of 0.36. Straight legs
    // continue from there at 0.31 and 0.69, which is 0.5 less and plus the ring's radius of 0.19.
    // They run on to 0.5, below the body's top at 0.44, so the body painted next hides their ends.
    const Shape shackle = Union(Intersect(Ring(x(0.5f), y(0.36f), 0.19f * s, 0.055f * s), RoundRect(x(0), y(0), s, 0.36f * s, 0)),
                                Union(Segment({x(0.31f), y(0.36f)}, {x(0.31f), y(0.5f)}, 0.055f * s),
                                      Segment({x(0.69f), y(0.36f)}, {x(0.69f), y(0.5f)}, 0.055f * s)));
    c.Fill(shackle, Paint::Vertical(Hex(0xB9C3D3), pal::kSlate, y(0.1f), y(0.5f)));
    GlossyBody(c, RoundRect(x(0.2f), y(0.44f), 0.6f * s, 0.42f * s, 0.1f * s), pal::kAmber, 0.04f * s, 0.3f);
    c.Fill(Union(Circle(x(0.5f), y(0.6f), 0.06f * s), Polygon({{x(0.47f), y(0.62f)}, {x(0.53f), y(0.62f)}, {x(0.55f), y(0.75f)}, {x(0.45f), y(0.75f)}})),
           Hex(0x8A5A10));
}

void CloudAt(Canvas& c, float cx, float cy, float s, float alpha) {
    // The flat base spans from 0.56 s left of cx to 0.62 s right of it, exactly as far as the
    // outer discs reach, so the ends stay smooth. If one of the discs is moved or resized, the
    // base has to follow.
    const Shape cloud = Union(Union(Circle(cx - 0.3f * s, cy, 0.26f * s), Circle(cx + 0.05f * s, cy - 0.14f * s, 0.34f * s)),
                              Union(Circle(cx + 0.38f * s, cy + 0.02f * s, 0.24f * s), RoundRect(cx - 0.56f * s, cy, 1.18f * s, 0.26f * s, 0.13f * s)));
    // The shade is also scaled by alpha, so that it fades along with the cloud instead of staying
    // behind as a blue patch.
    c.Fill(Offset(cloud, 0, 0.06f * s), Hex(0xB9DDF0, alpha * 0.7f));
    c.Fill(cloud, Hex(0xFFFFFF, alpha));
}

void SunAt(Canvas& c, float cx, float cy, float r, Colour core) {
    // The halo takes the core's red, green and blue but a fixed alpha of 0.25, so a translucent
    // core doesn't thin it further.
    c.Fill(Circle(cx, cy, r * 1.6f), Colour{core.r, core.g, core.b, 0.25f}, r * 0.6f);
    c.Fill(Circle(cx, cy, r), core);
    c.Fill(Circle(cx - r * 0.25f, cy - r * 0.25f, r * 0.55f), Hex(0xFFFFFF, 0.25f), r * 0.3f);
}

void TuftAt(Canvas& c, float cx, float cy, float s, Colour col) {
    // The point cx, cy is the middle of the tuft's foot, and the blades rise from there by up to
    // s. The blades are joined into one shape and filled once, so a translucent colour doesn't
    // darken where they overlap.
    c.Fill(Union(Union(Polygon({{cx - 0.5f * s, cy}, {cx - 0.35f * s, cy - 0.7f * s}, {cx - 0.15f * s, cy}}),
                       Polygon({{cx - 0.2f * s, cy}, {cx, cy - s}, {cx + 0.2f * s, cy}})),
                 Polygon({{cx + 0.15f * s, cy}, {cx + 0.38f * s, cy - 0.65f * s}, {cx + 0.5f * s, cy}})),
           col);
}

void FlowerAt(Canvas& c, float cx, float cy, float s, Colour petal) {
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / 5 - kPi / 2;
        // The petals are spaced 72 degrees apart, the first pointing up, and reach 0.58 s from the
        // centre. They are filled one by one, and the yellow middle goes on top where they meet.
        c.Fill(Circle(cx + std::cos(a) * 0.32f * s, cy + std::sin(a) * 0.32f * s, 0.26f * s), petal);
    }
    c.Fill(Circle(cx, cy, 0.2f * s), Hex(0xFFD23F));
}

void FenceRow(Canvas& c, float x0, float x1, float baseY, float height, Colour wood) {
    const float w = x1 - x0;
    // Posts stand roughly 1.2 heights apart. A width of 300 with a height of 50 gives 300 / 60 = 5
    // gaps and so 6 posts. The minimum of two matters for more than looks, because the loop
    // divides by posts - 1. The height must be above zero, as it is a divisor here.
    const int posts = std::max(2, static_cast<int>(std::round(w / (height * 1.2f))) + 1);
    const float postW = height * 0.28f;
    const Colour dark = Shade(wood, -0.25f);
    // The rails are painted before the posts so that they pass behind them.
    c.Fill(RoundRect(x0, baseY - height * 0.75f, w, height * 0.16f, height * 0.08f), dark);
    c.Fill(RoundRect(x0, baseY - height * 0.4f, w, height * 0.16f, height * 0.08f), dark);
    for (int i = 0; i < posts; ++i) {
        // Spreading the posts over w - postW puts the first one's left edge on x0 and the last
        // one's right edge on x1, whatever the rounding of the count did to the spacing.
        const float px = x0 + (w - postW) * static_cast<float>(i) / static_cast<float>(posts - 1);
        const Shape post = Union(RoundRect(px, baseY - height * 0.9f, postW, height * 0.9f, postW * 0.2f),
                                 Polygon({{px, baseY - height * 0.9f}, {px + postW * 0.5f, baseY - height}, {px + postW, baseY - height * 0.9f}}));
        // The dark copy reaches 0.06 of the height below baseY, so the fence paints slightly
        // beneath its ground line.
        c.Fill(Offset(post, 0, height * 0.06f), dark);
        c.Fill(post, wood);
    }
}

std::span<const PictureInfo> Pictures() { return kPictures; }

// Compares the names exactly, including case, and returns null for a name the table lacks. The
// pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed.
const PictureInfo* FindPicture(std::string_view name) {
    for (const PictureInfo& p : kPictures)
        if (p.name == name) return &p;
    return nullptr;
}

void DrawPicture(const PictureInfo& info, Canvas& c, bool neutral) {
    using Fn = void (*)(Canvas&, bool);
    // A new picture drawn in this namespace needs a row here as well as in kPictures. Without it,
    // the name falls through to the functions tried further down.
    static constexpr std::pair<std::string_view, Fn> kDrawers[] = {
        {"panel", DrawPanel},           {"panel_header", DrawPanelHeader},
        {"button", DrawButton},         {"button_round", DrawButtonRound},
        {"badge", DrawBadge},           {"bar_back", DrawBarBack},
        {"bar_fill", DrawBarFill},      {"icon_coin", DrawIconCoin},
        {"coins_stack", DrawCoinsStack}, {"coins_heap", DrawCoinsHeap},
        {"icon_cash", DrawIconCash},    {"icon_map", DrawIconMap},
        {"icon_close", DrawIconClose},  {"icon_lock", DrawIconLock},
        {"icon_check", DrawIconCheck},  {"icon_settings", DrawIconSettings},
        {"icon_store", DrawIconStore},  {"icon_info", DrawIconInfo},
        {"label_coin", DrawLabelCoin},  {"label_coin_doubled", DrawLabelCoinDoubled},
        {"tab", DrawTabPlain},          {"tab_selected", DrawTabSelected},
        {"stock_row", DrawStockRow},    {"upgrading", DrawUpgrading},
        {"icon_clock", DrawIconClock},  {"vfx_unlock", DrawVfxUnlock},
    };
    // The view must be set before any drawer runs. Stretch makes one unit one pixel, while for
    // Contain one unit is the canvas width: on a canvas 200 wide, a radius of 0.43 becomes 86
    // pixels.
    if (info.fit == Fit::Stretch) {
        c.SetView(0, 0, 1);
    } else {
        c.SetView(0, 0, static_cast<float>(c.width()));
    }
    for (const auto& [name, fn] : kDrawers) {
        if (name == info.name) {
            // The neutral flag reaches the drawer only if the row allows recolouring; otherwise
            // the drawer is told false and paints its normal colours.
            fn(c, neutral && info.recolour);
            return;
        }
    }
    if (info.name == "map_room") {
        // The one recolourable scenery tile: drawn here so it can take the neutral look. It stays
        // plain: the room's animal is drawn on it.
        const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height()), m = std::min(w, h);
        const float sm = std::clamp(m * 0.05f, 2.0f, 12.0f), r = std::clamp(m * 0.14f, 4.0f, 36.0f);
        const Shape tile = RoundRect(sm, sm * 0.5f, w - 2 * sm, h - 2 * sm, r);
        DropShadow(c, tile, sm * 0.6f, sm * 0.8f, 0.28f);
        c.Fill(tile, neutral ? Hex(0xF6F6F6) : pal::kWhite);
        const float bw = std::max(2.0f, sm * 0.7f);
        // As with the panel, the radius shrinks with the inset to keep the rim even. A short side
        // of 100 gives a margin of 5, a rim of 3.5 and radii of 14 and 10.5.
        const Shape inner = RoundRect(sm + bw, sm * 0.5f + bw, w - 2 * sm - 2 * bw, h - 2 * sm - 2 * bw, r - bw);
        c.Fill(inner, neutral ? Paint::Vertical(Hex(0xEAEAEA), Hex(0xC9C9C9), 0, h)
                              : Paint::Vertical(Hex(0xA9E07F), pal::kGrassDark, 0, h));
        return;
    }
    // Each function is asked in turn and the first one to return true ends the search, so a name
    // claimed by two of them goes to the earlier. None of them receives the neutral flag.
    // DrawScenery comes last and gets whatever is left, with no result looked at.
    if (DrawPeople(info.name, c) || DrawProps(info.name, c) || DrawWarehouse(info.name, c) || DrawRewards(info.name, c) ||
        DrawStore(info.name, c) || DrawOnboarding(info.name, c)) {
        return;
    }
    DrawScenery(info.name, c);
}

// ---- Animals ----

namespace {
struct AnimalGlyph {
    std::string_view kind;
    std::string_view emoji;  // UTF-8; empty: drawn
};
// The size is written out here and again for kKinds, so both have to change when an animal is
// added. Too many rows for the size won't compile, but too few would leave blank entries at the
// end, and an empty string would then count as a kind.
constexpr std::array<AnimalGlyph, 25> kAnimals = {{
    {"Cat", "\U0001F408"},      {"Dog", "\U0001F415"},     {"Rabbit", "\U0001F407"},  {"Kiwi", ""},
    {"Tortoise", "\U0001F422"}, {"Fish", "\U0001F41F"},    {"Lobster", "\U0001F99E"}, {"Crab", "\U0001F980"},
    {"Octopus", "\U0001F419"},  {"Dolphin", "\U0001F42C"}, {"Hen", "\U0001F413"},     {"Sheep", "\U0001F411"},
    {"Cow", "\U0001F404"},      {"Deer", "\U0001F98C"},    {"Kangaroo", "\U0001F998"}, {"Parrot", "\U0001F99C"},
    {"Pigeon", "\U0001F54A"},   {"Toucan", ""},            {"Cockatiel", ""},         {"Ostrich", ""},
    {"Giraffe", "\U0001F992"},  {"Zebra", "\U0001F993"},   {"Snake", "\U0001F40D"},   {"Fox", "\U0001F98A"},
    {"Tiger", "\U0001F405"},
}};
// Copies the names out at compile time into an array of their own, in the same order, because
// AnimalKinds returns a span and that needs the names side by side in memory.
constexpr std::array<std::string_view, 25> kKinds = [] {
    std::array<std::string_view, 25> k{};
    for (std::size_t i = 0; i < kAnimals.size(); ++i) k[i] = kAnimals[i].kind;
    return k;
}();
}  // namespace

std::span<const std::string_view> AnimalKinds() { return kKinds; }

bool IsAnimalKind(std::string_view kind) {
    return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

// An empty result has two meanings: the animal is drawn instead of taken from a font, as with Kiwi
// or Ostrich, or the kind is unknown. Callers that need to tell these apart have to ask
// IsAnimalKind as well.
std::string_view AnimalEmoji(std::string_view kind) {
    for (const AnimalGlyph& a : kAnimals)
        if (a.kind == kind) return a.emoji;
    return {};
}

}  // namespace sdl::art
