// The settings panel's shell actions on a small rig: rate-us counting and its address check,
// quit, the reset toggle, the developer override and the screenshot key.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/game_object.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/ui.hpp"
#include "game/shell/ui_handler.hpp"
#include "tests/support/stand_ins.hpp"
#include "tests/support/test_services.hpp"

namespace brindlewick {
namespace {

// Keeps the requested paths and the last scale instead of taking a picture. It writes nothing to
// disk.
struct RecordingCapture final : engine::ScreenCapture {
    std::vector<std::filesystem::path> files;
    int scale = 0;
    engine::Status Capture(const std::filesystem::path& file, int s) override {
        files.push_back(file);
        scale = s;
        return {};
    }
};

// The preferences, log, application and capture recorders belong to this struct and not to the
// frame loop. They keep their contents when Launch is called again, which is how the tests play a
// second run of the game.
struct Shell {
    bwtest::TestServices t;
    engine::RecordingApp app;
    RecordingCapture capture;
    std::optional<engine::FrameLoop> runner;
    stand_in::RecordingAds* ads = nullptr;
    UIHandler* shell = nullptr;
    engine::GameObject* dialog = nullptr;
    engine::GameObject* rateBtn = nullptr;
    engine::GameObject* quitBtn = nullptr;
    engine::Button* yes = nullptr;
    engine::Toggle* toggle = nullptr;

    // Builds the scene from nothing and runs its first frame. A second call acts as a restart: the
    // component is new, and the pointers below are set again because the old ones pointed into the
    // world that emplace has just destroyed.
    void Launch(const std::string& url) {
        engine::Services s = t.Services();
        s.app = &app;
        s.capture = &capture;
        runner.emplace(s, &t.clock);
        engine::World& w = runner->world();
        ads = &w.CreateObject("Ads").AddComponent<stand_in::RecordingAds>();
        engine::GameObject& o = w.CreateObject("Shell");
        dialog = &o.AddChild("RateusDialog");
        dialog->SetActive(false);
        rateBtn = &o.AddChild("RateUs");
        // The two buttons get different heights, 170 and 40, so a test can tell when the quit
        // button has moved up into this place.
        rateBtn->SetLocalPosition({0.0F, 170.0F, 0.0F});
        quitBtn = &o.AddChild("Quit");
        quitBtn->SetLocalPosition({0.0F, 40.0F, 0.0F});
        yes = &o.AddChild("Yes").AddComponent<engine::Button>();
        yes->interactable = false;
        toggle = &o.AddChild("Toggle").AddComponent<engine::Toggle>();
        shell = &o.AddComponent<UIHandler>();
        shell->RateusDialog = dialog;
        shell->rateusBtn = rateBtn;
        shell->quitBtn = quitBtn;
        shell->yesBtn = yes;
        shell->resetToggle = toggle;
        // The fields are filled in before the first frame runs, so the component finds its
        // references and the address when it starts.
        shell->RateUsURL = url;
        runner->RunFrames(1);
    }

    // Calls CallRateUs n times and says at which calls (1-based) the prompt opened.
    std::vector<int> Offer(int n) {
        std::vector<int> shown;
        for (int i = 1; i <= n; ++i) {
            shell->CallRateUs();
            if (dialog->activeSelf()) shown.push_back(i);
            // Closed after each call, otherwise a prompt opened at call 5 would also be counted at
            // calls 6, 7 and so on.
            dialog->SetActive(false);
        }
        return shown;
    }
    int Events(AnalyticsEvents e) const {
        return static_cast<int>(std::count(ads->events.begin(), ads->events.end(), e));
    }
};

constexpr const char* kStore = "https://store.example/brindlewick";

TEST(RateUs, EveryFifthOpportunityUntilThePlayerRates) {
    Shell s;
    s.Launch(kStore);
    // Twelve calls open the prompt at 5 and 10 and leave two calls counted towards the next one.
    EXPECT_EQ(s.Offer(12), (std::vector<int>{5, 10}));
    s.shell->RateUs();
    EXPECT_EQ(s.app.Opened(), (std::vector<std::string>{kStore}));
    EXPECT_EQ(s.t.prefs.GetInt("rateus", -1), 1);
    EXPECT_EQ(s.Events(AnalyticsEvents::RateUs), 1);
    // Ten further calls would have crossed a multiple of five twice, so the empty result comes
    // from having rated and not from too few calls.
    EXPECT_EQ(s.Offer(10), std::vector<int>{});

    // The count belongs to the run; having rated does not.
    s.Launch(kStore);
    EXPECT_EQ(s.Offer(10), std::vector<int>{});
    // A stored 0 counts as not rated, so the next launch offers the prompt again at its fifth
    // call.
    s.t.prefs.SetInt("rateus", 0);
    s.Launch(kStore);
    EXPECT_EQ(s.Offer(5), (std::vector<int>{5}));
}

// The last two addresses do begin with https but hold a space or a line break, so the scheme alone
// does not make an address usable. An unusable one hides the button, keeps the prompt closed and
// is not opened.
TEST(RateUs, OnlyAnHttpsAddressShowsTheButtonAndIsEverOpened) {
    struct Case {
        const char* url;
        bool usable;
    } cases[] = {
        {kStore, true},
        {"", false},
        {"http://store.example/brindlewick", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://store.example/a b", false},
        {"https://store.example/x\n--new-window", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Shell s;
        s.Launch(c.url);
        EXPECT_EQ(s.rateBtn->activeSelf(), c.usable);
        // Without the rate-us button the quit button takes its place.
        EXPECT_EQ(s.quitBtn->localPosition().y, c.usable ? 40.0F : 170.0F);
        EXPECT_EQ(s.Offer(5).size(), c.usable ? 1u : 0u);
        s.shell->RateUs();
        EXPECT_EQ(s.app.Opened().size(), c.usable ? 1u : 0u);
        // RateUs hands the address to the application in every row, usable or not. The difference
        // shows in Opened, so the refusal takes place behind the request and does not depend on
        // the button being hidden.
        EXPECT_EQ(s.app.Requested(), (std::vector<std::string>{c.url}));
    }
}

TEST(ShellQuit, LogsTheEventAndAsksTheBackEndToStop) {
    Shell s;
    s.Launch(kStore);
    EXPECT_FALSE(s.runner->QuitRequested());
    s.shell->ExitGame();
    EXPECT_EQ(s.app.QuitCalls(), 1);
    // The same call is seen in two places: the application recorder counts it, and the frame loop
    // reports that a quit was asked for.
    EXPECT_TRUE(s.runner->QuitRequested());
    EXPECT_EQ(s.Events(AnalyticsEvents::QuitGame), 1);
}

TEST(ShellReset, TheYesButtonWorksOnlyWhileTheToggleIsOn) {
    Shell s;
    s.Launch(kStore);
    int resets = 0;
    // Counts the clicks that get through. Click on a button that is not interactable must leave
    // this number as it is.
    s.yes->onClick.AddListener([&resets] { ++resets; });
    struct Step {
        const char* what;
        void (*act)(Shell&);
        bool usable;
    } steps[] = {
        {"at the start", [](Shell&) {}, false},
        {"toggle on", [](Shell& x) { x.toggle->SetIsOn(true); }, true},
        {"toggle off", [](Shell& x) { x.toggle->SetIsOn(false); }, false},
        {"on again", [](Shell& x) { x.toggle->SetIsOn(true); }, true},
        {"panel opened or closed", [](Shell& x) { x.shell->ResetToggle(); }, false},
    };
    // The steps share one shell and build on each other, so their order matters. Clicks get
    // through after "toggle on" and "on again", which brings the count to 2 at the end.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(s);
        EXPECT_EQ(s.yes->interactable, step.usable);
        const int before = resets;
        s.yes->Click();
        EXPECT_EQ(resets, before + (step.usable ? 1 : 0));
    }
    // ResetToggle switched the toggle itself off, not just the button that depends on it.
    EXPECT_FALSE(s.toggle->isOn());

    // Called with the toggle off, the reset does nothing at all.
    s.t.prefs.SetInt("rateus", 1);
    s.shell->ResetGameData();
    EXPECT_EQ(s.t.prefs.GetInt("rateus", 0), 1);
    EXPECT_EQ(s.Events(AnalyticsEvents::ResetGame), 0);
    EXPECT_FALSE(SaveData::isReseting);
}

TEST(ShellReset, ASceneThatCannotLoadLeavesSavingOn) {
    Shell s;
    s.Launch(kStore);
    s.t.prefs.SetInt("rateus", 1);
    // ResetGameData acts only while the toggle is on; without this line the preference would stay
    // and no event would be logged.
    s.toggle->SetIsOn(true);
    // No scene of this name is registered, so the load fails after the preferences have been
    // cleared and the event logged. The flag isReseting is static and would outlive this shell, so
    // it has to be false again afterwards.
    s.shell->sceneAfterReset = "NoSuchScene";
    s.shell->ResetGameData();
    EXPECT_FALSE(s.t.prefs.HasKey("rateus"));
    EXPECT_FALSE(SaveData::isReseting);
    EXPECT_EQ(s.Events(AnalyticsEvents::ResetGame), 1);
}

#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
TEST(ShellDeveloper, TheOverrideFlipsIsStoredAndShown) {
    Shell s;
    s.Launch(kStore);
    engine::GameObject& label = s.runner->world().CreateObject("ResetTest");
    s.shell->ResetTest = &label.AddComponent<engine::Text>();
    // The sequence begins with true because a new shell has no stored override and so starts with
    // it off.
    for (bool expected : {true, false, true}) {
        s.shell->overRideTest();
        EXPECT_EQ(UIHandler::DeveloperOverride, expected);
        EXPECT_EQ(s.shell->ResetTest->text, std::string("Overide : ") + (expected ? "True" : "False"));
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(s.t.prefs.GetInt("Override", -1), expected ? 1 : 0);
    }
    // The override was set to true on the first and third calls, hence two lines.
    EXPECT_EQ(s.t.LogLines("DeveloperOverride Set To : True"), 2u);
    s.Launch(kStore);
    EXPECT_TRUE(UIHandler::DeveloperOverride);
}

TEST(ShellDeveloper, TheCKeyNumbersScreenshotsInTheDataFoldersScreenshots) {
    Shell s;
    s.Launch(kStore);
    for (int i = 0; i < 2; ++i) {
        s.runner->PressKey(engine::Key::C);
        s.runner->RunFrames(1);
    }
    s.runner->RunFrames(3);  // no key, no picture
    const std::filesystem::path folder = s.t.data.Root() / "screenshots";
    // Two presses in two frames give numbers 0 and 1. The three frames without a key added nothing
    // to the list.
    EXPECT_EQ(s.capture.files, (std::vector<std::filesystem::path>{folder / "screenshot0.png", folder / "screenshot1.png"}));
    EXPECT_EQ(s.capture.scale, 2);
    // The recorder only notes paths, so this folder was not made by taking a picture.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // A new run numbers from 0 again.
    s.Launch(kStore);
    s.runner->PressKey(engine::Key::C);
    s.runner->RunFrames(1);
    // The recorder outlives the launch and still holds the two earlier paths, so only the last
    // entry belongs to the new run.
    EXPECT_EQ(s.capture.files.back(), folder / "screenshot0.png");
}
#endif

}  // namespace
}  // namespace brindlewick
