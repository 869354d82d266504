#pragma once
// Key presses, asked per frame: GetKeyDown is true only during the frame in which the key went
// down. A back end feeds KeyboardState with Press() while it handles the frame's events and
// calls EndFrame() once the frame's logic has run.
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Escape, Space, Enter, Backspace, Tab, Left, Right, Up, Down,
    Count
};

// 'a'..'z' (either case), '0'..'9', ' ', '\n', '\r', '\t', '\b', 0x1b; nullopt otherwise.
std::optional<Key> KeyFromChar(char c);
std::string_view KeyName(Key key);

class Input {
public:
    virtual ~Input() = default;
    virtual bool GetKeyDown(Key key) const = 0;
};

class KeyboardState final : public Input {
public:
    void Press(Key key);
    void EndFrame() { down_.reset(); }
    bool GetKeyDown(Key key) const override;

private:
    std::bitset<static_cast<std::size_t>(Key::Count)> down_;
};

}  // namespace engine
