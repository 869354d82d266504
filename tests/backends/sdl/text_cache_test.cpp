// Rendered texts are built once and reused while they are drawn, and freed once they are not;
// the font is found where Debian puts it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/sdl/fonts.hpp"
#include "backends/sdl/text_cache.hpp"

namespace sdl {
namespace {

class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto font = FindTextFont();
        ASSERT_TRUE(font.has_value()) << "install " << kFontPackage;
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        cache_ = std::make_unique<TextCache>(renderer_, *font);
    }
    void TearDown() override {
        cache_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        TTF_Quit();
    }
    const TextCache::Entry* Get(const char* text, int size = 20, Rgba colour = {0, 0, 0, 255}, int wrap = 0) {
        return cache_->Get(text, size, colour, wrap, LineAlign::Left);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextCache> cache_;
};

TEST_F(TextCacheTest, ATextIsRenderedOncePerStringSizeAndColour) {
    const TextCache::Entry* a = Get("Coins");
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 0);
    EXPECT_EQ(Get("Coins"), a);
    EXPECT_EQ(cache_->renders(), 1u);
    const TextCache::Entry* bigger = Get("Coins", 40);
    ASSERT_NE(bigger, nullptr);
    EXPECT_GT(bigger->height, a->height);
    Get("Coins", 20, {255, 0, 0, 255});
    Get("Cash");
    EXPECT_EQ(cache_->renders(), 4u);
    EXPECT_EQ(cache_->size(), 4u);
    EXPECT_EQ(Get(""), nullptr);  // nothing to draw
}

TEST_F(TextCacheTest, TextsNotDrawnForAWhileAreFreedAndThoseInUseStay) {
    Get("steady");
    Get("counter 1");
    for (std::uint64_t f = 0; f <= TextCache::kKeepFrames; ++f) {
        Get("steady");
        cache_->EndFrame();
    }
    EXPECT_EQ(cache_->size(), 1u);
    EXPECT_NE(Get("steady"), nullptr);
    EXPECT_EQ(cache_->renders(), 2u);  // "steady" was never rebuilt
    // A label that changes every frame never holds more than the keep window's worth.
    for (int f = 0; f < 500; ++f) {
        Get(("counter " + std::to_string(f)).c_str());
        cache_->EndFrame();
    }
    EXPECT_LE(cache_->size(), TextCache::kKeepFrames + 2);
}

TEST_F(TextCacheTest, WrappingNarrowsAndLengthensALongText) {
    const char* longText = "the feed machine makes feed every second for the feeders";
    const TextCache::Entry* one = Get(longText);
    const TextCache::Entry* wrapped = Get(longText, 20, {0, 0, 0, 255}, 200);
    ASSERT_TRUE(one && wrapped);
    EXPECT_LE(wrapped->width, 200);
    EXPECT_GT(one->width, 200);
    EXPECT_GE(wrapped->height, one->height * 3);
}

// Up to ten bytes fit on a line.
TEST(TextBreaks, NoWrappedLineStartsWithASpace) {
    const auto ten = [](std::string_view rest) { return std::min<std::size_t>(rest.size(), 10); };
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"one two three four", "one two three four"},        // nothing to drop
        {"one  two  three  four", "one  two  three  four"},  // each break falls after a run
        {"one two    three", "one two   three"},             // the space past the fit goes
        {"abcdefghij  klm", "abcdefghijklm"},                // a word filling the line: the run goes
        {"  indented text", "  indented text"},              // a paragraph's own indent stays
        {"ab\n  cd", "ab\n  cd"},                            // and so does one after a line break
        {"abcdefghij    ", "abcdefghij"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DropSpacesAtWraps(c.text, ten), c.shown) << c.text;
}

// How far in from the left edge each line of a wrapped picture starts (its first inked column).
std::vector<int> LineStarts(SDL_Surface* picture, int lineHeight) {
    std::vector<int> starts;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return starts;
    for (int top = 0; top + lineHeight <= rgba->h; top += lineHeight) {
        int first = rgba->w;
        for (int y = top; y < top + lineHeight; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < first; ++x) {
                if (row[x * 4 + 3] > 64) first = x;
            }
        }
        if (first < rgba->w) starts.push_back(first);
    }
    SDL_FreeSurface(rgba);
    return starts;
}

// A typed text (spaces doubled) wrapped at many widths in the real font: without the spaces at
// its wraps no line starts with one; as typed, some wrap leaves one there (what is mended).
TEST_F(TextCacheTest, ATypedTextsWrappedLinesStartAtTheLeftEdge) {
    const std::string typed = "Great-aunt  Wren  has  left  you  her  little  farm  in  Brindlewick.  The  barns  are  quiet.";
    TTF_Font* font = TTF_OpenFont(FindTextFont()->c_str(), 20);
    ASSERT_NE(font, nullptr);
    const int lineHeight = TTF_FontLineSkip(font);
    const auto worstIndent = [&](const std::string& text, int width) {
        SDL_Surface* picture = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {0, 0, 0, 255}, static_cast<Uint32>(width));
        if (!picture) return -1;
        const std::vector<int> starts = LineStarts(picture, lineHeight);
        SDL_FreeSurface(picture);
        if (starts.size() < 2) return 0;
        return *std::max_element(starts.begin() + 1, starts.end()) - starts.front();
    };
    int typedWorst = 0;
    for (int width = 120; width <= 320; width += 5) {
        SCOPED_TRACE(width);
        const std::string shown = DropSpacesAtWraps(typed, [font, width](std::string_view rest) {
            int extent = 0, count = 0;
            const std::string piece(rest);
            TTF_MeasureUTF8(font, piece.c_str(), width, &extent, &count);
            return static_cast<std::size_t>(count);  // the text is all one-byte characters
        });
        EXPECT_LE(worstIndent(shown, width), 2);
        typedWorst = std::max(typedWorst, worstIndent(typed, width));
    }
    EXPECT_GT(typedWorst, 2) << "as typed, some width leaves a space at a line's start";
    TTF_CloseFont(font);
}

TEST(TextFont, IsDejaVuSans) {
    const auto font = FindTextFont();
    ASSERT_TRUE(font.has_value()) << "install " << kFontPackage;
    EXPECT_NE(font->find("DejaVuSans.ttf"), std::string::npos);
}

// Fontconfig always picks some font; only a readable file of the asked face counts.
TEST(TextFont, FontconfigLookupsAreChecked) {
    const struct {
        const char* pattern;
        const char* mustContain;
        bool found;
    } cases[] = {
        {"DejaVu Sans:style=Book", "DejaVuSans.ttf", true},
        {"DejaVu Sans", "NoSuchFontFile.ttf", false},
        {"No Such Family Anywhere", "NoSuchFamily", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto file = FontconfigLookup(c.pattern, c.mustContain);
        ASSERT_EQ(file.has_value(), c.found);
        if (file) {
            EXPECT_NE(file->find(c.mustContain), std::string::npos);
            EXPECT_TRUE(std::filesystem::is_regular_file(*file));
        }
    }
}

}  // namespace
}  // namespace sdl
