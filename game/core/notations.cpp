/*
 * Turns a notation into its suffix by using the enum value as a table index.
 */
#include "game/core/notations.hpp"

#include <array>

namespace brindlewick {

namespace {
// Must keep the enum's order: `aM` has value 7 and sits at index 7.
constexpr std::array<std::string_view, kNotationCount> kNames = {
    "s",  "K",  "M",  "T",  "Q",  "a",  "aK", "aM", "aT", "aQ", "b",  "bK",
    "bM", "bT", "bQ", "c",  "cK", "cM", "cT", "cQ", "d",  "dK", "dM", "dT",
    "dQ", "e",  "eK", "eM", "eT", "eQ", "f",  "fK", "fM", "fT", "fQ",
};
}  // namespace

std::string_view NotationName(Notations n) {
    if (!IsNamedNotation(n)) return {};
    return kNames[static_cast<std::size_t>(n)];
}

}  // namespace brindlewick
