#pragma once
// Writes what the screen shows as a PNG file. Only a back end with a screen has one.
#include <filesystem>

#include "engine/result.hpp"

namespace engine {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // The last drawn frame, `scale` times the screen's pixel size, into `file`.
    virtual Status Capture(const std::filesystem::path& file, int scale) = 0;
};

}  // namespace engine
