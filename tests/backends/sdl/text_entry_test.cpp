// Typing into an input field: what reaches the text, what is dropped, and when the field
// stops taking keys.
#include "backends/sdl/text_entry.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/frame_loop.hpp"
#include "engine/game_object.hpp"

namespace sdl::testing {
namespace {

class TextEntryTest : public ::testing::Test {
protected:
    engine::FrameLoop runner;
    engine::GameObject& object = runner.world().CreateObject("input");
    engine::InputField& field = object.AddComponent<engine::InputField>();
    TextEntry entry;
};

TEST_F(TextEntryTest, TypedTextGoesToTheFocusedFieldOnly) {
    EXPECT_FALSE(entry.Type("12"));
    EXPECT_EQ(field.text, "");
    entry.Focus(field);
    EXPECT_EQ(entry.Focused(), &field);
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {
        {"1", "1"},
        {".5", "1.5"},
        {"\t\n\x1b", "1.5"},             // control characters are dropped
        {"x\x7f" "e", "1.5xe"},           // so is delete
        {"\xc3\xa9", "1.5xe\xc3\xa9"},  // a two-byte character arrives whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(entry.Type(c.typed));
        EXPECT_EQ(field.text, c.text);
    }
    entry.Blur();
    EXPECT_FALSE(entry.Type("9"));
    EXPECT_EQ(field.text, "1.5xe\xc3\xa9");
}

TEST_F(TextEntryTest, EraseTakesOffOneWholeCharacter) {
    field.text = "7\xe2\x82\xac" "a";  // 7, a three-byte euro sign, a
    entry.Focus(field);
    EXPECT_TRUE(entry.Erase());
    EXPECT_EQ(field.text, "7\xe2\x82\xac");
    EXPECT_TRUE(entry.Erase());
    EXPECT_EQ(field.text, "7");
    EXPECT_TRUE(entry.Erase());
    EXPECT_EQ(field.text, "");
    EXPECT_FALSE(entry.Erase());
}

TEST_F(TextEntryTest, TheTextStopsGrowingAtItsLimit) {
    entry.Focus(field);
    entry.Type(std::string(TextEntry::kMaxBytes - 1, '4'));
    EXPECT_TRUE(entry.Type("\xc3\xa9"));  // two bytes do not fit in the one left
    EXPECT_EQ(field.text.size(), TextEntry::kMaxBytes - 1);
    entry.Type("55");
    EXPECT_EQ(field.text.size(), TextEntry::kMaxBytes);
    EXPECT_EQ(field.text.back(), '5');
}

TEST_F(TextEntryTest, AHiddenOrDestroyedFieldLosesTheFocus) {
    entry.Focus(field);
    object.SetActive(false);  // the panel closed
    EXPECT_EQ(entry.Focused(), nullptr);
    EXPECT_FALSE(entry.Type("1"));
    object.SetActive(true);
    EXPECT_EQ(entry.Focused(), &field);
    runner.world().Destroy(&object);
    runner.RunFrames(1);
    EXPECT_EQ(entry.Focused(), nullptr);
}

}  // namespace
}  // namespace sdl::testing
