// The window's place between runs: a round trip through the preferences (also through the
// file), nonsense refused, and a place put back onto the displays there are now.
#include <gtest/gtest.h>

#include "backends/sdl/window_place.hpp"
#include "engine/platform/preferences.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace sdl {

// Has to stay in sdl itself, outside the unnamed namespace: GoogleTest's PrintToString finds it by
// argument-dependent lookup, which would not look in there. A negative coordinate keeps its sign
// after the plus, as in 540x960+120+-40.
std::ostream& operator<<(std::ostream& os, const WindowPlace& p) {
    return os << p.width << "x" << p.height << "+" << p.x << "+" << p.y << (p.fullscreen ? " fullscreen" : "");
}

namespace {

bool Same(const WindowPlace& a, const WindowPlace& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.fullscreen == b.fullscreen;
}

TEST(WindowPlace, ComesBackFromThePreferencesAsItWasSaved) {
    engine::testing_support::TempDir dir;
    // Negative coordinates are valid, as a display can lie left of or above the first one, and
    // both fullscreen states are covered.
    const WindowPlace places[] = {{120, -40, 540, 960, false}, {-1800, 30, 700, 1200, true}};
    for (const WindowPlace& place : places) {
        SCOPED_TRACE(::testing::PrintToString(place));
        {
            // The inner scope destroys this writer before the file is opened again, so the values
            // read back come from the file and not from memory.
            engine::FilePreferences prefs(dir / "preferences.txt", engine::files::Durability::Rename);
            SaveWindowPlace(prefs, place);
        }
        const engine::FilePreferences again(dir / "preferences.txt");
        const std::optional<WindowPlace> back = LoadWindowPlace(again);
        // Fatal on purpose, because the next line dereferences the optional.
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(Same(*back, place)) << *back;
        EXPECT_EQ(again.GetInt("WINDOW FULLSCREEN"), place.fullscreen ? 1 : 0);
    }
}

TEST(WindowPlace, AMissingPartOrANonsenseValueIsNoPlace) {
    const struct {
        const char* name;
        const char* key;             // changed from a good place
        std::optional<int> value;    // none: the key is missing
    } cases[] = {
        {"no x", "WINDOW X", std::nullopt},
        {"no height", "WINDOW HEIGHT", std::nullopt},
        {"a width of 0", "WINDOW WIDTH", 0},
        {"too small to use", "WINDOW HEIGHT", kMinWindowHeight - 1},
        {"negative", "WINDOW WIDTH", -540},
        {"further out than any desktop", "WINDOW X", 2000000000},
    };
    // Each case spoils a single key of an otherwise good place, so a refusal can only come from
    // that key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryPreferences good;
        SaveWindowPlace(good, {10, 10, 540, 960, false});
        engine::MemoryPreferences prefs;
        for (const auto& [key, value] : good.Values())
            if (key != c.key) prefs.SetInt(key, value);
        // Tests whether a value is present, not whether it is zero: the width of 0 is written,
        // while nullopt leaves the key out.
        if (c.value) prefs.SetInt(c.key, *c.value);
        EXPECT_FALSE(LoadWindowPlace(prefs).has_value());
    }
    EXPECT_FALSE(LoadWindowPlace(engine::MemoryPreferences{}).has_value()) << "a first start";
}

TEST(WindowPlace, IsPutBackOntoAVisibleDisplay) {
    // A laptop screen with a panel at the top, and a larger screen to its right.
    const std::vector<DisplayArea> two = {{0, 32, 1366, 736}, {1366, 0, 2560, 1440}};
    const struct {
        const char* name;
        WindowPlace saved;
        std::vector<DisplayArea> displays;
        // Worked out from the display areas. The first ends at y 32 + 736 = 768, so a height of
        // 700 moves up to y 68. The second ends at x 1366 + 2560 = 3926, so a width of 540 moves
        // left to x 3386. Centred on the first gives x (1366 - 540) / 2 = 413 and y 32 + (736 -
        // 700) / 2 = 50. A height of 960 is cut to 736 before centring, which leaves y at 32.
        WindowPlace expected;
    } cases[] = {
        {"inside the first: kept", {100, 50, 540, 700, false}, two, {100, 50, 540, 700, false}},
        {"on the second: kept", {2000, 200, 540, 960, true}, two, {2000, 200, 540, 960, true}},
        {"partly below the first: moved up into it", {300, 600, 540, 700, false}, two, {300, 68, 540, 700, false}},
        {"under the panel: moved below it", {10, 0, 540, 700, false}, two, {10, 32, 540, 700, false}},
        {"across both: onto the one it covers most", {3700, 100, 540, 960, false}, two, {3386, 100, 540, 960, false}},
        {"taller than its display: shrunk to it", {50, 40, 540, 960, false}, two, {50, 32, 540, 736, false}},
        {"off every display: centred on the first", {-5000, -5000, 540, 700, false}, two, {413, 50, 540, 700, false}},
        {"on a display since unplugged", {2000, 200, 540, 960, false}, {two[0]}, {413, 32, 540, 736, false}},
        {"no display known: as saved", {-5000, 7, 540, 700, true}, {}, {-5000, 7, 540, 700, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fullscreen flag must come through unchanged, since Same compares it too.
        const WindowPlace got = FitOntoDisplays(c.saved, c.displays);
        EXPECT_TRUE(Same(got, c.expected)) << got << ", expected " << c.expected;
    }
}

}  // namespace
}  // namespace sdl
