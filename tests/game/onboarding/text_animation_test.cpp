// The typewriter: one character a frame with every space shown twice, the object to reveal shown
// half a second after the last character along with the popup's button, a new text abandoning
// the old one at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_loop.hpp"
#include "engine/ui.hpp"
#include "game/onboarding/text_animation.hpp"

namespace {

using brindlewick::TextAnimation;
using brindlewick::TutorialPopup;

class Typewriter : public ::testing::Test {
protected:
    // Builds a popup with two children: a text carrying the typewriter, and the button's object.
    // The typewriter reaches the button through the popup, so both links must be set. The button
    // starts disabled, so finding it enabled later proves that the typewriter did it.
    Typewriter() {
        engine::GameObject& popupObject = loop.world().CreateObject("popup");
        popup = &popupObject.AddComponent<TutorialPopup>();
        engine::GameObject& textObject = loop.world().CreateObject("text", &popupObject);
        text = &textObject.AddComponent<engine::Text>();
        typer = &textObject.AddComponent<TextAnimation>();
        typer->text = text;
        typer->tutorialPopup = popup;
        engine::GameObject& next = loop.world().CreateObject("next", &popupObject);
        button = &next.AddComponent<engine::Button>();
        popup->panelSkipBtn = button;
        button->SetEnabled(false);
        // One frame passes before any test begins, so the frames counted in a test do not include
        // the first one of the world.
        loop.RunFrames(1);
    }
    // The text after the call and after each of the `frames` frames that follow.
    std::vector<std::string> Shown(int frames) {
        // The first entry is taken before any frame runs, so the result has frames + 1 entries.
        std::vector<std::string> seen{text->text};
        for (int i = 0; i < frames; ++i) {
            loop.RunFrames(1);
            seen.push_back(text->text);
        }
        return seen;
    }

    engine::FrameLoop loop;
    TutorialPopup* popup = nullptr;
    engine::Text* text = nullptr;
    TextAnimation* typer = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(Typewriter, TypesOneCharacterAFrameWithEverySpaceTwice) {
    // A space adds both of its copies in a single frame: "a b" goes from one character to three
    // and then to four. Where the final text is listed twice, the repeat shows that nothing
    // follows the last character.
    const struct {
        const char* name;
        const char* source;
        std::vector<std::string> frames;
    } cases[] = {
        {"a space b", "a b", {"a", "a  ", "a  b", "a  b"}},
        {"two spaces", "a  b", {"a", "a  ", "a    ", "a    b"}},
        {"a leading space", " x", {"  ", "  x", "  x"}},
        {"a letter of two bytes is one step", "\xC3\xA9t\xC3\xA9", {"\xC3\xA9", "\xC3\xA9t", "\xC3\xA9t\xC3\xA9"}},
        {"empty", "", {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Old text must vanish within the call itself, which the first entry checks.
        text->text = "left over";
        typer->ShowTextAnimation(c.source);
        EXPECT_EQ(Shown(static_cast<int>(c.frames.size()) - 1), c.frames);
    }
}

TEST_F(Typewriter, RevealsTheObjectAndTheButtonHalfASecondAfterTheLastCharacter) {
    engine::GameObject& next = button->gameObject();
    // Active beforehand, so that finding it hidden after the call shows the call did it.
    next.SetActive(true);
    typer->ShowTextAnimation("abc", &next);
    EXPECT_FALSE(next.activeSelf()) << "hidden while the text is typed";
    // The call has already shown the a, so two frames complete "abc".
    loop.RunFrames(2);
    ASSERT_EQ(text->text, "abc");
    // The last character keeps its frame like every other, then half a second: 1 + 30 frames.
    loop.RunFrames(30);
    EXPECT_FALSE(next.activeSelf());
    EXPECT_FALSE(button->enabled());
    // This is the 31st frame after the last character, and it reveals the object and enables the
    // button together.
    loop.RunFrames(1);
    EXPECT_TRUE(next.activeSelf());
    EXPECT_TRUE(button->enabled());
    EXPECT_FALSE(typer->IsTyping());
}

TEST_F(Typewriter, WithNothingToRevealItEndsAtTheLastCharacterAndTheButtonStaysOff) {
    typer->ShowTextAnimation("ab");
    loop.RunFrames(1);
    EXPECT_EQ(text->text, "ab");
    loop.RunFrames(1);
    EXPECT_FALSE(typer->IsTyping());
    // A full second, twice the wait before a reveal, so a late enabling of the button would be
    // caught.
    loop.RunFrames(60);
    EXPECT_FALSE(button->enabled());
}

TEST_F(Typewriter, ANewTextAbandonsTheOldOneAndItsObjectStaysHidden) {
    engine::GameObject& first = loop.world().CreateObject("first");
    typer->ShowTextAnimation("long old text", &first);
    // Four characters are out by now, "long", so the old text is cut off in the middle.
    loop.RunFrames(3);
    typer->ShowTextAnimation("new");
    EXPECT_EQ(text->text, "n");
    // The old text has 13 characters and would have finished and revealed its object within about
    // 45 frames, so 120 leave ample time for a leftover run to show itself.
    loop.RunFrames(120);
    EXPECT_EQ(text->text, "new");
    EXPECT_FALSE(first.activeSelf());
}

TEST_F(Typewriter, HidingThePopupTurnsItsButtonOff) {
    button->SetEnabled(true);
    // Hiding the popup switches off the button component on a child object, and showing the popup
    // again does not switch it back on.
    popup->gameObject().SetActive(false);
    EXPECT_FALSE(button->enabled());
    popup->gameObject().SetActive(true);
    EXPECT_FALSE(button->enabled()) << "until its next text is typed";
    typer->ResetText();
    EXPECT_EQ(text->text, "");
}

}  // namespace
