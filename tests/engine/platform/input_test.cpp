/*
 * Covers per-frame key presses and the mapping from characters to keys and names. Press marks a
 * key, GetKeyDown reports it until EndFrame clears the marks, and the next frame starts with
 * nothing down.
 */
#include "engine/platform/input.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(KeyboardStateTest, KeyIsDownOnlyInTheFrameItWasPressed) {
    KeyboardState keys;
    // Reads go through the Input interface while presses go to the same object as a KeyboardState.
    const Input& input = keys;
    EXPECT_FALSE(input.GetKeyDown(Key::U));

    keys.Press(Key::U);
    keys.Press(Key::U);  // a repeat within the frame changes nothing
    EXPECT_TRUE(input.GetKeyDown(Key::U));
    EXPECT_FALSE(input.GetKeyDown(Key::C));
    keys.EndFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::U));  // held keys do not count again

    keys.Press(Key::C);
    keys.Press(Key::Escape);
    EXPECT_TRUE(input.GetKeyDown(Key::C));
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_FALSE(input.GetKeyDown(Key::U));
    keys.EndFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::C));

    keys.Press(Key::Count);  // not a key: ignored, not out of bounds
    EXPECT_FALSE(input.GetKeyDown(Key::Count));
}

TEST(KeyboardStateTest, EveryKeyIsIndependent) {
    KeyboardState keys;
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const auto k = static_cast<Key>(i);
        keys.Press(k);
        for (int j = 0; j < static_cast<int>(Key::Count); ++j) {
            // Relies on the keys being numbered from 0 up to Count without gaps. Exactly one cell
            // per row, i == j, may be true.
            ASSERT_EQ(keys.GetKeyDown(static_cast<Key>(j)), i == j) << KeyName(k) << " vs " << j;
        }
        // Without this, key 0 would still read as down in the round for key 1 and the check would
        // fail.
        keys.EndFrame();
    }
}

TEST(KeyTest, CharactersAndNames) {
    // '@' and '[' are the ASCII neighbours of 'A' and 'Z', so they catch a letter range that is
    // one too wide. Both line-end characters give Enter.
    struct Case {
        char c;
        std::optional<Key> key;
        std::string_view name;
    } cases[] = {
        {'a', Key::A, "A"},     {'U', Key::U, "U"},         {'z', Key::Z, "Z"},
        {'0', Key::Digit0, "0"}, {'9', Key::Digit9, "9"},   {' ', Key::Space, "Space"},
        {'\n', Key::Enter, "Enter"}, {'\r', Key::Enter, "Enter"}, {'\x1b', Key::Escape, "Escape"},
        {'\t', Key::Tab, "Tab"}, {'\b', Key::Backspace, "Backspace"},
        {'@', std::nullopt, ""}, {'[', std::nullopt, ""}, {'\0', std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyFromChar(c.c), c.key) << static_cast<int>(c.c);
        // Characters without a key have no name to look up, and the empty optional must not be
        // dereferenced.
        if (c.key) {
            EXPECT_EQ(KeyName(*c.key), c.name);
        }
    }
    EXPECT_EQ(KeyName(Key::Down), "Down");
    EXPECT_EQ(KeyName(Key::Count), "?");
}

}  // namespace
}  // namespace engine
