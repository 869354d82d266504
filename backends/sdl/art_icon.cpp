/*
 * Paints the window icon back to front in a view one unit wide, so later fills cover earlier ones
 * and one set of coordinates serves each requested size.
 */
#include "backends/sdl/art_icon.hpp"

#include "backends/sdl/art_draw.hpp"

namespace sdl::art {

std::vector<std::uint8_t> DrawWindowIcon(int size) {
    Canvas c(size, size);
    c.SetSquareView(1.0f);
    const Shape tile = RoundRect(0.03f, 0.03f, 0.94f, 0.94f, 0.2f);
    c.Fill(tile, Paint::Vertical(pal::kSky, pal::kSkyLight, 0.03f, 0.7f));
    // The strip runs down to 1.08, past the tile; the intersection gives it the tile's rounded
    // lower corners.
    c.Fill(Intersect(tile, RoundRect(0.0f, 0.68f, 1.0f, 0.4f, 0.0f)),
           Paint::Vertical(pal::kGrass, pal::kGrassDark, 0.68f, 0.97f));
    SunAt(c, 0.8f, 0.2f, 0.08f, Hex(0xFFD54A));

    // The barn: walls, roof, the loft's round window and the cross-braced door.
    DropShadow(c, RoundRect(0.22f, 0.42f, 0.5f, 0.34f, 0.03f), 0.02f, 0.02f);
    c.Fill(RoundRect(0.22f, 0.42f, 0.5f, 0.34f, 0.03f), Paint::Vertical(pal::kRed, pal::kRedDark, 0.42f, 0.76f));
    const Shape roof = Polygon({{0.15f, 0.45f}, {0.47f, 0.19f}, {0.79f, 0.45f}});
    // The grown copy goes first, leaving a dark rim around the roof.
    c.Fill(Grow(roof, 0.015f), Hex(0x8E2A27));
    c.Fill(roof, Paint::Vertical(pal::kRedDark, Hex(0xA8322F), 0.19f, 0.45f));
    c.Fill(Circle(0.47f, 0.36f, 0.045f), pal::kCream);
    c.Fill(Circle(0.47f, 0.36f, 0.028f), pal::kWoodDark);
    // Shows as a 0.02 frame left, right and above the door painted next.
    c.Fill(RoundRect(0.37f, 0.55f, 0.2f, 0.21f, 0.015f), pal::kCream);
    c.Fill(RoundRect(0.39f, 0.57f, 0.16f, 0.19f, 0.01f), pal::kWood);
    c.Fill(Union(Segment({0.4f, 0.58f}, {0.54f, 0.75f}, 0.012f), Segment({0.54f, 0.58f}, {0.4f, 0.75f}, 0.012f)),
           pal::kCream);

    CoinAt(c, 0.78f, 0.76f, 0.12f);
    return c.Export();
}

}  // namespace sdl::art
