// The picture sheet: every picture and animal at a large and a small size on one PNG, for a
// person to judge the look (written to the build folder as art_preview.png; see the README).
// As a test it checks that each cell of the sheet shows its picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/art_pictures.hpp"
#include "tests/backends/sdl/art_fixture.hpp"

namespace sdl {
namespace {

// Lays out all the pictures and animals in a grid of square cells, draws each one large and small,
// and saves the surface as a PNG. Sheet() decides the names and large sizes, and the test derives
// the grid, the small sizes and the pass threshold from them. The pixel check runs cell by cell
// while drawing, and the image is saved only after the last cell.
struct Cell {
    std::string name;
    float w, h;  // the large size; the small one is 40 % of it
};

std::vector<Cell> Sheet() {
    std::vector<Cell> cells;
    for (const art::PictureInfo& p : art::Pictures()) {
        const std::string_view n = p.name;
        // The first matching branch wins, so a picture's own aspect counts only when no name above
        // it matched: an aspect of 1.2 gives 150 by 125. Sizes must stay within the 240-pixel cell
        // less its margin.
        float w = 150, h = 150;
        if (n == "panel") h = 110;
        else if (n == "panel_header") h = 48;
        else if (n == "button") h = 60;
        else if (n.starts_with("bar_")) h = 30;
        else if (n.starts_with("loading_")) { w = 120; h = 213; }
        else if (n.starts_with("map_area_")) h = 120;
        else if (n == "field_plot" || n == "field_locked") h = 110;
        else if (n == "map_room") { w = 120; h = 120; }
        else if (n == "plate") { w = 220; h = 50; }
        else if (n == "tab" || n == "tab_selected") h = 56;
        else if (n == "stock_row") { w = 220; h = 70; }
        else if (n == "upgrading") h = 110;
        else if (p.fit == art::Fit::Contain) h = 150 / p.aspect;
        cells.push_back({std::string(n), w, h});
    }
    for (std::string_view kind : art::AnimalKinds()) cells.push_back({"animal:" + std::string(kind), 96, 96});
    return cells;
}

TEST(ArtPreview, SheetShowsEveryPictureAtTwoSizes) {
    constexpr int kWidth = 1400, kCell = 240;
    const std::vector<Cell> cells = Sheet();
    const int perRow = kWidth / kCell;
    // Rounds up so a part-filled last row still gets its space: at five a row, 11 cells need 3
    // rows.
    const int rows = static_cast<int>((cells.size() + perRow - 1) / perRow);
    testing::ArtSurface s(kWidth, rows * kCell);
    ASSERT_TRUE(s.ok());
    s.Clear({0xEE, 0xE4, 0xD2, 255});
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        // Whole-number division picks the row and the remainder the column: cell 7 starts at x
        // 480, y 240.
        const float x = static_cast<float>(static_cast<int>(i) % perRow * kCell), y = static_cast<float>(static_cast<int>(i) / perRow * kCell);
        const PixelRect big{x + 8, y + 8, c.w, c.h};
        // Anchored to the cell's bottom right corner. A 150-pixel square ends at 158, and its
        // 60-pixel copy runs from 172 to 232.
        const PixelRect small{x + kCell - 8 - c.w * 0.4f, y + kCell - 8 - c.h * 0.4f, c.w * 0.4f, c.h * 0.4f};
        const Rgba tint = c.name == "dim" ? Rgba{255, 255, 255, 120} : Rgba{255, 255, 255, 255};
        ASSERT_TRUE(s.art().Draw(c.name, big, tint)) << c.name;
        ASSERT_TRUE(s.art().Draw(c.name, small, tint)) << c.name;
        // A tenth of the rectangle is enough, since pictures that keep their proportions leave
        // part of it bare: 2,250 pixels for a 150 by 150 one.
        EXPECT_GT(s.CountChanged(static_cast<int>(big.x), static_cast<int>(big.y), static_cast<int>(big.x + big.w),
                                 static_cast<int>(big.y + big.h)),
                  static_cast<int>(c.w * c.h / 10))
            << c.name;
    }
    const std::string path = std::string(BW_BINARY_DIR) + "/art_preview.png";
    EXPECT_EQ(IMG_SavePNG(s.surface(), path.c_str()), 0) << SDL_GetError();
    std::printf("picture sheet: %s\n", path.c_str());
    if (std::getenv("BW_ART_PREVIEW_TILES")) {
        // Also in tiles small enough to look at without scaling.
        constexpr int kTile = 700;
        for (int ty = 0; ty * kTile < s.height(); ++ty)
            for (int tx = 0; tx * kTile < s.width(); ++tx) {
                SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, kTile, kTile, 32, SDL_PIXELFORMAT_RGBA32);
                SDL_Rect from{tx * kTile, ty * kTile, kTile, kTile};
                // Copies pixels as they are, alpha included, instead of blending them into the
                // empty tile.
                SDL_SetSurfaceBlendMode(s.surface(), SDL_BLENDMODE_NONE);
                // The blit clips at the sheet's edge, so the rest of a bottom tile stays
                // transparent.
                SDL_BlitSurface(s.surface(), &from, tile, nullptr);
                const std::string tilePath = std::string(BW_BINARY_DIR) + "/art_preview_" + std::to_string(ty) + "_" +
                                             std::to_string(tx) + ".png";
                IMG_SavePNG(tile, tilePath.c_str());
                SDL_FreeSurface(tile);
            }
    }
}

}  // namespace
}  // namespace sdl
