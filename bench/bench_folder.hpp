#pragma once
// Where a benchmark keeps its files: a folder of its own under BW_BENCH_DIR if set, else under
// the working directory (run it on the file system the data folder lives on, since tmpfs makes
// fsync free).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace bwbench {

inline std::filesystem::path BenchFolder(std::string_view name) {
    const char* dir = std::getenv("BW_BENCH_DIR");
    const std::filesystem::path base = dir && *dir ? std::filesystem::path(dir) : std::filesystem::current_path();
    return base / ("bw-" + std::string(name) + "-bench-" + std::to_string(::getpid()));
}

}  // namespace bwbench
