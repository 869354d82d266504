#pragma once
// Typing into the game's input fields. A tap on a field gives it the focus; typed text goes to
// its end, Backspace takes its last character off, Enter, Escape or a tap elsewhere ends the
// typing. A field that is hidden or gone loses the focus. While a field has it, keys go to the
// field, not to the game. Pure: no SDL.
#include <cstddef>
#include <string_view>

#include "engine/ref.hpp"
#include "engine/ui.hpp"

namespace sdl {

class TextEntry {
public:
    // Enough for any number the developer panel takes; longer input is cut there.
    static constexpr std::size_t kMaxBytes = 48;

    void Focus(engine::InputField& field) { field_ = &field; }
    void Blur() { field_.reset(); }
    // The field being typed into, or nullptr.
    engine::InputField* Focused() const;

    // Appends the printable characters of `utf8` (control characters are dropped, a character
    // that would not fit whole is not added); false when no field has the focus.
    bool Type(std::string_view utf8);
    // Removes the last character (all its UTF-8 bytes); false when there was none to remove.
    bool Erase();

private:
    engine::Ref<engine::InputField> field_;
};

}  // namespace sdl
