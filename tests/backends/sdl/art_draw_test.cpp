// Art::Draw through the software renderer: every picture name the scenes use draws something
// visible at several sizes, unknown names are refused, the fill fraction shows only the left
// part, tints recolour, rotation turns the picture, and every animal has a picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/art_emoji.hpp"
#include "backends/sdl/art_pictures.hpp"
#include "tests/backends/sdl/art_fixture.hpp"

namespace sdl {
namespace {

using testing::ArtSurface;

std::vector<std::string> AllNames() {
    std::vector<std::string> names = {"dim"};
    for (const art::PictureInfo& p : art::Pictures()) names.emplace_back(p.name);
    for (std::string_view kind : art::AnimalKinds()) names.push_back("animal:" + std::string(kind));
    return names;
}

constexpr Rgba kWhite{255, 255, 255, 255};

TEST(ArtDraw, TheCatalogueHoldsEveryPictureTheScenesName) {
    const char* expected[] = {
        "panel", "panel_header", "button", "button_round", "badge", "bar_back", "bar_fill", "icon_coin", "icon_cash",
        "icon_map", "icon_close", "icon_lock", "icon_check", "icon_settings", "icon_store", "icon_info", "room_floor",
        "field_plot", "field_locked", "food_machine", "truck", "manager_desk", "vet_desk", "bell", "doubler",
        "warehouse", "chest", "chest_silver", "chest_silver_open", "chest_golden", "chest_golden_open", "chest_platinum",
        "chest_platinum_open", "chest_diamond", "chest_diamond_open", "sponsor_break", "map_area_pet", "map_area_water", "map_area_farm", "map_area_bird", "map_area_wild", "map_room",
        "loading_story", "loading_barn", "loading_pond", "loading_meadow", "loading_savanna", "label_coin",
        "label_coin_doubled", "coins_stack", "coins_heap",
        // The production chain.
        "plate", "bowl", "bowl_empty", "field_feeder", "field_feeder_locked", "food_box", "feed", "basket_box",
        "feeder_front", "feeder_back", "picker_front", "picker_back", "manager", "vet", "upgrading", "icon_clock", "tab",
        "tab_selected", "stock_row", "vfx_unlock",
        // The stock screen's yard.
        "warehouse_yard", "warehouse_truck", "truck_tyre", "pulley_beam", "pulley_box",
        // The rewards.
        "calendar", "trophy", "cap", "Currency1", "Currency2", "Currency3", "SilverChest", "GoldChest", "PlatiniumChest",
        "DiamondChest",
        // The splash, the intro and the hints.
        "splash_backdrop", "splash_farmer", "intro_page", "hint_guide", "hint_arrow"};
    for (const char* name : expected) EXPECT_NE(art::FindPicture(name), nullptr) << name;
    EXPECT_EQ(art::Pictures().size(), std::size(expected));
    EXPECT_EQ(art::AnimalKinds().size(), 25u);
}

TEST(ArtDraw, EveryNameDrawsSomethingVisibleAtSeveralSizes) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{12, 12}, {90, 60}, {150, 260}};
    ArtSurface s(320, 320);
    ASSERT_TRUE(s.ok());
    for (const std::string& name : AllNames()) {
        for (const Size& z : sizes) {
            s.Clear();
            const Rgba tint = name == "dim" ? Rgba{255, 255, 255, 128} : kWhite;
            ASSERT_TRUE(s.art().Draw(name, {20, 30, static_cast<float>(z.w), static_cast<float>(z.h)}, tint)) << name;
            const int inside = s.CountChanged(20, 30, 20 + z.w, 30 + z.h);
            // Icons keep their shape; a few of their pixels are enough even at 12 px.
            EXPECT_GT(inside, z.w * z.h / 12) << name << " at " << z.w << "x" << z.h;
            EXPECT_EQ(s.CountChanged(0, 0, 320, 30), 0) << name << " drew above its rectangle";
            EXPECT_EQ(s.CountChanged(0, 30 + z.h + 1, 320, 320), 0) << name << " drew below its rectangle";
        }
    }
}

TEST(ArtDraw, UnknownNamesAreRefusedAndDrawNothing) {
    ArtSurface s(64, 64);
    ASSERT_TRUE(s.ok());
    for (const char* name : {"", "Panel", "panel ", "panel2", "icon_", "animal:", "animal:Unicorn", "animal:cat", "Cat",
                             "map_area_moon"}) {
        EXPECT_FALSE(s.art().Draw(name, {0, 0, 64, 64}, kWhite)) << '"' << name << '"';
        EXPECT_EQ(s.CountChanged(0, 0, 64, 64), 0) << name;
    }
}

TEST(ArtDraw, FillShowsOnlyTheLeftPart) {
    ArtSurface s(240, 120);
    ASSERT_TRUE(s.ok());
    struct Case {
        const char* name;
        float fill;
    };
    const Case cases[] = {{"bar_fill", 0.3f}, {"bar_fill", 0.75f}, {"panel", 0.5f}, {"room_floor", 0.2f},
                          {"dim", 0.4f},      {"bar_fill", 1.0f}};
    for (const Case& c : cases) {
        s.Clear();
        ASSERT_TRUE(s.art().Draw(c.name, {0, 0, 240, 120}, {255, 255, 255, 200}, c.fill)) << c.name;
        const int cut = static_cast<int>(std::lround(240 * c.fill));
        EXPECT_EQ(s.CountChanged(cut + 2, 0, 240, 120), 0) << c.name << " fill " << c.fill;
        // The kept part is drawn right up to the cut.
        EXPECT_GT(s.CountChanged(cut - 6, 0, cut - 1, 120), 0) << c.name << " fill " << c.fill;
    }
    for (float nothing : {0.0f, -1.0f, NAN}) {
        s.Clear();
        EXPECT_TRUE(s.art().Draw("bar_fill", {0, 0, 240, 120}, kWhite, nothing));
        EXPECT_EQ(s.CountChanged(0, 0, 240, 120), 0) << nothing;
    }
    s.Clear();
    EXPECT_TRUE(s.art().Draw("bar_fill", {0, 0, 240, 120}, kWhite, 7.0f));  // more than full: full
    EXPECT_GT(s.CountChanged(230, 0, 240, 120), 0);
}

TEST(ArtDraw, ATintRecoloursControlsAndFadesPictures) {
    ArtSurface s(200, 80);
    ASSERT_TRUE(s.ok());
    const auto mean = [&](int channel) {
        long sum = 0;
        for (int y = 10; y < 60; ++y)
            for (int x = 40; x < 160; ++x) {
                const auto p = s.At(x, y);
                sum += channel == 0 ? p.r : channel == 1 ? p.g : p.b;
            }
        return static_cast<double>(sum) / (50 * 120);
    };
    s.Clear();
    s.art().Draw("button", {0, 0, 200, 80}, kWhite);
    EXPECT_GT(mean(1), mean(0) + 40) << "an untinted button shows its own green";
    s.Clear();
    s.art().Draw("button", {0, 0, 200, 80}, {230, 60, 60, 255});
    EXPECT_GT(mean(0), mean(1) + 80) << "a red tint makes a red button, not a brown one";
    EXPECT_GT(mean(0), 150);
    s.Clear();
    s.art().Draw("truck", {0, 0, 200, 80}, {255, 255, 255, 0});
    EXPECT_EQ(s.CountChanged(0, 0, 200, 80), 0) << "fully transparent tint";
    s.Clear({0, 0, 0, 255});
    s.art().Draw("dim", {0, 0, 200, 80}, {255, 255, 255, 255});
    EXPECT_EQ(s.At(100, 40).r, 0);
    s.Clear({200, 200, 200, 255});
    s.art().Draw("dim", {0, 0, 200, 80}, {255, 255, 255, 128});
    EXPECT_NEAR(s.At(100, 40).r, 100, 3) << "dim is black at the tint's opacity";
}

TEST(ArtDraw, RotationTurnsThePictureAboutItsCentre) {
    ArtSurface s(200, 200);
    ASSERT_TRUE(s.ok());
    const PixelRect bar{40, 90, 120, 20};
    s.art().Draw("bar_fill", bar, kWhite, 1.0f, 0.0f);
    EXPECT_TRUE(s.Changed(150, 100));
    EXPECT_FALSE(s.Changed(100, 150));
    s.Clear();
    s.art().Draw("bar_fill", bar, kWhite, 1.0f, 90.0f);
    EXPECT_FALSE(s.Changed(150, 100));
    EXPECT_TRUE(s.Changed(100, 150));
    EXPECT_TRUE(s.Changed(100, 50));
    // A cut bar turns about the whole bar's centre: its kept left half ends up on top (90° on screen).
    s.Clear();
    s.art().Draw("bar_fill", bar, kWhite, 0.5f, 90.0f);
    EXPECT_TRUE(s.Changed(100, 50));
    EXPECT_FALSE(s.Changed(100, 150));
}

TEST(ArtDraw, GreyDrawsThePictureWithoutItsColours) {
    ArtSurface s(200, 200);
    ASSERT_TRUE(s.ok());
    const auto colourful = [&] {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const auto p = s.At(x, y);
                n += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 24;
            }
        return n;
    };
    for (const char* name : {"feeder_front", "animal:Cat", "bowl"}) {
        s.Clear({128, 128, 128, 255});
        s.art().Draw(name, {0, 0, 200, 200}, kWhite);
        EXPECT_GT(colourful(), 2000) << name;
        s.Clear({128, 128, 128, 255});
        s.art().Draw(name, {0, 0, 200, 200}, kWhite, 1.0f, 0.0f, true);
        EXPECT_EQ(colourful(), 0) << name;
        EXPECT_GT(s.CountChanged(0, 0, 200, 200), 2000) << name << " still shows its shape";
    }
}

TEST(ArtDraw, TurningAndFadingReuseTheTextureDrawnForThatSize) {
    // What the animators do every frame (turn, fade, move) must not draw the picture again.
    ArtSurface s(300, 300);
    ASSERT_TRUE(s.ok());
    s.art().Draw("picker_back", {50, 50, 100, 160}, kWhite);
    const std::size_t once = s.art().renders();
    for (int frame = 0; frame < 60; ++frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        s.art().Draw("picker_back", {50 + 3 * t, 50 - 5 * t, 100, 160}, {255, 255, 255, static_cast<unsigned char>(255 - frame)},
                     1.0f, 3.0f * std::sin(t * 9.0f));
    }
    EXPECT_EQ(s.art().renders(), once);
    // A large picture that keeps its size gets one more texture, of exactly that size, and
    // then nothing more however it is turned or faded.
    s.art().BeginFrame();
    for (int copy = 0; copy < 4; ++copy) s.art().Draw("field_plot", {0, 0, 250, 180}, kWhite);
    const std::size_t stepped = s.art().renders();
    EXPECT_EQ(stepped, once + 1) << "four copies in one frame do not make it still";
    for (int frame = 0; frame < 30; ++frame) {
        s.art().BeginFrame();
        s.art().Draw("field_plot", {0.3f * static_cast<float>(frame), 0, 250, 180},
                     {255, 255, 255, static_cast<unsigned char>(255 - frame)}, 1.0f, frame % 2 ? 2.0f : 0.0f);
    }
    EXPECT_EQ(s.art().renders(), stepped + 1);
    // A size a few per cent larger (a grown animal's pop) draws once per size step, not per frame.
    for (int frame = 0; frame < 30; ++frame) {
        const float side = 100.0f + static_cast<float>(frame) * 0.4f;
        s.art().Draw("animal:Dog", {0, 0, side, side}, kWhite);
    }
    EXPECT_LE(s.art().renders() - stepped - 1, 4u);
}

TEST(ArtDraw, AStillPictureGetsItsExactSizeWithItsColourAndHalfTurnPaintedIn) {
    ArtSurface s(300, 200);
    ASSERT_TRUE(s.ok());
    const auto frames = [&](int n, const char* name, PixelRect r, Rgba tint, float degrees) {
        for (int i = 0; i < n; ++i) {
            s.art().BeginFrame();
            s.Clear();
            s.art().Draw(name, r, tint, 1.0f, degrees);
        }
    };
    // A red button: one texture for its size step, one more once it has held still.
    frames(40, "button", {10, 10, 201.4f, 80.3f}, {230, 60, 60, 255}, 0.0f);
    EXPECT_EQ(s.art().renders(), 2u);
    const auto p = s.At(110, 40);
    EXPECT_GT(p.r, p.g + 80) << "still red with the colour painted in";
    EXPECT_GT(p.r, 150);

    // A bar turned half round keeps its dark foot at the top once the turn is painted in.
    const auto footOnTop = [&] {
        const auto top = s.At(150, 13), bottom = s.At(150, 66);
        return top.r + top.g + top.b < bottom.r + bottom.g + bottom.b;
    };
    frames(1, "panel_header", {0, 10, 300, 60}, kWhite, 180.0f);
    EXPECT_TRUE(footOnTop()) << "turned as it is copied";
    frames(40, "panel_header", {0, 10, 300, 60}, kWhite, 180.0f);
    EXPECT_TRUE(footOnTop()) << "turned in its texture";

    // An opaque floor still fades when asked to.
    frames(40, "room_floor", {0, 0, 300, 200}, kWhite, 0.0f);
    const auto full = s.At(150, 100);
    s.Clear({0, 0, 0, 255});
    s.art().Draw("room_floor", {0, 0, 300, 200}, {255, 255, 255, 128});
    EXPECT_NEAR(s.At(150, 100).g, full.g / 2, 4);

    // A dialog growing in never holds a size long enough for an exact texture.
    const std::size_t before = s.art().renders();
    for (int i = 0; i < 40; ++i) {
        s.art().BeginFrame();
        const float w = 100.0f + 2.0f * static_cast<float>(i);
        s.art().Draw("chest", {0, 0, w, w / 1.2f}, kWhite);
    }
    EXPECT_LT(s.art().renders() - before, 15u) << "a texture a size step (about 6 %), not one a frame";
}

TEST(ArtDraw, PicturesKeepTheirProportionsInsideOtherShapes) {
    ArtSurface s(300, 100);
    ASSERT_TRUE(s.ok());
    s.art().Draw("icon_coin", {0, 0, 300, 100}, kWhite);
    EXPECT_EQ(s.CountChanged(0, 0, 95, 100), 0) << "a round icon is centred, not stretched";
    EXPECT_EQ(s.CountChanged(205, 0, 300, 100), 0);
    EXPECT_GT(s.CountChanged(100, 0, 200, 100), 5000);
}

// Distinct colours among the opaque pixels (in coarse steps): a glyph rendered in the plain
// text colour has one, a colour glyph or a drawing has many.
int Shades(const std::vector<std::uint8_t>& rgba) {
    std::vector<bool> seen(8 * 8 * 8);
    int n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i + 3] < 200) continue;
        const std::size_t bucket = (rgba[i] >> 5) * 64u + (rgba[i + 1] >> 5) * 8u + (rgba[i + 2] >> 5);
        if (!seen[bucket]) {
            seen[bucket] = true;
            ++n;
        }
    }
    return n;
}

TEST(ArtDraw, EmojiAnimalsComeInColourFromTheFont) {
    art::EmojiFont font;
    if (!font.Available()) GTEST_SKIP() << "no colour emoji font here";
    int withGlyph = 0;
    for (std::string_view kind : art::AnimalKinds()) {
        const std::string_view emoji = art::AnimalEmoji(kind);
        if (emoji.empty()) continue;
        const art::Bitmap* b = font.Glyph(kind, emoji);
        ASSERT_NE(b, nullptr) << kind;
        EXPECT_GT(b->w, 40) << kind;
        EXPECT_GE(Shades(b->rgba), 4) << kind << " came out in one flat colour";
        ++withGlyph;
    }
    EXPECT_GE(withGlyph, 20);
    EXPECT_EQ(font.Glyph("Nothing", "\U000E0001"), nullptr);
}

TEST(ArtDraw, EveryAnimalHasADrawnPictureWithoutTheFont) {
    for (std::string_view kind : art::AnimalKinds()) {
        art::Canvas c(64, 64);
        art::DrawAnimalSubstitute(kind, c);
        const auto px = c.Export();
        int opaque = 0;
        for (std::size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 200;
        EXPECT_GT(opaque, 64 * 64 / 8) << kind;
        EXPECT_GE(Shades(px), 3) << kind;
    }
    // And through Art, with the font made unreachable.
    ::setenv("BW_EMOJI_FONT", "/nonexistent/emoji.ttf", 1);
    {
        ArtSurface s(64, 64);
        ASSERT_TRUE(s.ok());
        for (std::string_view kind : art::AnimalKinds()) {
            s.Clear();
            EXPECT_TRUE(s.art().Draw("animal:" + std::string(kind), {0, 0, 64, 64}, kWhite));
            EXPECT_GT(s.CountChanged(0, 0, 64, 64), 400) << kind;
        }
    }
    ::unsetenv("BW_EMOJI_FONT");
}

}  // namespace
}  // namespace sdl
