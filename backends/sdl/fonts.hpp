#pragma once
// Where the text font lives: DejaVu Sans from Debian's fonts-dejavu-core, at its known path or
// wherever fontconfig says it is. Only that face is accepted, so text looks (and screenshots
// compare) the same on every machine.
#include <optional>
#include <string>
#include <string_view>

namespace sdl {

inline constexpr std::string_view kFontPackage = "fonts-dejavu-core";

// The font file, or nullopt when neither the known path nor fontconfig has it.
std::optional<std::string> FindTextFont();

// The file fontconfig's library picks for `pattern` (its own syntax, "Family:style=Book"), if
// that is a readable file whose name contains `mustContain`.
std::optional<std::string> FontconfigLookup(std::string_view pattern, std::string_view mustContain);

}  // namespace sdl
