// Rendered texts are built once and reused while they are drawn, and freed once they are not;
// the font is found where Debian puts it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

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
