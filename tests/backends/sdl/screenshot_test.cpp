// What the window draws, photographed with the dummy video driver and the software renderer:
// pixel checks of placement, letterbox and clipping, and known states of a small scene
// compared with reference pictures.
#include <gtest/gtest.h>

#include <ostream>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/frame_loop.hpp"
#include "backends/sdl/screen.hpp"
#include "backends/sdl/window.hpp"
#include "chain_scene.hpp"
#include "screenshot_support.hpp"
#include "showcase.hpp"

namespace sdl::testing {
namespace {

using engine::GameObject;

void UseDummyDrivers() {
    // A display server must never be needed, nor a sound device.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Draws the loop's world once in a window of the given size and returns the picture.
Picture Photograph(engine::FrameLoop& loop, const std::string& file, int w, int h, int frames = 0) {
    WindowOptions o;
    o.width = w;
    o.height = h;
    o.screenshotPath = OutputPath(file);
    o.frames = frames;
    o.sound = false;
    EXPECT_EQ(RunWindow(loop, o), 0);
    return LoadPng(*o.screenshotPath);
}

bool Near(const std::uint8_t* px, int r, int g, int b, int tolerance = 3) {
    return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
}

class ScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseDummyDrivers(); }
    engine::FrameLoop runner;
    engine::World& world = runner.world();
};

TEST_F(ScreenshotTest, APlainPanelCoversExactlyItsCanvasRectangleInsideTheLetterbox) {
    // 1080 x 1920 canvas in a 720 x 640 window: scale 1/3, 180-pixel bars left and right.
    GameObject& panel = RootRect(world, "panel", {-270, 480}, {540, 960});  // the canvas's upper-left quarter
    Paint(panel, {1, 0, 0, 1});
    const Picture p = Photograph(runner, "placement.png", 720, 640);
    ASSERT_EQ(p.width, 720);
    ASSERT_EQ(p.height, 640);
    EXPECT_TRUE(Near(p.At(10, 320), 24, 26, 32)) << "left bar";
    EXPECT_TRUE(Near(p.At(710, 320), 24, 26, 32)) << "right bar";
    EXPECT_TRUE(Near(p.At(182, 2), 255, 0, 0)) << "panel's top-left corner";
    EXPECT_TRUE(Near(p.At(358, 318), 255, 0, 0)) << "panel's bottom-right corner";
    EXPECT_FALSE(Near(p.At(362, 318), 255, 0, 0)) << "right of the panel";
    EXPECT_FALSE(Near(p.At(182, 322), 255, 0, 0)) << "below the panel";
    EXPECT_FALSE(Near(p.At(540, 480), 255, 0, 0)) << "the rest of the canvas";
}

TEST_F(ScreenshotTest, ScrolledContentIsCutAtTheViewportAndFillsShowTheirFraction) {
    GameObject& root = RootRect(world, "root", {0, 0}, {1080, 1920});
    // Viewport: canvas y -300..300 (window rows 330..630 at half scale in 540 x 960).
    ScrollList list = MakeScrollList(root, {0, 0}, {600, 600}, 1, 1500);
    Paint(*list.content->GetChild(0), {0, 0, 1, 1});
    GameObject& bar = RootRect(world, "bar", {0, 700}, {800, 100});  // window x 70..470, y 105..155
    Paint(bar, {0, 1, 0, 1}).SetFillAmount(0.25f);
    const Picture p = Photograph(runner, "clip.png", 540, 960);
    EXPECT_TRUE(Near(p.At(270, 332), 0, 0, 255)) << "content inside the viewport";
    EXPECT_TRUE(Near(p.At(270, 628), 0, 0, 255));
    EXPECT_FALSE(Near(p.At(270, 326), 0, 0, 255)) << "content above the viewport is cut";
    EXPECT_FALSE(Near(p.At(270, 634), 0, 0, 255)) << "content below the viewport is cut";
    EXPECT_TRUE(Near(p.At(72, 130), 0, 255, 0)) << "the filled quarter";
    EXPECT_TRUE(Near(p.At(166, 130), 0, 255, 0));
    EXPECT_FALSE(Near(p.At(174, 130), 0, 255, 0)) << "past the fill";
}

TEST_F(ScreenshotTest, ARunFramesTheLogicBeforeTheShotAndReportsAnUnwritablePath) {
    RootRect(world, "root", {0, 0}, {100, 100});
    Photograph(runner, "frames.png", 90, 160, 30);
    EXPECT_NEAR(world.time().unscaledTime, 0.5, 1e-9);

    WindowOptions o;
    o.width = 90;
    o.height = 160;
    o.screenshotPath = "/nonexistent-folder/shot.png";
    o.sound = false;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunWindow(runner, o), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("/nonexistent-folder/shot.png"), std::string::npos);
}

// The known states of the showcase, each against its reference picture.
struct ShowcaseState {
    const char* name;
    void (*change)(Showcase& s);
};
void PrintTo(const ShowcaseState& c, std::ostream* os) { *os << c.name; }

class ShowcaseScreenshot : public ScreenshotTest, public ::testing::WithParamInterface<ShowcaseState> {};

TEST_P(ShowcaseScreenshot, MatchesItsReference) {
    Showcase s;
    BuildShowcase(world, s);
    GetParam().change(s);
    const std::string name = std::string("showcase_") + GetParam().name;
    Photograph(runner, name + ".png", 360, 640);
    EXPECT_TRUE(MatchesReference(OutputPath(name + ".png"), name));
}

INSTANTIATE_TEST_SUITE_P(
    States, ShowcaseScreenshot,
    ::testing::Values(ShowcaseState{"initial", [](Showcase&) {}},
                      ShowcaseState{"scrolled", [](Showcase& s) {
                                        s.list.scroll->SetVerticalNormalizedPosition(0.35f);
                                        s.progress->SetFillAmount(0.15f);
                                        s.progressText->text = "15%";
                                        s.sound->SetIsOn(true);
                                    }},
                      ShowcaseState{"enabled_upgrade_bottom", [](Showcase& s) {
                                        s.upgrade->interactable = true;
                                        s.buy->interactable = false;
                                        s.list.scroll->SetVerticalNormalizedPosition(0.0f);
                                    }}),
    [](const ::testing::TestParamInfo<ShowcaseState>& p) { return std::string(p.param.name); });

// The production chain's pictures in a mock room, moved by their animators: half a second into
// play the grown animals still sparkle, the dying one is tipping over, the workers are mid-step.
struct ChainState {
    const char* name;
    void (*change)(ChainScene& s);
};
void PrintTo(const ChainState& c, std::ostream* os) { *os << c.name; }

class ChainScreenshot : public ScreenshotTest, public ::testing::WithParamInterface<ChainState> {};

TEST_P(ChainScreenshot, MatchesItsReference) {
    ChainScene s;
    BuildChainScene(world, s);
    GetParam().change(s);
    const std::string name = std::string("chain_") + GetParam().name;
    Photograph(runner, name + ".png", 540, 960, 30);
    EXPECT_TRUE(MatchesReference(OutputPath(name + ".png"), name));
}

TEST_F(ScreenshotTest, ARoomInMotionDrawsEachPictureOnceAndThenOnlyMovesIt) {
    SdlSession session;
    ASSERT_TRUE(session.ok()) << session.error();
    ScreenOptions o;
    o.software = true;
    auto opened = Screen::Open(o);
    ASSERT_TRUE(opened) << opened.error();
    const std::unique_ptr<Screen> screen = *std::move(opened);
    ChainScene s;
    BuildChainScene(world, s);
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            runner.RunFrames(1);
            screen->Draw(world);
            screen->Present();
        }
    };
    play(60);  // the grown animals have popped, the dying one has gone grey
    const std::size_t settled = screen->art().renders();
    EXPECT_GT(settled, 20u);
    // Two more seconds of walking, shaking, nodding, and the truck's trip out and back.
    s.truck->SetTrigger("Move");
    play(100);
    s.truck->SetTrigger("Return");
    play(100);
    EXPECT_EQ(s.truck->CurrentState(), "Idle");
    EXPECT_EQ(screen->art().renders(), settled);
}

INSTANTIATE_TEST_SUITE_P(
    States, ChainScreenshot,
    ::testing::Values(ChainState{"truck_at_the_dock", [](ChainScene&) {}},
                      ChainState{"truck_driving_off", [](ChainScene& s) { s.truck->Play("Move"); }},
                      ChainState{"truck_away", [](ChainScene& s) { s.truck->Play("IdleGone"); }}),
    [](const ::testing::TestParamInfo<ChainState>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sdl::testing
