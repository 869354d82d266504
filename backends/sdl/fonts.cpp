#include "backends/sdl/fonts.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace sdl {

namespace {

bool Readable(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::optional<std::string> FontconfigLookup(std::string_view pattern, std::string_view mustContain) {
    // The pattern is ours, never the player's, and is quoted for the shell all the same.
    std::string command = "fc-match -f '%{file}' '";
    for (char c : pattern) {
        if (c == '\'') return std::nullopt;
        command += c;
    }
    command += "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::string out;
    std::array<char, 256> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
    if (out.empty() || out.find(mustContain) == std::string::npos || !Readable(out)) return std::nullopt;
    return out;
}

std::optional<std::string> FindTextFont() {
    static constexpr const char* kKnown[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
    };
    for (const char* path : kKnown) {
        if (Readable(path)) return std::string(path);
    }
    return FontconfigLookup("DejaVu Sans:style=Book", "DejaVuSans.ttf");
}

}  // namespace sdl
