// The first pictures a player sees, in the window against references: the splash with its
// characters in, the intro's first page typed, a hint with its typed text and arrow; the hint
// keeps taps from what is under it; two of the tutorial's steps with their arrow, and its cover
// over the top and bottom bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "backends/sdl/canvas.hpp"
#include "backends/sdl/layout.hpp"
#include "backends/sdl/touch.hpp"
#include "backends/sdl/window.hpp"
#include "content/scenes.hpp"
#include "game/ads/deep_link_manager.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "screenshot_support.hpp"
#include "tests/support/game_session.hpp"

namespace sdl::testing {
namespace {

class OnboardingScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ::testing::AssertionResult Matches(const std::string& name) {
        WindowOptions o;
        o.width = 360;
        o.height = 640;
        o.screenshotPath = OutputPath(name + ".png");
        o.frames = 2;
        o.sound = false;
        if (RunWindow(session.runner(), o) != 0) return ::testing::AssertionFailure() << "the window run failed";
        return MatchesReference(*o.screenshotPath, name);
    }
    void ShowTheFoodHint() {
        session.Launch();
        session.runner().RunSeconds(1.5);
        // The picture shows the game as players see it, whichever tools this build has.
        if (engine::GameObject* dev = session.Find("Canvas/BottomBar/Buttons/DeveloperButton")) dev->SetActive(false);
        brindlewick::DeepLinkManager::Instance->show = true;
        brindlewick::TutorialController::Instance->StartTutorial(0);
        session.runner().RunSeconds(4.0);
        ASSERT_TRUE(session.Shown("Canvas/TutorialPopup/Card/Next")) << "the hint is typed";
    }
    bwtest::GameSession session;
};

TEST_F(OnboardingScreenshot, TheSplashWithItsCharactersIn) {
    session.Launch(content::kSplashSceneName);
    session.runner().RunSeconds(1.2);  // every character has hopped in; the next scene is 0.8 s away
    ASSERT_EQ(session.world().activeSceneName(), content::kSplashSceneName);
    EXPECT_TRUE(Matches("onboarding_splash"));
}

TEST_F(OnboardingScreenshot, TheIntrosFirstPageTyped) {
    session.Launch(content::kIntroSceneName);
    session.runner().RunSeconds(4.0);
    ASSERT_TRUE(session.Shown("Canvas/StoryPopup/Next")) << "the page is typed";
    EXPECT_TRUE(Matches("onboarding_intro"));
}

TEST_F(OnboardingScreenshot, TheFoodHintWithItsTextAndArrow) {
    ShowTheFoodHint();
    EXPECT_TRUE(Matches("onboarding_hint_food"));
}

TEST_F(OnboardingScreenshot, AHintTakesTheTapsMeantForWhatIsUnderIt) {
    ShowTheFoodHint();
    const engine::GameObject* map = session.Find("Canvas/BottomBar/Buttons/MapButton");
    const auto layout = LayOut(session.world());
    const LaidOut* shown = FindLaidOut(layout, map);
    ASSERT_NE(shown, nullptr);
    const Letterbox box = FitCanvas(360, 640);
    const engine::Vector2 p = CanvasToWindow(box, shown->CanvasCentre());
    TouchInput touch;
    touch.Press(session.world(), box, p.x, p.y);
    touch.Release(session.world(), box, p.x, p.y);  // the hint's clear cover takes it
    EXPECT_FALSE(session.Shown("Canvas/MapScreen"));
    EXPECT_TRUE(session.Shown("Canvas/TutorialPopup"));
}

// A new game's tutorial at its third text, the arrow at the manager's unlock.
void ToTheManagerStep(bwtest::GameSession& session) {
    session.Launch(content::kSplashSceneName);
    session.runner().RunSeconds(2.5);
    ASSERT_TRUE(session.Tap("Canvas/Skip"));
    session.runner().RunSeconds(4.0);
    ASSERT_TRUE(session.Tap("Canvas/StoryPopup/Next"));
    session.runner().RunSeconds(3.5);
    ASSERT_TRUE(session.Tap("Canvas/StoryPopup/Next"));
    session.runner().RunSeconds(3.0);
    ASSERT_TRUE(session.Shown("Canvas/TutorialArrowHome")) << "the arrow's home";
}

TEST_F(OnboardingScreenshot, TheTutorialPointsAtTheManager) {
    ToTheManagerStep(session);
    if (engine::GameObject* dev = session.Find("Canvas/BottomBar/Buttons/DeveloperButton")) dev->SetActive(false);
    EXPECT_TRUE(Matches("onboarding_tutorial_manager"));
}

TEST_F(OnboardingScreenshot, TheTutorialPointsAtTheCatRowsBuyCounts) {
    ToTheManagerStep(session);
    for (const char* unlock : {"Offices/Manager/Locked/ManagerUnlockBtn", "Machines/FoodMachine/Locked/FoodMachineUnlockBtn",
                               "Machines/Truck/Locked/TruckUnlockBtn", "Fields/Field1/Locked/UnlockBtn"}) {
        ASSERT_TRUE(session.Tap(std::string("Canvas/RoomView/RoomContainer/TutorialRoom/") + unlock)) << unlock;
        session.runner().RunSeconds(0.5);
    }
    session.runner().RunSeconds(4.5);
    ASSERT_TRUE(session.Tap("Canvas/StoryPopup/Next"));
    session.runner().RunSeconds(2.5);
    if (engine::GameObject* dev = session.Find("Canvas/BottomBar/Buttons/DeveloperButton")) dev->SetActive(false);
    EXPECT_TRUE(Matches("onboarding_tutorial_stock"));
}

// At each of the room's four steps the arrow is drawn clear of the story card and its tip points
// at what the step opens: the locked look or its unlock button, within a short gap.
TEST_F(OnboardingScreenshot, TheTutorialsArrowIsInSightAtEveryRoomStep) {
    ToTheManagerStep(session);
    const std::string room = "Canvas/RoomView/RoomContainer/TutorialRoom/";
    const auto gap = [](engine::Vector2 p, const ClipRect& b) {
        return std::hypot(std::max({b.left - p.x, p.x - b.right, 0.0F}), std::max({b.bottom - p.y, p.y - b.top, 0.0F}));
    };
    const struct {
        const char* locked;  // the unit's locked look
        const char* unlock;  // its unlock button, inside it
    } steps[] = {
        {"Offices/Manager/Locked", "ManagerUnlockBtn"},
        {"Machines/FoodMachine/Locked", "FoodMachineUnlockBtn"},
        {"Machines/Truck/Locked", "TruckUnlockBtn"},
        {"Fields/Field1/Locked", "UnlockBtn"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.locked);
        const std::string locked = room + step.locked;
        const std::string unlock = locked + "/" + step.unlock;
        session.runner().RunSeconds(0.5);
        const auto layout = LayOut(session.world());
        const LaidOut* arrow = FindLaidOut(layout, brindlewick::MainTutorialManager::Instance->arrow.get());
        const LaidOut* card = FindLaidOut(layout, session.Find("Canvas/StoryPopup"));
        const LaidOut* look = FindLaidOut(layout, session.Find(locked));
        const LaidOut* button = FindLaidOut(layout, session.Find(unlock));
        ASSERT_TRUE(arrow && card && look && button) << "the arrow, the card and the locked unit are drawn";
        EXPECT_TRUE(arrow->CanvasBounds().Intersect(card->CanvasBounds()).Empty()) << "the card hides the arrow";
        // The tip: the middle of the edge the picture points to (down when unturned).
        const float turn = arrow->CanvasDegrees() * 3.14159265F / 180.0F;
        const engine::Vector2 c = arrow->CanvasCentre();
        const float half = arrow->CanvasSize().y / 2.0F;
        const engine::Vector2 tip{c.x + half * std::sin(turn), c.y - half * std::cos(turn)};
        EXPECT_LT(std::min(gap(tip, look->CanvasBounds()), gap(tip, button->CanvasBounds())), 40.0F)
            << "the tip at " << tip.x << "," << tip.y;
        ASSERT_TRUE(session.Tap(unlock));
    }
}

TEST_F(OnboardingScreenshot, TheTutorialKeepsTheBarsOutOfReach) {
    ToTheManagerStep(session);
    const auto layout = LayOut(session.world());
    const Letterbox box = FitCanvas(360, 640);
    for (const char* path : {"Canvas/BottomBar/Buttons/MapButton", "Canvas/TopBar/SettingsButton"}) {
        SCOPED_TRACE(path);
        const LaidOut* shown = FindLaidOut(layout, session.Find(path));
        ASSERT_NE(shown, nullptr);
        const engine::Vector2 p = CanvasToWindow(box, shown->CanvasCentre());
        TouchInput touch;
        touch.Press(session.world(), box, p.x, p.y);
        touch.Release(session.world(), box, p.x, p.y);
    }
    session.runner().RunFrames(2);
    EXPECT_FALSE(session.Shown("Canvas/MapScreen"));
    EXPECT_FALSE(session.Shown("Canvas/SettingsPanel"));
    EXPECT_TRUE(session.Shown("Canvas/StoryPopup"));
}

}  // namespace
}  // namespace sdl::testing
