// Escape closes the topmost popup shown, exactly as its own close button would, one per press;
// with none shown, or one a finger could not close now, it does nothing (and never quits).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "backends/sdl/escape.hpp"
#include "engine/closable.hpp"
#include "engine/frame_loop.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/state/game_state_controller.hpp"
#include "tests/support/game_session.hpp"
#include "ui_fixture.hpp"

namespace sdl::testing {
namespace {

using engine::GameObject;

// Exercises CloseTopmostPopup at two levels. The first tests build bare popups in an empty
// FrameLoop and count how often each close button fires, which shows which popup was picked and
// that its button's own listeners ran. The later ones launch whole game sessions, step time until
// the popup in question is ready, and look at what is still active. Throughout, the returned bool
// tells whether anything was closed, and a refusal must leave the popups as they were.
constexpr engine::Color kDim{0, 0, 0, 0.5f};
constexpr engine::Color kCard{1, 1, 1, 1};

// The close listener keeps a reference to this struct, so it must stay at the same address for as
// long as the button can be clicked.
struct TestPopup {
    GameObject* root = nullptr;
    engine::Button* close = nullptr;
    int closes = 0;
};

// A full-screen popup like the game's: a backdrop that takes taps, a card, a close button
// that hides it.
void MakePopup(GameObject& parent, const std::string& name, TestPopup& p) {
    GameObject& root = Rect(parent, name, {0, 0}, {1080, 1920});
    Paint(root, kDim);
    root.AddComponent<engine::Button>();
    GameObject& card = Rect(root, "card", {0, 0}, {800, 900});
    Paint(card, kCard, "panel");
    GameObject& close = Rect(card, "close", {330, 380}, {100, 100});
    Paint(close, kCard, "button_round");
    p.root = &root;
    p.close = &close.AddComponent<engine::Button>();
    p.close->onClick.AddListener([&p] {
        // Counting here, not in the test, tells a real click from a popup that was merely hidden:
        // SetActive(false) alone leaves closes at 0.
        ++p.closes;
        p.root->SetActive(false);
    });
    // The Closable marks the object as a popup and names the button that Escape stands in for. A
    // full-screen object without one is just a cover.
    root.AddComponent<engine::Closable>().closeButton = p.close;
}

class EscapeTest : public ::testing::Test {
protected:
    EscapeTest() : canvas(RootRect(runner.world(), "canvas", {0, 0}, {1080, 1920})) {
        Paint(canvas, kCard);
        MakePopup(canvas, "lower", lower);
        MakePopup(canvas, "upper", upper);  // a later sibling: drawn on top
    }
    // Members are initialised in the order they are declared, so runner must come before canvas,
    // which is created inside runner's world.
    engine::FrameLoop runner;
    GameObject& canvas;
    TestPopup lower, upper;
};

TEST_F(EscapeTest, OnAStackOfTwoItClosesTheUpperThenTheLowerThenNothing) {
    EXPECT_TRUE(CloseTopmostPopup(runner.world()));
    EXPECT_EQ(upper.closes, 1);
    EXPECT_EQ(lower.closes, 0);
    EXPECT_FALSE(upper.root->activeSelf());
    EXPECT_TRUE(lower.root->activeSelf());

    // The upper popup is now inactive, so the same call has to pass over it and reach the lower
    // one.
    EXPECT_TRUE(CloseTopmostPopup(runner.world()));
    EXPECT_EQ(lower.closes, 1);
    EXPECT_FALSE(lower.root->activeSelf());

    EXPECT_FALSE(CloseTopmostPopup(runner.world()));
    EXPECT_EQ(upper.closes + lower.closes, 2);
    // A frame is run before asking, so that a quit requested by the last press would have had time
    // to show.
    runner.RunFrames(1);
    EXPECT_FALSE(runner.QuitRequested()) << "Escape never quits";
    EXPECT_EQ(runner.app()->QuitCalls(), 0);
}

TEST_F(EscapeTest, WithNoPopupShownItDoesNothing) {
    // Hidden directly and not through the buttons, so both counters start at 0 and any click would
    // be seen.
    lower.root->SetActive(false);
    upper.root->SetActive(false);
    EXPECT_FALSE(CloseTopmostPopup(runner.world()));
    EXPECT_EQ(upper.closes + lower.closes, 0);
    EXPECT_FALSE(runner.QuitRequested());
}

TEST_F(EscapeTest, TheOneDrawnOnTopIsClosedWhicheverCameFirst) {
    // This moves the popup created first to the end of the sibling list, where it is drawn last.
    // Picking by creation order would close the wrong one.
    lower.root->SetAsLastSibling();
    EXPECT_TRUE(CloseTopmostPopup(runner.world()));
    EXPECT_EQ(lower.closes, 1);
    EXPECT_EQ(upper.closes, 0);
}

// What a tap on the close button could not do, Escape does not do either; nor does it reach
// past the popup on top to one below.
TEST(Escape, ACloseButtonThatCannotBeTappedNowClosesNothing) {
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers; all they may
        // change comes in through the two arguments.
        void (*apply)(TestPopup& top, GameObject& parent);
    } cases[] = {
        {"greyed", [](TestPopup& top, GameObject&) { top.close->interactable = false; }},
        {"switched off", [](TestPopup& top, GameObject&) { top.close->SetEnabled(false); }},
        {"hidden", [](TestPopup& top, GameObject&) { top.close->gameObject().SetActive(false); }},
        {"under a cover that is no popup",
         [](TestPopup&, GameObject& parent) {
             // Added after both popups, so it is drawn over them and its button takes the taps. It
             // has no Closable, so Escape must stop at it.
             GameObject& cover = Rect(parent, "loading", {0, 0}, {1080, 1920});
             Paint(cover, kCard);
             cover.AddComponent<engine::Button>();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own loop and popups, since the changes made by apply are never
        // undone.
        engine::FrameLoop loop;
        GameObject& root = RootRect(loop.world(), "canvas", {0, 0}, {1080, 1920});
        TestPopup below, top;
        MakePopup(root, "below", below);
        MakePopup(root, "top", top);
        c.apply(top, root);
        EXPECT_FALSE(CloseTopmostPopup(loop.world()));
        // The popup below could be closed by itself, so a count of 0 for it shows that the search
        // ends at the topmost one and does not fall through.
        EXPECT_EQ(top.closes + below.closes, 0);
        EXPECT_TRUE(top.root->activeSelf());
        EXPECT_TRUE(below.root->activeSelf());
    }
}

// The game's own popups follow the rule: each one marked closable closes with Escape, the map
// and a dialog over it one after the other, and nothing closes under the loading screen.
class GameEscapeTest : public ::testing::Test {
protected:
    GameEscapeTest() { session.Launch(); }
    engine::World& world() { return session.world(); }
    // Walks down from every root object. The argument true includes inactive objects, which is
    // needed because popups are normally hidden until something opens them.
    std::vector<engine::Closable*> Popups() {
        std::vector<engine::Closable*> all;
        for (std::size_t i = 0; i < world().rootCount(); ++i) {
            for (engine::Closable* c : world().GetRoot(i)->GetComponentsInChildren<engine::Closable>(true)) all.push_back(c);
        }
        return all;
    }
    bwtest::GameSession session;
};

TEST_F(GameEscapeTest, EveryPopupOfTheGameClosesWithEscape) {
    session.runner().RunSeconds(1.5);  // past the room's loading screen
    const std::vector<engine::Closable*> popups = Popups();
    EXPECT_GE(popups.size(), 5u) << "the map, the unlock dialog, the legend and the two guides at least";
    for (engine::Closable* popup : popups) {
        GameObject& o = popup->gameObject();
        SCOPED_TRACE(o.name);
        if (o.name == "TutorialPopup") continue;  // closes only once its text is typed: the next test
        if (o.name == "StoryPopup") continue;     // skips the tutorial, which reloads the scene: below
        ASSERT_NE(popup->closeButton.get(), nullptr) << "a closable popup names its close button";
        EXPECT_TRUE(popup->closeButton->gameObject().IsChildOf(o)) << "the button is the popup's own";
        // Popups are shown one at a time, and each must be gone before the next is opened; one
        // that stayed up could be taken for the topmost in a later round.
        o.SetActive(true);
        EXPECT_TRUE(CloseTopmostPopup(world()));
        EXPECT_FALSE(o.activeInHierarchy());
    }
    EXPECT_FALSE(CloseTopmostPopup(world())) << "all closed";
    // The chain's popups are among them.
    std::set<std::string> names;
    // A set drops repeated names, so the counts below can only be 0 or 1 and test that a popup is
    // present, not that it is unique.
    for (engine::Closable* popup : popups) names.insert(popup->gameObject().name);
    for (const char* name : {"UpgradingPopup", "FoodUpgradedPopup", "PowerupPopup", "NoCoinsPopup", "BuyMoreCashPopup",
                             "WatchAdsPopup", "AdsNotAvailablePopup", "OfflineEarningPopup", "WarehouseScreen", "StoreScreen",
                             "PurchasePopup"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
}

TEST(TutorialEscapeTest, EscapeSkipsTheTutorialIntoTheFirstRoom) {
    bwtest::GameSession session;
    session.Launch(content::kSplashSceneName);
    session.runner().RunSeconds(2.5);
    // Skip on the splash scene leads to the story popup, whose close button in turn skips the
    // tutorial.
    ASSERT_TRUE(session.Tap("Canvas/Skip"));
    session.runner().RunSeconds(1.5);
    ASSERT_TRUE(session.Shown("Canvas/StoryPopup"));
    EXPECT_TRUE(CloseTopmostPopup(session.world()));
    // Closing the popup loads another scene, so time has to pass before the room can be looked
    // for.
    session.runner().RunSeconds(0.5);
    EXPECT_TRUE(session.Shown("Canvas/RoomView/RoomContainer/Room_Cat"));
    EXPECT_FALSE(session.Shown("Canvas/StoryPopup"));
    // The default of -1 makes a key that was never written fail the check, just as a stored 0
    // would.
    EXPECT_EQ(session.prefs.GetInt("MAIN TUTORAIL SHOWN", -1), 1);
}

TEST_F(GameEscapeTest, AHintClosesOnlyOnceItsTextIsTyped) {
    session.runner().RunSeconds(1.5);
    ASSERT_NE(brindlewick::TutorialController::Instance.get(), nullptr);
    brindlewick::TutorialController::Instance->StartTutorial(0);
    // At 1.1 s the hint is already on screen but its text is still being typed; the further 3 s
    // below are enough to finish it.
    session.runner().RunSeconds(1.1);
    GameObject* hint = world().Find("Canvas/TutorialPopup");
    ASSERT_TRUE(hint && hint->activeInHierarchy());
    EXPECT_FALSE(CloseTopmostPopup(world())) << "still typing";
    EXPECT_TRUE(hint->activeInHierarchy());
    session.runner().RunSeconds(3.0);
    EXPECT_TRUE(CloseTopmostPopup(world()));
    EXPECT_FALSE(hint->activeInHierarchy());
    // Hiding the popup would not set this flag. It shows that Escape went through the button's own
    // handler, which records hint 0 as done.
    EXPECT_TRUE((*brindlewick::GameStateController::instance->gameStateModel.TutorialsDone)[0]) << "as its button would";
}

TEST_F(GameEscapeTest, TheUnlockDialogOverTheMapClosesFirstThenTheMap) {
    session.runner().RunSeconds(1.5);
    GameObject* map = world().Find("Canvas/MapScreen");
    GameObject* unlock = world().Find("Canvas/UnlockAnimalDialog");
    ASSERT_TRUE(map && unlock);
    // Both are opened by clicking the real buttons, so the dialog ends up above the map as it does
    // in play.
    ASSERT_TRUE(world().Find("Canvas/BottomBar/Buttons/MapButton")->GetComponent<engine::Button>()->Click());
    ASSERT_TRUE(world().Find("Canvas/MapScreen/Panel/View/Map/Area_Pet Corner/Room_Dog")->GetComponent<engine::Button>()->Click());
    ASSERT_TRUE(unlock->activeSelf());
    ASSERT_TRUE(map->activeSelf());

    EXPECT_TRUE(CloseTopmostPopup(world()));
    EXPECT_FALSE(unlock->activeSelf());
    EXPECT_TRUE(map->activeSelf());
    EXPECT_TRUE(CloseTopmostPopup(world()));
    EXPECT_FALSE(map->activeSelf());
    EXPECT_FALSE(CloseTopmostPopup(world()));
}

TEST_F(GameEscapeTest, NothingClosesUnderTheLoadingScreen) {
    // One frame only: running longer, as the other tests do, would take the loading screen away
    // and leave the legend free to close.
    session.runner().RunFrames(1);  // the scene starts and spawns the first room
    ASSERT_TRUE(world().Find("Canvas/Loadingscreen")->activeSelf()) << "the first room is still loading";
    GameObject* legend = world().Find("Canvas/CurrencyLegend");
    legend->SetActive(true);
    // This is the cover case from above with the game's own objects: the legend is active but lies
    // under the loading screen, so it may not be closed.
    EXPECT_FALSE(CloseTopmostPopup(world()));
    EXPECT_TRUE(legend->activeSelf());
}

#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
// The chest display is made from a template: Escape does what its claim button does.
TEST_F(GameEscapeTest, TheChestDisplayGoesAsItsClaimButtonWouldTakeIt) {
    session.runner().RunSeconds(1.5);
    // The key makes the chest display as a new child of ChestParent, which is why the test counts
    // children instead of looking for a fixed name.
    session.runner().PressKey(engine::Key::U);
    session.runner().RunFrames(1);
    GameObject* chests = world().Find("Canvas/ChestParent");
    ASSERT_EQ(chests->childCount(), 1u);
    EXPECT_FALSE(CloseTopmostPopup(world())) << "no way out before the rewards are all shown";
    // The sum is 7.8 s, so 7.9 leaves a tenth of a second to spare. More reward lines would need
    // 0.7 s each.
    session.runner().RunSeconds(7.9);  // four lines: 4 + 0.5 + 4 x 0.7 + 0.5 s
    EXPECT_TRUE(CloseTopmostPopup(world()));
    // A frame runs between the close and the count, so that the removal of the display can take
    // effect.
    session.runner().RunFrames(1);
    EXPECT_EQ(chests->childCount(), 0u);
}
#endif

}  // namespace
}  // namespace sdl::testing
