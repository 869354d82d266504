#pragma once
// Magnitude suffixes of a coin amount: each step is a factor of 1000. The underlying values are
// stored in save files, so they never change; names are shown to the player exactly as written.
// Values outside 0..34 can come from a constructor or a file; NotationName says "" for them.
#include <cstdint>
#include <string_view>

namespace brindlewick {

enum class Notations : std::int32_t {
    s, K, M, T, Q,
    a, aK, aM, aT, aQ,
    b, bK, bM, bT, bQ,
    c, cK, cM, cT, cQ,
    d, dK, dM, dT, dQ,
    e, eK, eM, eT, eQ,
    f, fK, fM, fT, fQ,
};

inline constexpr std::int32_t kNotationCount = 35;

// The enumerator's name ("s", "K", ... "fQ"), or "" when out of range. The display leaves
// "s" out; the legend shows it.
std::string_view NotationName(Notations n);

// True for the 35 named notations.
constexpr bool IsNamedNotation(Notations n) {
    return static_cast<std::int32_t>(n) >= 0 && static_cast<std::int32_t>(n) < kNotationCount;
}

}  // namespace brindlewick
