// The six hints in the real game scene: each shown once, remembered across a restart, requests
// dropped while one shows (and in the other cases that drop them), the bell hint leading to the
// doubler's and that one to the map's.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui.hpp"
#include "game/ads/deep_link_manager.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/state/game_state_controller.hpp"
#include "tests/support/game_session.hpp"

namespace {

using brindlewick::TutorialController;

constexpr const char* kPopup = "Canvas/TutorialPopup";
// The button sits inside the popup but appears later than it, once the text is typed, so the tests
// check the two separately.
constexpr const char* kNext = "Canvas/TutorialPopup/Card/Next";

// A text as the typewriter shows it: every space twice.
std::string Typed(const std::string& text) {
    // For example "a b" becomes "a", two spaces, "b". Both arms build a std::string because the
    // conditional needs one common type.
    std::string shown;
    for (const char ch : text) shown += ch == ' ' ? std::string("  ") : std::string(1, ch);
    return shown;
}

// Starts the game in the constructor, so a test body begins with the room loaded and hints
// allowed. Launch can be called again after a Quit to get a second run over the same session.
class HintsInTheGame : public ::testing::Test {
protected:
    HintsInTheGame() { Launch(); }
    void Launch() {
        session.Launch();
        session.runner().RunSeconds(1.5);  // past the room's loading screen
        // The remote switch is turned on after each start, because hint requests are dropped while
        // it is off.
        brindlewick::DeepLinkManager::Instance->show = true;
    }
    TutorialController& Hints() { return *TutorialController::Instance; }
    bool Done(int index) {
        // TutorialsDone holds one flag per hint, at the same index that StartTutorial takes.
        const auto& done = brindlewick::GameStateController::instance->gameStateModel.TutorialsDone;
        return (*done)[static_cast<std::size_t>(index)];
    }
    std::string Text() { return session.Find(std::string(kPopup) + "/Card/Text")->GetComponent<engine::Text>()->text; }
    // Runs until the hint's button can be pressed (at most 6 s); whether it came.
    bool UntilItsButtonComes() {
        // Being shown is not enough, the button must also be enabled. The limit counts frames: 360
        // are the 6 s at 60 frames a second.
        return session.runner().RunUntil([this] { return session.Shown(kNext) && session.Find(kNext)->GetComponent<engine::Button>()->enabled(); },
                                         360);
    }

    bwtest::GameSession session;
};

TEST_F(HintsInTheGame, EachHintShowsOnceWithItsTextAndArrowAndIsRememberedAcrossARestart) {
    using Anchor = engine::Ref<engine::GameObject> TutorialController::*;
    // These three hints end with their own tap. The bell, doubler and map hints (2, 3 and 1)
    // follow one another and have a test of their own.
    const struct {
        const char* name;
        int index;
        Anchor anchor;  // the arrow sits on it, or beside it while it is hidden
    } cases[] = {
        {"food", 0, &TutorialController::foodIndicator},
        {"warehouse", 4, &TutorialController::WarehouseIndicator},
        {"truck", 5, &TutorialController::deliveryIndicator},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hints().StartTutorial(c.index);
        EXPECT_TRUE(Hints().isTutorialRunning);
        EXPECT_FALSE(session.Shown(kPopup)) << "a second of preparation first";
        // Just past the second of preparation. The running flag is up from the request itself, but
        // the popup must not show before this.
        session.runner().RunSeconds(1.1);
        ASSERT_TRUE(session.Shown(kPopup));
        EXPECT_EQ(Hints().calledIndex, c.index);
        EXPECT_FALSE(session.Shown(kNext)) << "while the text is typed";
        ASSERT_TRUE(UntilItsButtonComes());
        EXPECT_EQ(Text(), Typed(Hints().TextDetails[static_cast<std::size_t>(c.index)]));
        ASSERT_TRUE(Hints().arrow && Hints().arrow->activeInHierarchy());
        const engine::GameObject* anchor = (Hints().*c.anchor).get();
        ASSERT_NE(anchor, nullptr);
        // An arrow cannot be seen below a hidden anchor, so in that case it becomes a sibling
        // under the anchor's parent. Either place is accepted.
        EXPECT_TRUE(Hints().arrow->parent() == anchor || Hints().arrow->parent() == anchor->parent());
        EXPECT_FALSE(Done(c.index));
        ASSERT_TRUE(session.Tap(kNext));
        // The tap marks the hint as done: the flag was still off just before it. A hint that is
        // shown but not confirmed does not count.
        EXPECT_TRUE(Done(c.index));
        EXPECT_FALSE(session.Shown(kPopup));
        EXPECT_FALSE(Hints().arrow->activeSelf());
        // While the hint shows, the arrow hangs inside the room. It has to move back under the
        // canvas, because destroying a room takes its children with it.
        EXPECT_EQ(Hints().arrow->parent()->name, "Canvas") << "home again, not gone with a room";
        EXPECT_FALSE(Hints().isTutorialRunning);
        Hints().StartTutorial(c.index);
        EXPECT_FALSE(Hints().isTutorialRunning) << "once per game";
    }

    // The next run remembers them all, and shows none of them again.
    session.runner().Quit();
    Launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Done(c.index));
        Hints().StartTutorial(c.index);
        EXPECT_FALSE(Hints().isTutorialRunning);
    }
    // Longer than the second of preparation, so a hint wrongly started above would be on show by
    // now.
    session.runner().RunSeconds(2.0);
    EXPECT_FALSE(session.Shown(kPopup));
}

TEST_F(HintsInTheGame, ARequestWhileAHintShowsIsDroppedAndComesAgainLater) {
    Hints().StartTutorial(4);
    session.runner().RunSeconds(1.1);
    // Asked for while hint 4 is on screen. The 1.1 s that follow would be enough for hint 0 to
    // appear if it had been accepted.
    Hints().StartTutorial(0);
    session.runner().RunSeconds(1.1);
    EXPECT_EQ(Hints().calledIndex, 4) << "dropped, not queued";
    ASSERT_TRUE(UntilItsButtonComes());
    ASSERT_TRUE(session.Tap(kNext));
    session.runner().RunSeconds(2.0);
    EXPECT_FALSE(session.Shown(kPopup)) << "nothing was waiting";
    // A dropped request must leave the hint's flag off, otherwise the later request for it would
    // be refused as already seen.
    EXPECT_FALSE(Done(0));

    Hints().StartTutorial(0);  // the field runs out of feed again
    session.runner().RunSeconds(1.1);
    EXPECT_TRUE(session.Shown(kPopup));
    EXPECT_EQ(Hints().calledIndex, 0);
}

TEST_F(HintsInTheGame, RequestsAreDroppedDuringTheMainTutorialWithTheSwitchOffOrOutOfRange) {
    const struct {
        const char* name;
        // Each row gives a single reason to drop the request and leaves the other conditions
        // favourable. There are six hints, 0 to 5, so 6 and -1 lie just outside the range.
        bool skip;
        bool remote;
        int index;
    } cases[] = {
        {"while the main tutorial runs", true, true, 0},
        {"with the remote switch off", false, false, 0},
        {"no such hint", false, true, 6},
        {"no such hint below", false, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are set on each pass, so nothing carries over from the row before.
        Hints().SkipTutorial = c.skip;
        brindlewick::DeepLinkManager::Instance->show = c.remote;
        Hints().StartTutorial(c.index);
        session.runner().RunSeconds(1.6);
        EXPECT_FALSE(Hints().isTutorialRunning);
        EXPECT_FALSE(session.Shown(kPopup));
    }
}

TEST_F(HintsInTheGame, TheBellHintLeadsToTheDoublersAndThatOneToTheMaps) {
    const std::string offices = "Canvas/RoomView/RoomContainer/Room_Cat/Offices/";
    ASSERT_FALSE(session.Shown(offices + "Bell/Unlocked"));
    Hints().StartTutorial(2);  // a full truck has left
    // Checked with no time run since the request: the bell opens within StartTutorial, well before
    // its popup comes.
    EXPECT_TRUE(session.Shown(offices + "Bell/Unlocked")) << "opened before its hint shows";
    ASSERT_TRUE(UntilItsButtonComes());
    EXPECT_EQ(Hints().calledIndex, 2);
    ASSERT_TRUE(session.Tap(kNext));

    // Tapping one hint away starts the next within the same tap, in the order 2, 3, 1. The running
    // flag therefore stays up, while the popup hides until the next preparation is over.
    EXPECT_TRUE(Hints().isTutorialRunning) << "the doubler's at once";
    EXPECT_TRUE(session.Shown(offices + "Doubler/Unlocked"));
    EXPECT_FALSE(session.Shown(kPopup)) << "after its own second of preparation";
    ASSERT_TRUE(UntilItsButtonComes());
    EXPECT_EQ(Hints().calledIndex, 3);
    EXPECT_TRUE(Hints().arrow->activeInHierarchy()) << "its own arrow, shown again";
    ASSERT_TRUE(session.Tap(kNext));

    // The map opens at the tap on the doubler's hint, before its own text shows, and must still be
    // open when the button comes.
    EXPECT_TRUE(session.Shown("Canvas/MapScreen")) << "the map's hint opens the map";
    ASSERT_TRUE(UntilItsButtonComes());
    EXPECT_EQ(Hints().calledIndex, 1);
    EXPECT_FALSE(Hints().arrow->activeSelf()) << "the map's hint has no arrow";
    EXPECT_TRUE(session.Shown("Canvas/MapScreen")) << "and keeps it open";
    ASSERT_TRUE(session.Tap(kNext));
    // One tap per hint has marked the whole chain as done, and after the last one nothing further
    // starts.
    for (const int i : {1, 2, 3}) EXPECT_TRUE(Done(i)) << i;
    EXPECT_FALSE(Hints().isTutorialRunning);
}

}  // namespace
