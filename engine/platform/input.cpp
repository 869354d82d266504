/*
 * Maps typed characters to keys and keys to names, and keeps one bit per key for the current
 * frame's presses. The order of Key carries the meaning: letters and digits are found by offset,
 * names by index.
 */
#include "engine/platform/input.hpp"

#include <array>

namespace engine {

std::optional<Key> KeyFromChar(char c) {
    // 'c' - 'a' is 2, the value of Key::C, so the letters must stay first and in order in Key.
    if (c >= 'a' && c <= 'z') return static_cast<Key>(c - 'a');
    if (c >= 'A' && c <= 'Z') return static_cast<Key>(c - 'A');
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    switch (c) {
        case ' ': return Key::Space;
        case '\n':
        case '\r': return Key::Enter;
        case '\t': return Key::Tab;
        case '\b': return Key::Backspace;
        case '\x1b': return Key::Escape;
        default: return std::nullopt;
    }
}

std::string_view KeyName(Key key) {
    // One name per key in enum order; a key added to Key needs its name at the same position here.
    static constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
        "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
        "Escape", "Space", "Enter", "Backspace", "Tab", "Left", "Right", "Up", "Down"};
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

void KeyboardState::Press(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // Key::Count or a larger cast value is ignored, since bitset::set would throw on it.
    if (i < down_.size()) down_.set(i);
}

bool KeyboardState::GetKeyDown(Key key) const {
    const auto i = static_cast<std::size_t>(key);
    return i < down_.size() && down_.test(i);
}

}  // namespace engine
