/*
 * Finds the text font by trying fixed paths first and asking fontconfig only when they fail, which
 * spares the usual start from loading its configuration. Both routes accept a path only if it
 * names a regular file.
 */
#include "backends/sdl/fonts.hpp"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>

namespace sdl {

namespace {

bool Readable(const std::string& path) {
    // The error_code overload makes a missing path return false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

struct ConfigFree {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

}  // namespace

std::optional<std::string> FontconfigLookup(std::string_view pattern, std::string_view mustContain) {
    // A configuration of our own, dropped after the lookup: nothing of fontconfig's stays
    // loaded for the rest of the game.
    std::unique_ptr<FcConfig, ConfigFree> config(FcInitLoadConfigAndFonts());
    if (!config) return std::nullopt;
    // Copied because FcNameParse needs a terminated string, which a string_view does not promise.
    const std::string text(pattern);
    std::unique_ptr<FcPattern, PatternFree> wanted(FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str())));
    if (!wanted) return std::nullopt;
    // Both substitutions must run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternFree> match(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    // The file string belongs to the match, so it is copied before the match is freed.
    std::string out(reinterpret_cast<const char*>(file));
    // Fontconfig offers its closest font even when the wanted one is not installed, so the path
    // itself has to be checked.
    if (out.find(mustContain) == std::string::npos || !Readable(out)) return std::nullopt;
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
