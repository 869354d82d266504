/*
 * Turns raw remote text into values the game can use. Each parser cuts the white space with
 * TrimWhiteSpace, checks what remains, and returns an empty optional at the first failed check.
 * ShortForLog stands apart and makes raw text printable.
 */
#include "game/ads/remote_answers.hpp"

#include <algorithm>
#include <cctype>
#include <limits>

namespace brindlewick {

namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

// The result is a view into the caller's buffer and lives no longer than that text.
std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && Space(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> ParseSwitchNumber(std::string_view answer) {
    const std::string_view digits = TrimWhiteSpace(answer);
    if (digits.empty()) return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit: value is at most 2147483647 before the next step, so long long
        // cannot overflow. "2147483648" is refused at its last digit.
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<std::string> ParsePriorityText(std::string_view answer) {
    constexpr std::size_t kMaxLength = 10;
    const std::string_view text = TrimWhiteSpace(answer);
    if (text.empty() || text.size() > kMaxLength) return std::nullopt;
    // Order and repeats are not checked: "11" passes as it stands, "126" fails on the 6.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '5'; })) return std::nullopt;
    return std::string(text);
}

std::optional<std::string> ParseIdentifier(std::string_view answer) {
    constexpr std::size_t kMaxLength = 128;
    const std::string_view text = TrimWhiteSpace(answer);
    if (text.empty() || text.size() > kMaxLength) return std::nullopt;
    const bool allowed = std::all_of(text.begin(), text.end(), [](char c) {
        // The cast is needed because isalnum is undefined for negative char values, which bytes
        // above 0x7f can be.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '/' || c == ':' || c == '.';
    });
    if (!allowed) return std::nullopt;
    return std::string(text);
}

std::string ShortForLog(std::string_view answer) {
    constexpr std::size_t kShown = 32;
    std::string out = "\"";
    for (char c : answer.substr(0, kShown)) {
        const auto u = static_cast<unsigned char>(c);
        out += u >= 0x20 && u < 0x7f ? c : '?';
    }
    if (answer.size() > kShown) out += "...";
    return out + "\"";
}

}  // namespace brindlewick
