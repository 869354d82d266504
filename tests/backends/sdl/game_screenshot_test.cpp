// The real game scene in the window, set up as the game sets itself up (the data/ content, the
// registered scenes, a fresh data folder, a fixed clock and seed), driven by taps through the
// window's own input mapping and compared with reference pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "backends/headless/runner.hpp"
#include "backends/sdl/layout.hpp"
#include "backends/sdl/touch.hpp"
#include "backends/sdl/window.hpp"
#include "content/game_data.hpp"
#include "content/scenes.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/preferences.hpp"
#include "screenshot_support.hpp"

namespace sdl::testing {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

const content::GameContent& RealContent() {
    static const content::LoadResult loaded = content::LoadGameContent(BW_SOURCE_DIR "/data");
    if (!loaded) throw std::runtime_error(loaded.error);
    return *loaded.content;
}

class GameScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    GameScreenshot() {
        std::string tmpl = (std::filesystem::path(::testing::TempDir()) / "bw-shot-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        root_ = tmpl;
        data_.emplace(root_);
        (void)data_->EnsureExists();
        engine::Services s;
        s.log = &log_;
        s.clock = &clock_;
        s.random = &random_;
        s.data = &*data_;
        s.prefs = &prefs_;
        runner_ = std::make_unique<engine::headless::Runner>(s, &clock_);
        content::RegisterScenes(runner_->world(), RealContent());
        EXPECT_TRUE(runner_->LoadScene(content::kGameSceneName));
        runner_->RunSeconds(1.5);  // past the room's loading screen
    }
    ~GameScreenshot() override {
        runner_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    engine::World& world() { return runner_->world(); }

    // Taps the centre of the object at `path` as the player would, through the letterbox.
    TouchInput::Outcome TapOn(const std::string& path) {
        const engine::GameObject* o = world().Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return TouchInput::Outcome::None;
        const auto layout = LayOut(world());
        const LaidOut* n = FindLaidOut(layout, o);
        EXPECT_NE(n, nullptr) << path << " is not shown";
        if (!n) return TouchInput::Outcome::None;
        const Letterbox box = FitCanvas(kWidth, kHeight);
        const engine::Vector2 p = CanvasToWindow(box, n->CanvasCentre());
        TouchInput touch;
        touch.Press(world(), box, p.x, p.y);
        return touch.Release(world(), box, p.x, p.y);
    }

    ::testing::AssertionResult Matches(const std::string& name) {
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.screenshotPath = OutputPath(name + ".png");
        o.frames = 2;
        o.clock = &clock_;
        o.sound = false;
        if (RunWindow(world(), o) != 0) return ::testing::AssertionFailure() << "the window run failed";
        return MatchesReference(*o.screenshotPath, name);
    }

    std::filesystem::path root_;
    std::optional<engine::DataFolder> data_;
    engine::MemoryLog log_;
    engine::FakeClock clock_{engine::DateTime::FromTicks(638'400'000'000'000'000, engine::DateTimeKind::Utc)};
    engine::SeededRandom random_{7};
    engine::MemoryPreferences prefs_;
    std::unique_ptr<engine::headless::Runner> runner_;
};

constexpr const char* kMapButton = "Canvas/BottomBar/Buttons/MapButton";
constexpr const char* kMapView = "Canvas/MapScreen/Panel/View";

TEST_F(GameScreenshot, NewGame) { EXPECT_TRUE(Matches("game_new")); }

TEST_F(GameScreenshot, TheMapOpensFromTheBottomBar) {
    EXPECT_EQ(TapOn(kMapButton), TouchInput::Outcome::Clicked);
    ASSERT_TRUE(world().Find("Canvas/MapScreen")->activeSelf());
    EXPECT_TRUE(Matches("game_map"));
}

TEST_F(GameScreenshot, TheNextRoomOnTheMapAsksToUnlock) {
    TapOn(kMapButton);
    EXPECT_EQ(TapOn(std::string(kMapView) + "/Map/Area_Pet Corner/Room_Dog"), TouchInput::Outcome::Clicked);
    ASSERT_TRUE(world().Find("Canvas/UnlockAnimalDialog")->activeSelf());
    EXPECT_TRUE(Matches("game_unlock_dialog"));
}

TEST_F(GameScreenshot, TheCoinLegendOpensFromTheTopBar) {
    EXPECT_EQ(TapOn("Canvas/TopBar/LegendButton"), TouchInput::Outcome::Clicked);
    ASSERT_TRUE(world().Find("Canvas/CurrencyLegend")->activeSelf());
    runner_->RunFrames(1);  // the rows take their places in the next frame
    EXPECT_TRUE(Matches("game_legend"));
}

TEST_F(GameScreenshot, LockedRoomsFurtherDownTheMapCannotBeOpened) {
    TapOn(kMapButton);
    // A room two ahead is shown greyed: it takes the tap and opens nothing.
    EXPECT_EQ(TapOn(std::string(kMapView) + "/Map/Area_Pet Corner/Room_Rabbit"), TouchInput::Outcome::None);
    EXPECT_FALSE(world().Find("Canvas/UnlockAnimalDialog")->activeSelf());
    auto* view = world().Find(kMapView)->GetComponent<engine::ScrollRect>();
    ASSERT_NE(view, nullptr);
    view->SetVerticalNormalizedPosition(0.0f);  // the last area, all locked
    EXPECT_TRUE(Matches("game_locked_rooms"));
}

}  // namespace
}  // namespace sdl::testing
