// The splash, the intro and the generic loader on a bare world with three named scenes: which
// scene follows on a first and a later start, the first start's clean slate, the splash's and
// the loader's timing, the intro read to its end or skipped.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/frame_loop.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/ui.hpp"
#include "game/onboarding/splash.hpp"
#include "game/onboarding/text_animation.hpp"

namespace {

using brindlewick::IntroManager;
using brindlewick::Splash;

class StartScenes : public ::testing::Test {
protected:
    // The builders run when a scene is loaded, not here. They read loadOnStart and introTexts
    // through this at that moment, so a test can change either one before its LoadScene call.
    StartScenes() {
        engine::World& w = loop.world();
        w.AddScene("Splash", [this](engine::World& world) {
            auto& splash = world.CreateObject("splash").AddComponent<Splash>();
            splash.introSceneName = "Intro";
            splash.gameSceneName = "Game";
            splash.loadOnStart = loadOnStart;
            splash.delay = 2.0F;
            for (int i = 0; i < 3; ++i) {
                engine::GameObject& c = world.CreateObject("character" + std::to_string(i));
                // The characters start hidden, so an active one proves that the splash has
                // revealed it.
                c.SetActive(false);
                splash.Characters.emplace_back(&c);
            }
        });
        w.AddScene("Intro", [this](engine::World& world) { BuildIntro(world); });
        w.AddScene("Game", [](engine::World& world) { world.CreateObject("game"); });
        w.AddScene("Loader", [](engine::World& world) {
            auto& loader = world.CreateObject("loader").AddComponent<brindlewick::LoadScene>();
            loader.sceneName = "Game";
            loader.loadOnStart = true;
            loader.delay = 1.5F;
        });
    }
    void BuildIntro(engine::World& world) {
        engine::GameObject& page = world.CreateObject("page");
        auto& text = page.AddComponent<engine::Text>();
        auto& typer = page.AddComponent<brindlewick::TextAnimation>();
        typer.text = &text;
        engine::GameObject& next = world.CreateObject("next", &page);
        engine::GameObject& loading = world.CreateObject("loading");
        loading.SetActive(false);
        auto& intro = world.CreateObject("intro").AddComponent<IntroManager>();
        intro.storyText = &typer;
        intro.nextBtn = &next.AddComponent<engine::Button>();
        intro.loading = &loading;
        intro.introTexts = introTexts;
        intro.gameSceneName = "Game";
        // Together the two delays keep the page empty for the first second.
        intro.startDelay = 0.5F;
        intro.textShowingDelay = 0.5F;
        // The listener keeps a reference to the intro component, so the button must not be clicked
        // once the intro is gone.
        intro.nextBtn->onClick.AddListener([&intro] { intro.NextBtn(); });
    }
    engine::MemoryPreferences& prefs() { return *loop.preferences(); }
    std::string Scene() { return loop.world().activeSceneName(); }
    // Frames until the scene changes (at most `maxFrames`); the frames it took.
    int FramesUntilTheSceneChanges(int maxFrames) {
        const std::string from = Scene();
        for (int i = 1; i <= maxFrames; ++i) {
            loop.RunFrames(1);
            if (Scene() != from) return i;
        }
        return -1;
    }
    // Valid only while the intro exists, so a test that may already have left the scene checks
    // Scene() first.
    IntroManager& Intro() { return *IntroManager::Instance; }
    engine::Text& PageText() { return *loop.world().Find("page")->GetComponent<engine::Text>(); }

    engine::FrameLoop loop;
    bool loadOnStart = true;
    std::vector<std::string> introTexts{"One.", "Two."};
};

TEST_F(StartScenes, TheFirstStartGoesToTheIntroAndALaterOneToTheGame) {
    const struct {
        const char* name;
        std::map<std::string, int> stored;
        const char* next;
    } cases[] = {
        {"first start", {}, "Intro"},
        {"intro not finished last time", {{"INTRO SHOWN", 0}}, "Intro"},
        {"intro seen", {{"INTRO SHOWN", 1}}, "Game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The start itself writes preferences, so each case has to begin from an empty store.
        prefs().DeleteAll();
        for (const auto& [key, value] : c.stored) prefs().SetInt(key, value);
        ASSERT_TRUE(loop.LoadScene("Splash"));
        EXPECT_GT(FramesUntilTheSceneChanges(600), 0);
        EXPECT_EQ(Scene(), c.next);
    }
}

TEST_F(StartScenes, AFirstStartErasesEveryPreferenceAndLeavesTheTwoShownKeysAtZero) {
    prefs().SetInt("SOUND VOLUME", 1);
    prefs().SetInt("MAIN TUTORAIL SHOWN", 1);
    prefs().SetInt("FUNDS ADDED", 1);
    ASSERT_TRUE(loop.LoadScene("Splash"));
    loop.RunFrames(1);
    // MAIN TUTORAIL SHOWN goes from 1 back to 0, while the other two stored keys disappear
    // altogether. The comparator std::less<> is part of the map's type, which has to match for the
    // comparison.
    const std::map<std::string, int, std::less<>> expected{{"INTRO SHOWN", 0}, {"MAIN TUTORAIL SHOWN", 0}};
    EXPECT_EQ(prefs().Values(), expected);
    EXPECT_TRUE(loop.app()->ScreenNeverSleeps());
    EXPECT_EQ(loop.analytics()->Count("GameOpen"), 1);

    // A later start keeps what is stored, and logs the opening again.
    prefs().SetInt("INTRO SHOWN", 1);
    // On a first start this value would be erased; with INTRO SHOWN at 1 it must survive the frame
    // below.
    prefs().SetInt("SOUND VOLUME", 1);
    ASSERT_TRUE(loop.LoadScene("Splash"));
    loop.RunFrames(1);
    EXPECT_EQ(prefs().GetInt("SOUND VOLUME"), 1);
    // The count runs on across both loads, so one opening each gives 2.
    EXPECT_EQ(loop.analytics()->Count("GameOpen"), 2);
}

// Each of the three characters takes 0.1 s and the delay of 2 s follows: 3 * 6 + 120 = 138 frames
// at 60 frames a second.
TEST_F(StartScenes, ThreeCharactersAndTwoSecondsLoadTheNextScene2Point3SecondsAfterTheStart) {
    ASSERT_TRUE(loop.LoadScene("Splash"));
    loop.RunFrames(1);  // the splash starts
    // The first character waits its 0.1 s too and is not shown at the start.
    EXPECT_FALSE(loop.world().Find("character0")->activeSelf());
    loop.RunFrames(6);  // 0.1 s
    EXPECT_TRUE(loop.world().Find("character0")->activeSelf());
    EXPECT_FALSE(loop.world().Find("character1")->activeSelf());
    // Two more steps of six frames bring the third character, which makes 1 + 6 + 12 = 19 frames
    // so far.
    loop.RunFrames(12);
    EXPECT_TRUE(loop.world().Find("character2")->activeSelf());
    // The next scene comes 2.3 s (138 frames) after the splash's first frame; 19 frames have run.
    EXPECT_EQ(FramesUntilTheSceneChanges(600), 1 + 138 - 19);
}

TEST_F(StartScenes, WithoutLoadOnStartTheSplashShowsNothingAndStays) {
    loadOnStart = false;
    ASSERT_TRUE(loop.LoadScene("Splash"));
    // 600 frames are ten seconds, far beyond the 2.3 s after which a running splash would have
    // left.
    loop.RunFrames(600);
    EXPECT_EQ(Scene(), "Splash");
    EXPECT_FALSE(loop.world().Find("character0")->activeSelf());
    EXPECT_EQ(loop.analytics()->Count("GameOpen"), 1) << "the opening is logged all the same";
}

TEST_F(StartScenes, TheLoaderLoadsItsSceneAfterItsDelay) {
    ASSERT_TRUE(loop.LoadScene("Loader"));
    // Started on the first frame, due 1.5 s (90 frames) later.
    EXPECT_EQ(FramesUntilTheSceneChanges(600), 91);
    EXPECT_EQ(Scene(), "Game");
}

TEST_F(StartScenes, TheIntroTypesItsPagesOneByOneThenLoadsTheGame) {
    ASSERT_TRUE(loop.LoadScene("Intro"));
    loop.RunSeconds(1.0);
    EXPECT_EQ(PageText().text, "") << "nothing before its two delays";
    // Twelve frames are enough for the four characters of "One.", typed one a frame.
    loop.RunSeconds(0.2);
    EXPECT_EQ(PageText().text, "One.");
    // The index has already moved on to the next page while the first is being read.
    EXPECT_EQ(Intro().index, 1);
    // The button stays hidden while a page is typed and for half a second after it, so the test
    // runs on before it clicks.
    EXPECT_FALSE(Intro().nextBtn->gameObject().activeSelf());
    loop.RunSeconds(0.5);
    ASSERT_TRUE(Intro().nextBtn->Click());
    loop.RunSeconds(0.8);
    EXPECT_EQ(PageText().text, "Two.");
    EXPECT_EQ(prefs().HasKey("INTRO SHOWN"), false) << "not until the story is over";
    ASSERT_TRUE(Intro().nextBtn->Click());
    EXPECT_TRUE(loop.world().Find("loading")->activeSelf());
    // The click on the last page shows the loading object at once, but the scene changes during
    // the next frame.
    loop.RunFrames(1);
    EXPECT_EQ(Scene(), "Game");
}

TEST_F(StartScenes, SkippingOrReadingTheIntroStoresTheSameKeys) {
    const struct {
        const char* name;
        bool skip;
        std::vector<std::string> texts;
    } cases[] = {
        {"read to the end", false, {"One.", "Two."}},
        {"skipped on the first page", true, {"One.", "Two."}},
        {"no pages at all", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        introTexts = c.texts;
        prefs().DeleteAll();
        ASSERT_TRUE(loop.LoadScene("Intro"));
        loop.RunSeconds(1.2);
        if (c.skip) {
            Intro().SkipBtn();
        } else {
            // The scene is checked before every round because Intro() may not be used once the
            // game has loaded. The limit of 10 ends the loop if the intro never finishes.
            for (int page = 0; page < 10 && Scene() == "Intro"; ++page) {
                loop.RunSeconds(0.8);
                // Calls the handler directly, so these cases do not depend on the button being
                // visible.
                Intro().NextBtn();
                loop.RunFrames(1);
            }
        }
        loop.RunFrames(1);
        EXPECT_EQ(Scene(), "Game");
        // Exactly these two keys are allowed, so a path that stored one more or one fewer would
        // fail.
        const std::map<std::string, int, std::less<>> expected{{"COMING FROM INTRO", 1}, {"INTRO SHOWN", 1}};
        EXPECT_EQ(prefs().Values(), expected);
    }
}

}  // namespace
