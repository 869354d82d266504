/*
 * Judges a picture on disk against a stored reference. MatchesReference drives the rest: it loads
 * the new picture, then either copies it over the reference or loads the reference too, compares
 * the pair and turns the counts into a gtest result. Pictures pass between these steps as tightly
 * packed RGB bytes, and an empty one stands for a failed load. References sit in the source tree
 * while diffs go to the build tree, so a run that isn't updating leaves the references untouched.
 */
#include <gtest/gtest.h>

#include "screenshot_support.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace sdl::testing {

Picture LoadPng(const std::string& path) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return p;
    // Palette, grey or alpha PNGs all become the same three bytes a pixel here, so Compare can
    // work byte by byte.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return p;
    p.width = rgb->w;
    p.height = rgb->h;
    p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
    for (int y = 0; y < p.height; ++y) {
        // SDL may pad rows, making pitch larger than width * 3. Copying row by row leaves the
        // padding out, which Picture::At relies on.
        std::memcpy(&p.rgb[static_cast<std::size_t>(y) * p.width * 3],
                    static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch,
                    static_cast<std::size_t>(p.width) * 3);
    }
    SDL_FreeSurface(rgb);
    return p;
}

// The surface borrows the picture's bytes instead of copying them, so the picture must outlive it,
// and freeing the surface leaves them alone. The const_cast only satisfies SDL's signature, as
// saving just reads the pixels.
bool SavePng(const Picture& p, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.rgb.data()), p.width, p.height,
                                                        24, p.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

Difference Compare(const Picture& actual, const Picture& reference, int tolerance, Picture* diff) {
    Difference d;
    // Two empty pictures have equal sizes, so the emptiness check keeps a pair of failed loads
    // from counting as a match.
    d.sameSize = actual.width == reference.width && actual.height == reference.height && !actual.empty();
    if (!d.sameSize) return d;
    if (diff) *diff = actual;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const std::uint8_t* a = actual.At(x, y);
            const std::uint8_t* r = reference.At(x, y);
            int off = 0;
            for (int c = 0; c < 3; ++c) off = std::max(off, std::abs(int{a[c]} - int{r[c]}));
            d.worst = std::max(d.worst, off);
            auto* out = diff ? &diff->rgb[(static_cast<std::size_t>(y) * actual.width + x) * 3] : nullptr;
            if (off > tolerance) {
                ++d.differing;
                if (out) out[0] = 255, out[1] = 0, out[2] = 0;
            } else if (out) {
                // Squeezes each channel into 160 to 255 so the red marks stand out: 0 becomes 160,
                // 200 becomes 234 and 255 stays 255.
                for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(160 + out[c] * 95 / 255);
            }
        }
    }
    return d;
}

std::string ReferencePath(const std::string& name) {
    return std::string(BW_SOURCE_DIR) + "/tests/backends/sdl/reference/" + name + ".png";
}

std::string OutputPath(const std::string& file) {
    const std::filesystem::path dir = std::filesystem::path(BW_BINARY_DIR) / "tests" / "backends" / "sdl" / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return (dir / file).string();
}

bool UpdatingReferences() {
    const char* v = std::getenv("BW_UPDATE_SCREENSHOTS");
    // Unset, empty and exactly "0" mean no; anything else, even "false", means yes.
    return v && *v && std::strcmp(v, "0") != 0;
}

::testing::AssertionResult MatchesReference(const std::string& actualPath, const std::string& name) {
    // Anti-aliased edges may move by a shade between library builds; shapes and text may not.
    constexpr int kTolerance = 12;
    constexpr double kMaxDifferingShare = 0.0005;
    const Picture actual = LoadPng(actualPath);
    if (actual.empty()) return ::testing::AssertionFailure() << "no picture was written at " << actualPath;
    const std::string reference = ReferencePath(name);
    // Comes after the check on the new picture, so a run that produced nothing readable cannot
    // overwrite a reference.
    if (UpdatingReferences()) {
        std::error_code ec;
        std::filesystem::copy_file(actualPath, reference, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return ::testing::AssertionFailure() << "cannot update " << reference << ": " << ec.message();
        return ::testing::AssertionSuccess() << "updated " << reference;
    }
    const Picture expected = LoadPng(reference);
    if (expected.empty()) {
        return ::testing::AssertionFailure() << "no reference " << reference << " (actual: " << actualPath
                                             << "); run BW_UPDATE_SCREENSHOTS=1 ctest -R Screenshot";
    }
    Picture diff;
    const Difference d = Compare(actual, expected, kTolerance, &diff);

    if (!d.sameSize) {
        return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height
                                             << ", reference " << expected.width << "x" << expected.height
                                             << " (actual: " << actualPath << ")";
    }
    // Rounded down: a 360 x 640 picture has 230400 pixels, so 115 may differ and the 116th fails.
    const long allowed = static_cast<long>(kMaxDifferingShare * actual.width * actual.height);
    if (d.differing > allowed) {
        const std::string diffPath = OutputPath(name + ".diff.png");
        SavePng(diff, diffPath);
        return ::testing::AssertionFailure() << name << ": " << d.differing << " pixels differ (worst by " << d.worst
                                             << ", allowed " << allowed << ")\n  actual:    " << actualPath
                                             << "\n  diff:      " << diffPath << "\n  reference: " << reference;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace sdl::testing
