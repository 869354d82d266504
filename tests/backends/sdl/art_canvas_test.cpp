// The picture canvas: shape coverage adds up to the shape's area, edges are smooth, exported
// pixels keep colour under transparent edges, and shrinking keeps colour and opacity.
#include "backends/sdl/art_canvas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace sdl::art {
namespace {

double CoveredArea(const Canvas& c) {
    double sum = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) sum += c.At(x, y)[3];
    return sum;
}

struct AreaCase {
    const char* name;
    Shape shape;
    double area;
};

TEST(ArtCanvas, CoverageMatchesTheShapesArea) {
    constexpr double kPi = std::numbers::pi;
    const AreaCase cases[] = {
        {"circle", Circle(32, 32, 20), kPi * 400},
        {"square", RoundRect(10, 12, 30, 20, 0), 600},
        {"rounded", RoundRect(10, 10, 40, 30, 8), 1200 - (4 - kPi) * 64},
        {"ellipse", Ellipse(32, 32, 24, 12), kPi * 24 * 12},
        {"triangle", Polygon({{8, 8}, {56, 8}, {8, 40}}), 48.0 * 32 / 2},
        {"ring", Ring(32, 32, 16, 3), kPi * (19.0 * 19 - 13.0 * 13)},
        {"cut", Subtract(RoundRect(0, 0, 40, 40, 0), RoundRect(0, 0, 20, 40, 0)), 800},
        {"overlap", Intersect(RoundRect(0, 0, 30, 30, 0), RoundRect(10, 10, 30, 30, 0)), 400},
    };
    for (const AreaCase& c : cases) {
        Canvas canvas(64, 64);
        canvas.Fill(c.shape, Hex(0xFF0000));
        EXPECT_NEAR(CoveredArea(canvas), c.area, c.area * 0.015 + 2) << c.name;
    }
}

TEST(ArtCanvas, EdgesArePartlyCoveredAndTheInsideFully) {
    Canvas c(32, 32);
    c.Fill(Circle(16, 16, 10.3f), Hex(0x00FF00));
    EXPECT_FLOAT_EQ(c.At(16, 16)[3], 1.0f);
    EXPECT_FLOAT_EQ(c.At(0, 0)[3], 0.0f);
    // The pixel the edge runs through is neither empty nor full.
    const float edge = c.At(26, 16)[3];
    EXPECT_GT(edge, 0.05f);
    EXPECT_LT(edge, 0.95f);
}

TEST(ArtCanvas, ViewMapsUnitsToPixels) {
    Canvas c(100, 50);
    c.SetSquareView();  // the unit square is the centred 50 × 50 block
    c.Fill(RoundRect(0, 0, 1, 1, 0), Hex(0x0000FF));
    EXPECT_LT(c.At(24, 25)[3], 0.01f);
    EXPECT_GT(c.At(26, 25)[3], 0.99f);
    EXPECT_GT(c.At(73, 25)[3], 0.99f);
    EXPECT_LT(c.At(76, 25)[3], 0.01f);
}

TEST(ArtCanvas, PaintsOverInOrderWithGradients) {
    Canvas c(10, 20);
    c.Fill(RoundRect(0, 0, 10, 20, 0), Paint::Vertical(Hex(0xFF0000), Hex(0x0000FF), 0, 20));
    EXPECT_GT(c.At(5, 1)[0], 0.85f);
    EXPECT_GT(c.At(5, 18)[2], 0.85f);
    c.Fill(RoundRect(0, 0, 10, 20, 0), Hex(0xFFFFFF, 0.5f));
    EXPECT_NEAR(c.At(5, 1)[1], 0.5f, 0.01f);  // half white over red
    EXPECT_FLOAT_EQ(c.At(5, 1)[3], 1.0f);
}

TEST(ArtCanvas, ExportKeepsColourUnderTransparentEdges) {
    Canvas c(16, 16);
    c.Fill(RoundRect(4, 4, 8, 8, 0), Hex(0xFF8000, 0.5f));
    const auto px = c.Export();
    const auto at = [&](int x, int y) { return &px[(static_cast<std::size_t>(y) * 16 + x) * 4]; };
    EXPECT_EQ(at(8, 8)[0], 255);
    EXPECT_NEAR(at(8, 8)[1], 128, 1);
    EXPECT_NEAR(at(8, 8)[3], 128, 1);
    // Just outside: invisible, but the same colour, so a scaled texture shows no dark rim.
    EXPECT_EQ(at(2, 8)[3], 0);
    EXPECT_EQ(at(2, 8)[0], 255);
    EXPECT_NEAR(at(2, 8)[1], 128, 1);
}

// Large pictures are drawn in bands on several threads: a band holds exactly its rows of one
// canvas, and the threaded paint gives exactly that canvas's export, soft shadows and the bleed
// under clear edges included.
TEST(ArtCanvas, BandsGiveThePixelsOfOneCanvas) {
    const auto draw = [](Canvas& c) {
        c.SetSquareView(100.0f);
        c.Fill(RoundRect(0, 0, 100, 100, 0), Paint::Vertical(Hex(0x88CCEE), Hex(0x336699), 0, 100));
        c.Fill(Circle(40, 45, 30), Hex(0x000000, 0.3f), 6.0f);
        c.Fill(Ellipse(55, 50, 35, 20), Hex(0xFFAA00));
        c.Fill(Ring(50, 50, 44, 2), Hex(0xFFFFFF, 0.8f));
    };
    const struct {
        int width, height;
    } sizes[] = {{300, 420}, {37, 53}, {512, 1}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Canvas one(size.width, size.height);
        draw(one);
        const std::vector<std::uint8_t> expected = one.Export();
        for (int band = 0; band < 3; ++band) {
            Canvas part(size.width, size.height, size.height * band / 3, size.height * (band + 1) / 3);
            draw(part);
            int differ = 0;
            for (int y = part.rowBegin(); y < part.rowEnd(); ++y) {
                for (int x = 0; x < size.width; ++x) {
                    if (!std::equal(part.At(x, y), part.At(x, y) + 4, one.At(x, y))) ++differ;
                }
            }
            EXPECT_EQ(differ, 0) << "band " << band;
        }
        EXPECT_EQ(PaintBanded(size.width, size.height, draw), expected);
    }
}

TEST(ArtCanvas, ResampleAveragesWithoutDarkeningFromClearPixels) {
    // One opaque red pixel beside a clear black one: the mix is red at half opacity.
    const std::vector<std::uint8_t> src = {255, 0, 0, 255, 0, 0, 0, 0};
    const auto one = Resample(src, 2, 1, 1, 1);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[0], 255);
    EXPECT_EQ(one[1], 0);
    EXPECT_NEAR(one[3], 128, 1);

    std::vector<std::uint8_t> grid(6 * 6 * 4);
    for (std::size_t i = 0; i < grid.size(); i += 4) grid[i + 1] = grid[i + 3] = 255;
    const auto small = Resample(grid, 6, 6, 4, 4);
    for (std::size_t i = 0; i < small.size(); i += 4) {
        EXPECT_EQ(small[i + 1], 255);
        EXPECT_EQ(small[i + 3], 255);
    }
    EXPECT_TRUE(Resample(grid, 0, 6, 4, 4) == std::vector<std::uint8_t>(4 * 4 * 4, 0));
}

}  // namespace
}  // namespace sdl::art
