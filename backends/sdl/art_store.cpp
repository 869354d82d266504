// The store's chests: four looks (silver, golden, platinum, diamond), each closed and open.
// Contained pictures, 1.2 wide for 1 high: units where the canvas is 1 wide, y runs 0..0.83.
#include <array>
#include <string_view>

#include "backends/sdl/art_draw.hpp"

namespace sdl::art {

namespace {

// One row per chest. The drawing functions share their geometry and take a chest's own colours
// from here, so a new row in kLooks gives a new closed and open pair without further code.
struct ChestLook {
    std::string_view name;
    Colour body;      // the box's wood or metal
    Colour bodyDark;
    Colour band;      // the bands and the lock plate
    Colour bandLight;
    Colour gem;       // the stone on the lid; clear for none
};

constexpr std::array kLooks = {
    ChestLook{"chest_silver", Hex(0xB98A5C), Hex(0x8C6038), Hex(0x9AA6B6), Hex(0xE9EEF5), Hex(0, 0)},
    ChestLook{"chest_golden", Hex(0xC0473B), Hex(0x8E2E28), Hex(0xF2B52A), Hex(0xFFEA8A), Hex(0, 0)},
    ChestLook{"chest_platinum", Hex(0x4F6FA8), Hex(0x34507F), Hex(0xCFD8E4), Hex(0xFFFFFF), Hex(0x8FE3FF)},
    ChestLook{"chest_diamond", Hex(0x6A3FB5), Hex(0x482781), Hex(0x6FE0F0), Hex(0xE4FCFF), Hex(0xFF7FD0)},
};

// Draws two upright bands clipped to `within`, so they follow rounded corners and the curved lid.
// `top` and `height` must span that shape, or the bands stop short of its edge.
void Bands(Canvas& c, const ChestLook& look, const Shape& within, float top, float height) {
    // Left edges that mirror each other about 0.5: with a width of 0.06 the bands cover 0.2 to
    // 0.26 and 0.74 to 0.8.
    for (const float x : {0.2f, 0.74f}) {
        c.Fill(Intersect(RoundRect(x, top, 0.06f, height, 0), within), look.band);
        c.Fill(Intersect(RoundRect(x + 0.01f, top, 0.02f, height, 0), within), Hex(0xFFFFFF, 0.45f));
    }
}

void Gem(Canvas& c, const ChestLook& look, float cx, float cy, float r) {
    // Hex(0, 0) has zero alpha, which is how silver and golden skip the stone and its setting.
    if (look.gem.a <= 0.0f) return;
    const Shape stone = Polygon({{cx, cy - r}, {cx + r * 0.8f, cy}, {cx, cy + r}, {cx - r * 0.8f, cy}});
    // The enlarged stone goes down first, so 0.008 of it stays visible as a setting in the band
    // colour.
    c.Fill(Grow(stone, 0.008f), look.band);
    c.Fill(stone, Paint::Vertical(Shade(look.gem, 0.4f), look.gem, cy - r, cy + r));
    c.Fill(Circle(cx - r * 0.25f, cy - r * 0.3f, r * 0.18f), Hex(0xFFFFFF, 0.8f));
}

void Box(Canvas& c, const ChestLook& look) {
    DropShadow(c, Ellipse(0.5f, 0.78f, 0.42f, 0.04f), 0, 0.025f, 0.3f);
    const Shape box = RoundRect(0.1f, 0.4f, 0.8f, 0.36f, 0.03f);
    // The dark copy sits 0.02 lower and is then mostly covered, leaving a thick lower edge down to
    // 0.78.
    c.Fill(Offset(box, 0, 0.02f), look.bodyDark);
    c.Fill(box, Paint::Vertical(look.body, Shade(look.body, -0.18f), 0.4f, 0.76f));
    Bands(c, look, box, 0.4f, 0.36f);
    c.Fill(RoundRect(0.1f, 0.39f, 0.8f, 0.035f, 0.01f), look.band);
}

void Closed(Canvas& c, const ChestLook& look) {
    Box(c, look);
    // The ellipse is as wide as the slab (0.1 to 0.9) and peaks at 0.27 - 0.14 = 0.13, where the
    // lid's gradient starts.
    const Shape lid = Union(RoundRect(0.1f, 0.26f, 0.8f, 0.16f, 0.02f), Ellipse(0.5f, 0.27f, 0.4f, 0.14f));
    const Shape lidTop = Intersect(lid, RoundRect(0.1f, 0.1f, 0.8f, 0.32f, 0));
    c.Fill(Offset(lidTop, 0, 0.015f), look.bodyDark);
    c.Fill(lidTop, Paint::Vertical(Shade(look.body, 0.22f), look.body, 0.13f, 0.42f));
    Bands(c, look, lidTop, 0.1f, 0.32f);
    // The lid reaches down to 0.42 and has painted over the rim Box drew at 0.39, so the rim is
    // drawn again.
    c.Fill(RoundRect(0.1f, 0.39f, 0.8f, 0.035f, 0.01f), look.band);
    GlossyBody(c, RoundRect(0.43f, 0.36f, 0.14f, 0.16f, 0.03f), look.band, 0.015f, 0.3f);
    c.Fill(Union(Circle(0.5f, 0.43f, 0.022f), RoundRect(0.49f, 0.43f, 0.02f, 0.05f, 0.005f)), Shade(look.band, -0.55f));
    Gem(c, look, 0.5f, 0.22f, 0.05f);
    c.Fill(Ellipse(0.36f, 0.2f, 0.12f, 0.03f), Hex(0xFFFFFF, 0.35f));
}

void Open(Canvas& c, const ChestLook& look) {
    // The lid thrown back, a glow from inside and coins heaped over the rim.
    const Shape lid = RoundRect(0.12f, 0.04f, 0.76f, 0.2f, 0.05f);
    c.Fill(Offset(lid, 0, 0.012f), look.bodyDark);
    c.Fill(lid, Paint::Vertical(Shade(look.body, -0.1f), Shade(look.body, 0.15f), 0.04f, 0.24f));
    Bands(c, look, lid, 0.04f, 0.2f);
    Gem(c, look, 0.5f, 0.12f, 0.045f);
    c.Fill(Ellipse(0.5f, 0.36f, 0.42f, 0.16f), Hex(0xFFE680, 0.55f), 0.08f);
    const Shape inside = RoundRect(0.12f, 0.3f, 0.76f, 0.14f, 0.03f);
    c.Fill(inside, Shade(look.bodyDark, -0.35f));
    constexpr float kCoins[][3] = {{0.26f, 0.36f, 0.06f}, {0.38f, 0.32f, 0.065f}, {0.5f, 0.3f, 0.07f},
                                   {0.62f, 0.33f, 0.065f}, {0.74f, 0.37f, 0.06f}, {0.44f, 0.38f, 0.06f},
                                   {0.57f, 0.38f, 0.06f}};
    for (const auto& coin : kCoins) CoinAt(c, coin[0], coin[1], coin[2]);
    // Box comes after the coins so that its front hides their lower parts: the coin at y 0.38 with
    // radius 0.06 shows only above the rim at 0.39.
    Box(c, look);
    GlossyBody(c, RoundRect(0.43f, 0.4f, 0.14f, 0.12f, 0.03f), look.band, 0.015f, 0.3f);
    for (const auto& [x, y, r] : {std::array{0.2f, 0.2f, 0.035f}, std::array{0.82f, 0.24f, 0.03f}}) {
        c.Fill(Circle(x, y, r), Hex(0xFFF6C8, 0.9f), r * 0.6f);
    }
}

}  // namespace

// Returns false with the canvas untouched when the name is no chest.
bool DrawStore(std::string_view name, Canvas& c) {
    for (const ChestLook& look : kLooks) {
        if (name == look.name) {
            Closed(c, look);
            return true;
        }
        // The 5 is the length of "_open". The size check rules out anything between the two parts,
        // such as "chest_silver_x_open".
        if (name.size() == look.name.size() + 5 && name.starts_with(look.name) && name.ends_with("_open")) {
            Open(c, look);
            return true;
        }
    }
    return false;
}

}  // namespace sdl::art
