/*
 * Edits the focused field's text in place, at its end only, stepping by whole UTF-8 characters so
 * that no partial one is left behind.
 */
#include "backends/sdl/text_entry.hpp"

#include <algorithm>
#include <string>

#include "engine/game_object.hpp"
#include "engine/utf8.hpp"

namespace sdl {

engine::InputField* TextEntry::Focused() const {
    engine::InputField* f = field_.get();
    return f && f->IsActiveAndEnabled() ? f : nullptr;
}

bool TextEntry::Type(std::string_view utf8) {
    engine::InputField* f = Focused();
    if (!f) return false;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // A sequence cut short at the end of the input must not step past it.
        const std::size_t n = std::min(engine::Utf8SequenceLength(lead), utf8.size() - i);
        const bool control = n == 1 && (lead < 0x20 || lead == 0x7F);
        // A character too long is skipped, not the rest: at 47 bytes "é" is dropped, yet a
        // following "a" still fits.
        if (!control && f->text.size() + n <= kMaxBytes) f->text.append(utf8.substr(i, n));
        i += n;
    }
    return true;
}

bool TextEntry::Erase() {
    engine::InputField* f = Focused();
    if (!f || f->text.empty()) return false;
    std::size_t cut = f->text.size() - 1;
    // Back over continuation bytes to the character's first byte.
    while (cut > 0 && (static_cast<unsigned char>(f->text[cut]) & 0xC0) == 0x80) --cut;
    f->text.erase(cut);
    return true;
}

}  // namespace sdl
