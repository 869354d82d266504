#include "engine/json.hpp"

#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

namespace {

// A refusal of ours, raised from the parser callback; offset is a byte offset into the text.
struct Refusal {
    std::size_t offset;
    std::string message;
};

// Reads the text like a plain pointer but records how far the library has read, since the
// parser callback is told nothing about positions.
class TrackedInput {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedInput(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    TrackedInput& operator++() {
        *reached_ = ++at_;
        return *this;
    }
    TrackedInput operator++(int) {
        TrackedInput before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedInput& other) const { return at_ == other.at_; }

private:
    const char* at_;
    const char** reached_;
};

// Where a string's opening quote is, given the byte just past its closing quote. Inside it
// every quote is escaped, so scanning back, the first quote no backslash escapes opens it.
std::size_t StringStart(std::string_view text, std::size_t end) {
    std::size_t i = end >= 2 ? end - 2 : 0;
    while (i > 0) {
        if (text[i] == '"') {
            std::size_t slashes = 0;
            while (slashes < i && text[i - 1 - slashes] == '\\') ++slashes;
            if (slashes % 2 == 0) return i;
        }
        --i;
    }
    return 0;
}

// The start of the number the library has just read (it reads one byte past a number).
std::size_t NumberStart(std::string_view text, std::size_t reached) {
    auto numeric = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; };
    std::size_t i = reached < text.size() ? reached : text.size();
    while (i > 0 && !numeric(text[i - 1])) --i;
    while (i > 0 && numeric(text[i - 1])) --i;
    return i;
}

// The library places a syntax error at the last byte of the unexpected token; the token's
// first byte is where a reader looks (byte is the 1-based count the library gives).
std::size_t UnexpectedTokenStart(std::string_view text, std::size_t byte, std::string_view message) {
    const std::size_t last = byte > 0 ? byte - 1 : 0;
    if (message.find("- unexpected string literal") != std::string_view::npos) return StringStart(text, byte);
    if (message.find("- unexpected number literal") != std::string_view::npos) return NumberStart(text, byte);
    const bool word = message.find("- unexpected true literal") != std::string_view::npos ||
                      message.find("- unexpected false literal") != std::string_view::npos ||
                      message.find("- unexpected null literal") != std::string_view::npos;
    if (word) {
        std::size_t i = byte < text.size() ? byte : text.size();
        while (i > 0 && text[i - 1] >= 'a' && text[i - 1] <= 'z') --i;
        return i;
    }
    return last;
}

// The library's own words, without its "[json.exception...] parse error at ..." prefix and
// without the bytes it last read (they may be long, or not UTF-8).
std::string LibraryMessage(std::string_view what) {
    if (const std::size_t p = what.find("parse error"); p != std::string_view::npos) {
        if (const std::size_t colon = what.find(": ", p); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    } else if (what.starts_with("[json.exception.")) {
        if (const std::size_t close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    if (const std::size_t p = what.find("; last read: "); p != std::string_view::npos) what = what.substr(0, p);
    return std::string(what);
}

std::string Located(std::string_view text, std::size_t offset, std::string_view source, const std::string& message) {
    int line = 1;
    int column = 1;
    const std::size_t end = offset < text.size() ? offset : text.size();
    for (std::size_t i = 0; i < end; ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u == '\n') {
            ++line;
            column = 1;
        } else if ((u & 0xC0) != 0x80) {
            ++column;
        }
    }
    std::string out = source.empty() ? std::string() : std::string(source) + ": ";
    return out + "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

}  // namespace

Result<Value> Parse(std::string_view text, std::string_view source, const Limits& limits) {
    if (text.size() > limits.maxBytes) {
        return Error{(source.empty() ? std::string() : std::string(source) + ": ") + "input is larger than " +
                     std::to_string(limits.maxBytes) + " bytes"};
    }
    const char* const begin = text.data();
    const char* reached = begin;
    auto offset = [&] { return static_cast<std::size_t>(reached - begin); };
    // The keys seen so far in each object still open, innermost last.
    std::vector<std::unordered_set<std::string>> keys;

    auto check = [&](int depth, nlohmann::ordered_json::parse_event_t event, Value& parsed) {
        using Event = nlohmann::ordered_json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (static_cast<std::size_t>(depth) >= limits.maxDepth) {
                    throw Refusal{offset() - 1, "nesting deeper than " + std::to_string(limits.maxDepth) + " levels"};
                }
                if (event == Event::object_start) keys.emplace_back();
                break;
            case Event::object_end: keys.pop_back(); break;
            case Event::key: {
                std::string key = parsed.get<std::string>();
                if (keys.back().count(key)) throw Refusal{StringStart(text, offset()), "duplicate key \"" + key + "\""};
                keys.back().insert(std::move(key));
                break;
            }
            case Event::value:
                // The library reads "-0" as a signed integer 0 (a plain "0" is unsigned); a float
                // field written so keeps its sign.
                if (parsed.is_number_integer() && !parsed.is_number_unsigned() && parsed.get<std::int64_t>() == 0)
                    parsed = -0.0;
                break;
            default: break;
        }
        return true;
    };

    try {
        return Value::parse(TrackedInput(begin, &reached), TrackedInput(begin + text.size(), &reached), check);
    } catch (const Refusal& r) {
        return Error{Located(text, r.offset, source, r.message)};
    } catch (const nlohmann::ordered_json::parse_error& e) {
        const std::string message = LibraryMessage(e.what());
        return Error{Located(text, UnexpectedTokenStart(text, e.byte, message), source, message)};
    } catch (const nlohmann::ordered_json::out_of_range& e) {
        // The only one a parse raises: a number past the double range (its text may be long).
        if (e.id == 406) return Error{Located(text, NumberStart(text, offset()), source, "number out of range")};
        return Error{Located(text, offset(), source, LibraryMessage(e.what()))};
    } catch (const nlohmann::ordered_json::exception& e) {
        return Error{Located(text, offset(), source, LibraryMessage(e.what()))};
    }
}

}  // namespace engine::json
