/*
 * Turns JSON text into a tree of Value objects in one pass, with no separate token stage. Parse
 * checks the size limit, then runs a Parser whose single cursor, pos_, is shared by its parsing
 * methods; ParseValue picks a method from the next character and recurses through ParseArray and
 * ParseObject. The first problem throws a Failure holding a byte offset, which unwinds the whole
 * descent. Parse catches it and has Locate turn the offset into a line and column, so positions
 * cost nothing until something fails.
 */
#include "content/json.hpp"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace content::json {

const char* TypeName(Type type) {
    switch (type) {
        case Type::Null: return "null";
        case Type::Bool: return "boolean";
        case Type::Number: return "number";
        case Type::String: return "string";
        case Type::Array: return "array";
        case Type::Object: return "object";
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new Type is left out.
    return "?";
}

// Like the other factories, starts from a null Value and sets the type tag with the one field that
// belongs to it; the remaining fields keep their defaults.
Value Value::MakeBool(bool b) {
    Value v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}

Value Value::MakeNumber(double n) {
    Value v;
    v.type_ = Type::Number;
    v.number_ = n;
    return v;
}

Value Value::MakeString(std::string s) {
    Value v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}

Value Value::MakeArray() {
    Value v;
    v.type_ = Type::Array;
    return v;
}

Value Value::MakeObject() {
    Value v;
    v.type_ = Type::Object;
    return v;
}

// Relies on keys_ and items_ being parallel: the value of keys_[i] is items_[i]. A member whose
// value is null still gives a non-null pointer, so absent and null can be told apart. The pointer
// goes into items_, so a later AddMember on the same object can invalidate it.
const Value* Value::Find(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return &items_[i];
    }
    return nullptr;
}

// Call this on an object only: for other types Find returns nullptr, so duplicates would go
// unnoticed. Both vectors grow together, which keeps the pairing that Find depends on.
bool Value::AddMember(std::string key, Value v) {
    // Content objects hold a few dozen keys at most, so a linear check is cheap enough.
    if (Find(key) != nullptr) return false;
    keys_.push_back(std::move(key));
    items_.push_back(std::move(v));
    return true;
}

std::string ParseError::ToString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

namespace {

// Thrown by the Parser and caught in Parse, so callers see a ParseError instead.
struct Failure {
    std::size_t offset;
    std::string message;
};

class Parser {
public:
    Parser(std::string_view text, const Limits& limits) : text_(text), limits_(limits) {}

    Value ParseDocument() {
        // Steps over a UTF-8 byte-order mark. substr clamps to the text's length, so input shorter
        // than three bytes simply doesn't match.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        SkipSpace();
        if (AtEnd()) Fail("empty input, expected a value");
        Value v = ParseValue(0);
        SkipSpace();
        // One document holds one value, so input such as "1 2" is refused at the 2.
        if (!AtEnd()) Fail("unexpected text after the value");
        return v;
    }

private:
    [[noreturn]] void Fail(std::string message) { FailAt(pos_, std::move(message)); }
    [[noreturn]] void FailAt(std::size_t offset, std::string message) {
        throw Failure{offset, std::move(message)};
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Has no bounds check, so AtEnd must be known to be false first.
    char Peek() const { return text_[pos_]; }

    void SkipSpace() {
        while (!AtEnd()) {
            const char c = Peek();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }

    // Quotes printable ASCII and gives other bytes as a number, so 0xC3 reads "byte 195" and a
    // fragment of a UTF-8 sequence never lands in the message.
    static std::string Describe(char c) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) return std::string("'") + c + "'";
        return "byte " + std::to_string(u);
    }

    // depth counts the containers already open around this value: 0 for the document's root. The
    // caller must have skipped any white space, because a space here counts as an unexpected
    // character.
    Value ParseValue(std::size_t depth) {
        if (AtEnd()) Fail("unexpected end of input, expected a value");
        switch (Peek()) {
            case '{': return ParseObject(depth + 1);
            case '[': return ParseArray(depth + 1);
            case '"': return Value::MakeString(ParseString());
            case 't': ExpectWord("true"); return Value::MakeBool(true);
            case 'f': ExpectWord("false"); return Value::MakeBool(false);
            case 'n': ExpectWord("null"); return Value{};
            default: break;
        }
        const char c = Peek();
        if (c == '-' || (c >= '0' && c <= '9')) return Value::MakeNumber(ParseNumber());
        Fail("unexpected " + Describe(c) + ", expected a value");
    }

    // Matches a prefix only. For "trueish" it consumes "true", and the caller then fails on the
    // "i", where it expects a separator or the end.
    void ExpectWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) Fail("unknown word, expected a value");
        pos_ += word.size();
    }

    // Bounds the recursion, and with it the stack use. With maxDepth 64, the 64th nested container
    // is accepted and the 65th refused. It runs before the bracket is consumed, so the error
    // points at that bracket.
    void CheckDepth(std::size_t depth) {
        if (depth > limits_.maxDepth) {
            Fail("nesting deeper than " + std::to_string(limits_.maxDepth) + " levels");
        }
    }

    Value ParseArray(std::size_t depth) {
        CheckDepth(depth);
        ++pos_;  // '['
        Value arr = Value::MakeArray();
        SkipSpace();
        if (!AtEnd() && Peek() == ']') {
            ++pos_;
            return arr;
        }
        for (;;) {
            SkipSpace();
            // An empty array has already returned above, so a ']' here can only follow a comma. At
            // the end of input the check is skipped and ParseValue reports the error.
            if (!AtEnd() && Peek() == ']') Fail("trailing comma before ']'");
            arr.Append(ParseValue(depth));
            SkipSpace();
            if (AtEnd()) Fail("unexpected end of input, expected ',' or ']'");
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == ']') {
                ++pos_;
                return arr;
            }
            Fail("unexpected " + Describe(Peek()) + ", expected ',' or ']'");
        }
    }

    Value ParseObject(std::size_t depth) {
        CheckDepth(depth);
        ++pos_;  // '{'
        Value obj = Value::MakeObject();
        SkipSpace();
        if (!AtEnd() && Peek() == '}') {
            ++pos_;
            return obj;
        }
        for (;;) {
            SkipSpace();
            if (AtEnd()) Fail("unexpected end of input, expected an object key");
            if (Peek() == '}') Fail("trailing comma before '}'");
            if (Peek() != '"') Fail("unexpected " + Describe(Peek()) + ", expected an object key");
            // Kept so that a duplicate is reported at the key's opening quote; by then pos_ is
            // past the value.
            const std::size_t keyStart = pos_;
            std::string key = ParseString();
            SkipSpace();
            if (AtEnd() || Peek() != ':') Fail("expected ':' after an object key");
            ++pos_;
            SkipSpace();
            Value v = ParseValue(depth);
            if (!obj.AddMember(key, std::move(v))) FailAt(keyStart, "duplicate key \"" + key + "\"");
            SkipSpace();
            if (AtEnd()) Fail("unexpected end of input, expected ',' or '}'");
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == '}') {
                ++pos_;
                return obj;
            }
            Fail("unexpected " + Describe(Peek()) + ", expected ',' or '}'");
        }
    }

    // Encodes a code point in the shortest form, with six bits in each continuation byte. For 0xE9
    // the second branch gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    static void AppendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Reads exactly four hex digits, most significant first: "00e9" gives 14 * 16 + 9 = 233. pos_
    // moves digit by digit, so a bad digit is reported at its own position.
    std::uint32_t ParseHex4() {
        if (text_.size() - pos_ < 4) Fail("incomplete \\u escape");
        std::uint32_t cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_];
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9') digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else Fail("invalid hex digit in \\u escape");
            cp = cp * 16 + digit;
            ++pos_;
        }
        return cp;
    }

    // One escape after the backslash; pos_ is on the escape letter.
    void ParseEscape(std::string& out) {
        // The backslash, where errors about the escape as a whole are reported.
        const std::size_t start = pos_ - 1;
        if (AtEnd()) Fail("unexpected end of input in an escape");
        const char c = text_[pos_++];
        switch (c) {
            case '"': out += '"'; return;
            case '\\': out += '\\'; return;
            case '/': out += '/'; return;
            case 'b': out += '\b'; return;
            case 'f': out += '\f'; return;
            case 'n': out += '\n'; return;
            case 'r': out += '\r'; return;
            case 't': out += '\t'; return;
            case 'u': break;
            default: FailAt(start, "invalid escape \\" + std::string(1, c));
        }
        std::uint32_t cp = ParseHex4();
        // A low surrogate is valid only as the second half of a pair, which the branch below
        // consumes, so one seen first stands alone.
        if (cp >= 0xDC00 && cp <= 0xDFFF) FailAt(start, "lone low surrogate in \\u escape");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (text_.substr(pos_, 2) != "\\u") FailAt(start, "high surrogate without a low surrogate");
            pos_ += 2;
            const std::uint32_t low = ParseHex4();
            if (low < 0xDC00 || low > 0xDFFF) FailAt(start, "high surrogate without a low surrogate");
            // Each half carries ten bits above 0x10000. For D83D and DE00: 0x10000 + (0x3D << 10)
            // + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
    }

    // One raw UTF-8 sequence of two to four bytes, checked and copied.
    void CopyUtf8(std::string& out) {
        const std::size_t start = pos_;
        const auto lead = static_cast<unsigned char>(text_[pos_]);
        int extra = 0;
        std::uint32_t cp = 0;
        // The lead ranges leave out 0xC0 and 0xC1, which could only start overlong forms, and 0xF5
        // upwards, which would exceed 0x10FFFF. Stray continuation bytes also end in the error
        // branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07u;
        } else {
            Fail("invalid UTF-8 byte");
        }
        // The lead and its continuation bytes need extra + 1 bytes, so having just extra left is
        // already too short.
        if (text_.size() - pos_ <= static_cast<std::size_t>(extra)) Fail("truncated UTF-8 sequence");
        for (int i = 1; i <= extra; ++i) {
            const auto b = static_cast<unsigned char>(text_[pos_ + static_cast<std::size_t>(i)]);
            if ((b & 0xC0) != 0x80) Fail("invalid UTF-8 sequence");
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // The lead byte alone can't rule out every bad form: E0 9F BF decodes to 0x7FF, which fits
        // in two bytes, and ED A0 80 decodes to the surrogate 0xD800. pos_ hasn't moved yet, so
        // the error points at the lead byte.
        const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) Fail("invalid UTF-8 sequence");
        pos_ += static_cast<std::size_t>(extra) + 1;
        out.append(text_.substr(start, pos_ - start));
    }

    std::string ParseString() {
        ++pos_;  // opening quote
        std::string out;
        for (;;) {
            if (AtEnd()) Fail("unterminated string");
            const char c = Peek();
            // char may be signed; without the cast, bytes from 0x80 up could be negative and be
            // taken for control characters below.
            const auto u = static_cast<unsigned char>(c);
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (c == '\\') {
                ++pos_;
                ParseEscape(out);
            } else if (u < 0x20) {
                Fail("control character in a string");
            } else if (u < 0x80) {
                out += c;
                ++pos_;
            } else {
                CopyUtf8(out);
            }
        }
    }

    // Checks the JSON grammar by hand first and converts afterwards, since from_chars has its own,
    // different grammar. The scan fixes the exact range to convert.
    double ParseNumber() {
        const std::size_t start = pos_;
        auto digit = [this] { return !AtEnd() && Peek() >= '0' && Peek() <= '9'; };
        if (Peek() == '-') ++pos_;
        if (!digit()) Fail("expected a digit");
        if (Peek() == '0') {
            ++pos_;
            // "0", "-0" and "0.5" pass, while "01" is refused at the number's start.
            if (digit()) FailAt(start, "leading zero in a number");
        } else {
            while (digit()) ++pos_;
        }
        if (!AtEnd() && Peek() == '.') {
            ++pos_;
            if (!digit()) Fail("expected a digit after '.'");
            while (digit()) ++pos_;
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++pos_;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++pos_;
            if (!digit()) Fail("expected a digit in the exponent");
            while (digit()) ++pos_;
        }
        double result = 0.0;
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        // from_chars ignores the locale, so the decimal separator is a point on every machine. A
        // value such as 1e400 comes back as out of range.
        const auto [ptr, ec] = std::from_chars(first, last, result);
        if (ec == std::errc::result_out_of_range) FailAt(start, "number out of range");
        if (ec != std::errc() || ptr != last) FailAt(start, "malformed number");
        return result;
    }

    std::string_view text_;
    const Limits& limits_;
    std::size_t pos_ = 0;
};

// 1-based line and character column of a byte offset.
void Locate(std::string_view text, std::size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    // A failure at the end of input has an offset equal to the text's size.
    const std::size_t end = offset < text.size() ? offset : text.size();
    for (std::size_t i = 0; i < end; ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u == '\n') {
            ++line;
            column = 1;
        } else if ((u & 0xC0) != 0x80) {
            // Continuation bytes, 10xxxxxx, are skipped, so a two-byte character advances the
            // column by one.
            ++column;
        }
    }
}

}  // namespace

ParseResult Parse(std::string_view text, const Limits& limits) {
    ParseResult result;
    // Input of exactly maxBytes is accepted. This runs before any parsing, so the error uses the
    // fixed position 1, 1.
    if (text.size() > limits.maxBytes) {
        result.error = {"input is larger than " + std::to_string(limits.maxBytes) + " bytes", 1, 1};
        return result;
    }
    try {
        Parser parser(text, limits);
        // Assigned only when the whole document has parsed; after a Failure the value stays empty
        // and no partial tree is returned.
        result.value = parser.ParseDocument();
    } catch (const Failure& f) {
        result.error.message = f.message;
        Locate(text, f.offset, result.error.line, result.error.column);
    }
    return result;
}

}  // namespace content::json
