#pragma once
// Screenshot comparison for the window tests: PNGs compared pixel by pixel with a small
// tolerance; on a mismatch the actual picture and a diff picture (differences in red over a
// faded copy) are written next to the build's test output. BW_UPDATE_SCREENSHOTS=1 makes the
// run write the references instead (see README.md).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sdl::testing {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
    bool empty() const { return rgb.empty(); }
    const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

Picture LoadPng(const std::string& path);
bool SavePng(const Picture& p, const std::string& path);

struct Difference {
    bool sameSize = false;
    long differing = 0;  // pixels with a channel off by more than the tolerance
    int worst = 0;       // largest channel difference
};
Difference Compare(const Picture& actual, const Picture& reference, int tolerance, Picture* diff);

std::string ReferencePath(const std::string& name);
std::string OutputPath(const std::string& file);  // creates the folder
bool UpdatingReferences();

// Compares the PNG at `actualPath` with the reference `name`, or replaces the reference when
// updating; a failure message otherwise names the files to look at.
::testing::AssertionResult MatchesReference(const std::string& actualPath, const std::string& name);

}  // namespace sdl::testing
