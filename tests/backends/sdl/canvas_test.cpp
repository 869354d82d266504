// Window pixels to canvas points and back, with the canvas letterboxed in windows of any shape.
#include <gtest/gtest.h>

#include <ostream>

#include "backends/sdl/canvas.hpp"
#include "backends/sdl/window.hpp"

namespace sdl {
namespace {

// Checks the letterbox mapping from both ends: FitCanvas turns a window size into a scale and two
// bar offsets, and the conversion functions are then run on that box. A table of window sizes
// drives the parameterised test, which compares the box with hand-worked numbers and then maps
// corners and centre. The remaining tests cover the round trip, points in the bars, a window of no
// size and whole rectangles. Canvas coordinates have their origin in the middle with y up, while
// window pixels start at the top left with y down.
struct FitCase {
    const char* label;
    int w, h;
    float scale, offsetX, offsetY;
};
// GoogleTest finds this by argument type and prints the label in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.label; }

class CanvasFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFit, ScalesUniformlyAndCentresWithBars) {
    const FitCase& c = GetParam();
    const Letterbox box = FitCanvas(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
    // The canvas corners land on the inner edges of the bars.
    const engine::Vector2 topLeft = WindowToCanvas(box, c.offsetX, c.offsetY);
    // The top left is (-540, 960) in canvas points for each window, because y changes sign between
    // the two systems.
    EXPECT_NEAR(topLeft.x, -kCanvasWidth / 2, 1e-3);
    EXPECT_NEAR(topLeft.y, kCanvasHeight / 2, 1e-3);
    const engine::Vector2 bottomRight =
        WindowToCanvas(box, static_cast<float>(c.w) - c.offsetX, static_cast<float>(c.h) - c.offsetY);
    EXPECT_NEAR(bottomRight.x, kCanvasWidth / 2, 1e-3);
    EXPECT_NEAR(bottomRight.y, -kCanvasHeight / 2, 1e-3);
    const engine::Vector2 centre = WindowToCanvas(box, static_cast<float>(c.w) / 2, static_cast<float>(c.h) / 2);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3);
}

// The smaller of w/1080 and h/1920 is the scale, and the space left over is split in two. For
// 1280x960 that is min(1.185, 0.5) = 0.5, so the canvas is 540 px wide and each bar is (1280 -
// 540) / 2 = 370. For 333x777 the canvas is 592 px high, leaving bars of 92.5. The labels become
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasFit,
    ::testing::Values(FitCase{"default_portrait", 540, 960, 0.5f, 0, 0},
                      FitCase{"design_size", 1080, 1920, 1.0f, 0, 0},
                      FitCase{"wide_bars_left_right", 1280, 960, 0.5f, 370, 0},
                      FitCase{"tall_bars_top_bottom", 540, 1200, 0.5f, 0, 120},
                      FitCase{"odd_size", 333, 777, 333.0f / 1080.0f, 0, (777.0f - 1920.0f * 333.0f / 1080.0f) / 2}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.label); });

TEST(CanvasMapping, WindowAndCanvasRoundTripAndYPointsUp) {
    const Letterbox box = FitCanvas(800, 900);
    // At 800x900 the side bars are about 147 px wide, so columns such as 0 and 97 lie in a bar:
    // the mapping must stay invertible there and not clamp to the canvas.
    for (float px = 0; px <= 800; px += 97) {
        for (float py = 0; py <= 900; py += 89) {
            const engine::Vector2 back = CanvasToWindow(box, WindowToCanvas(box, px, py));
            EXPECT_NEAR(back.x, px, 1e-3);
            EXPECT_NEAR(back.y, py, 1e-3);
        }
    }
    // Lower on the screen is lower on the canvas.
    EXPECT_GT(WindowToCanvas(box, 400, 100).y, WindowToCanvas(box, 400, 800).y);
}

TEST(CanvasMapping, BarsAreOutsideTheCanvasAndAMinimisedWindowMapsNowhere) {
    const Letterbox wide = FitCanvas(1280, 960);
    // Pixel 100 maps to (100 - 640) / 0.5 = -1080, well past the canvas edge at -540.
    EXPECT_FALSE(InsideCanvas(WindowToCanvas(wide, 100, 480)));   // left bar
    EXPECT_FALSE(InsideCanvas(WindowToCanvas(wide, 1200, 480)));  // right bar
    EXPECT_TRUE(InsideCanvas(WindowToCanvas(wide, 640, 480)));

    // A scale of 0 has no inverse, so WindowToCanvas must still give a point that InsideCanvas
    // rejects, not one that lands on the canvas centre.
    const Letterbox none = FitCanvas(0, 0);
    EXPECT_EQ(none.scale, 0.0f);
    EXPECT_FALSE(InsideCanvas(WindowToCanvas(none, 0, 0)));
}

TEST(CanvasMapping, CanvasRectanglesBecomeWindowRectangles) {
    const Letterbox box = FitCanvas(1280, 960);  // scale 0.5, 370 px bars on the sides
    // The canvas rectangle is given by its centre and size, the window one by its top left corner.
    // The centre (-440, 910) maps to pixel (420, 25), and taking off half of 100x50 gives (370,
    // 0).
    const PixelRect r = CanvasRectToWindow(box, {-540 + 100, 960 - 50}, {200, 100});
    EXPECT_FLOAT_EQ(r.x, 370.0f);
    EXPECT_FLOAT_EQ(r.y, 0.0f);
    EXPECT_FLOAT_EQ(r.w, 100.0f);
    EXPECT_FLOAT_EQ(r.h, 50.0f);
}

}  // namespace
}  // namespace sdl
