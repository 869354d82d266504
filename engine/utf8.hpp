#pragma once
// UTF-8 stepping for code that goes through a text a character at a time (the typewriter, typed
// input): never a byte of a longer character on its own.
#include <cstddef>

namespace engine {

// The length of the UTF-8 sequence that starts with `lead` (1 for a stray byte, so a broken
// text still ends).
constexpr std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace engine
