#pragma once
// Shared palette and drawing helpers of the picture files (art_pictures.cpp, art_scenery.cpp,
// art_animals.cpp, art_people.cpp, art_props.cpp). Stretch pictures draw in pixels; contained
// ones in units where the canvas is 1 wide.
#include <string_view>

#include "backends/sdl/art_canvas.hpp"

namespace sdl::art {

namespace pal {
inline constexpr Colour kCream = Hex(0xFFF6E4);
inline constexpr Colour kCreamDeep = Hex(0xF6E3C2);
inline constexpr Colour kCreamEdge = Hex(0xE3C595);
inline constexpr Colour kBrown = Hex(0x7A5236);
inline constexpr Colour kGreen = Hex(0x5CC653);
inline constexpr Colour kGreenDark = Hex(0x3A9A3C);
inline constexpr Colour kAmber = Hex(0xFFC23A);
inline constexpr Colour kAmberDark = Hex(0xE48C0F);
inline constexpr Colour kOrange = Hex(0xFF9A3C);
inline constexpr Colour kTeal = Hex(0x23B5A4);
inline constexpr Colour kTealDark = Hex(0x138A7E);
inline constexpr Colour kSky = Hex(0x8FD6F6);
inline constexpr Colour kSkyLight = Hex(0xD8F3FF);
inline constexpr Colour kGrass = Hex(0x8FD16A);
inline constexpr Colour kGrassDark = Hex(0x6CB84E);
inline constexpr Colour kRed = Hex(0xF0584E);
inline constexpr Colour kRedDark = Hex(0xC23D3A);
inline constexpr Colour kBlue = Hex(0x4FA6EE);
inline constexpr Colour kBlueDark = Hex(0x2F7FC8);
inline constexpr Colour kWood = Hex(0xD39A5B);
inline constexpr Colour kWoodDark = Hex(0xA46B36);
inline constexpr Colour kSlate = Hex(0x7D8BA1);
inline constexpr Colour kSlateDark = Hex(0x5A677C);
inline constexpr Colour kWhite = Hex(0xFFFFFF);
inline constexpr Colour kInk = Hex(0x3D2B22);
inline constexpr Colour kShadow = Hex(0x3A2410, 0.22f);
inline constexpr Colour kPurple = Hex(0x9C6BE6);
inline constexpr Colour kPink = Hex(0xFF7FA8);
}  // namespace pal

// A soft shadow of `s` moved down by `dy`.
inline void DropShadow(Canvas& c, const Shape& s, float dy, float soft, float alpha = 0.22f) {
    c.Fill(Offset(s, 0, dy), Hex(0x3A2410, alpha), soft);
}

// A glossy body: the shape in `body`, a darker lip underneath and a light band on top.
void GlossyBody(Canvas& c, const Shape& s, Colour body, float lip, float gloss = 0.35f);

// Pieces several pictures share.
void CoinAt(Canvas& c, float cx, float cy, float r);
void LockAt(Canvas& c, float cx, float cy, float size);
void CloudAt(Canvas& c, float cx, float cy, float size, float alpha = 0.95f);
void SunAt(Canvas& c, float cx, float cy, float r, Colour core);
void TuftAt(Canvas& c, float cx, float cy, float size, Colour col);
void FlowerAt(Canvas& c, float cx, float cy, float size, Colour petal);
void FenceRow(Canvas& c, float x0, float x1, float baseY, float height, Colour wood);

// Pictures looked up by name, each false for names it does not draw: scenery
// (art_scenery.cpp), people (art_people.cpp), the fields' furniture and goods (art_props.cpp),
// the warehouse screen's yard (art_warehouse.cpp).
bool DrawScenery(std::string_view name, Canvas& c);
bool DrawPeople(std::string_view name, Canvas& c);
bool DrawProps(std::string_view name, Canvas& c);
bool DrawWarehouse(std::string_view name, Canvas& c);
bool DrawRewards(std::string_view name, Canvas& c);  // art_rewards.cpp
bool DrawStore(std::string_view name, Canvas& c);  // the store's chests (art_store.cpp)
// The splash, the intro and the hints (art_onboarding.cpp).
bool DrawOnboarding(std::string_view name, Canvas& c);

}  // namespace sdl::art
