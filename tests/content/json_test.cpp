/*
 * Checks the JSON parser from a caller's side: Parse takes a text, and limits where a test sets
 * them, and gives back either a value or an error with line, column and message. Tables of inputs
 * cover what must be accepted, with the exact decoded result, and what must be refused, with the
 * place and a piece of the message. Further tests cover nesting, key order, the depth and size
 * limits and a leading byte order mark. The tests share no state and can run in any order.
 */
#include "content/json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using content::json::Limits;
using content::json::Parse;
using content::json::Type;

// On a failed parse it records the failure and returns an empty string, so the missing value is
// not dereferenced. It uses EXPECT because a fatal ASSERT cannot be used in a function that
// returns a value.
std::string ParsedString(const std::string& text) {
    auto r = Parse(text);
    EXPECT_TRUE(r) << text << " -> " << r.error.ToString();
    if (!r) return {};
    EXPECT_EQ(r.value->type(), Type::String);
    return r.value->AsString();
}

TEST(JsonStrings, EscapesAndUtf8Decode) {
    struct Case {
        const char* text;
        // A std::string, not a char pointer, because the last case expects a single NUL character,
        // which a C string would end at.
        std::string expected;
    };
    const Case cases[] = {
        {R"("a\"b\\c\/d")", "a\"b\\c/d"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("\u0041\u00e9\u20AC")", "A\xC3\xA9\xE2\x82\xAC"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},             // surrogate pair -> U+1F600
        {R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF"},             // highest code point
        {"\"caf\xC3\xA9 \xF0\x9F\x90\x88\"", "caf\xC3\xA9 \xF0\x9F\x90\x88"},  // raw UTF-8 kept
        {R"("\u0000")", std::string(1, '\0')},
    };
    for (const Case& c : cases) EXPECT_EQ(ParsedString(c.text), c.expected) << c.text;
}

TEST(JsonNumbers, GrammarAndRange) {
    struct Case {
        const char* text;
        double expected;
    };
    // The rows include the edges of a double: its largest finite value, its smallest subnormal,
    // and an integer with more digits than a double can hold, which must round as the compiler
    // rounds the same literal.
    const Case cases[] = {
        {"0", 0.0},
        {"-0", -0.0},
        {"12.5e-1", 1.25},
        {"1E+3", 1000.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"12345678901234567890", 12345678901234567890.0},
        {"-4.9e-324", -4.9e-324},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.text);
        ASSERT_TRUE(r) << c.text << " -> " << r.error.ToString();
        ASSERT_EQ(r.value->type(), Type::Number);
        // Compared with ==, with no tolerance, so a result off by one last bit fails. Under == a
        // negative zero equals a positive one.
        EXPECT_EQ(r.value->AsNumber(), c.expected) << c.text;
    }
}

TEST(JsonStructure, ObjectsKeepOrderAndNest) {
    auto r = Parse(R"( {"b": [1, true, null, {"x": "y"}], "a": {}, "c": []} )");
    ASSERT_TRUE(r) << r.error.ToString();
    const auto& v = *r.value;
    // The keys come back as written, b, a, c; a sorted container would give a, b, c.
    ASSERT_EQ(v.Keys(), (std::vector<std::string>{"b", "a", "c"}));
    const auto* b = v.Find("b");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->Items().size(), 4u);
    EXPECT_EQ(b->Items()[1].type(), Type::Bool);
    EXPECT_TRUE(b->Items()[2].IsNull());
    EXPECT_EQ(b->Items()[3].Find("x")->AsString(), "y");
    EXPECT_EQ(v.Find("a")->type(), Type::Object);
    // A missing key gives a null pointer, which differs from a key that is present with a JSON
    // null, as in the array above.
    EXPECT_EQ(v.Find("missing"), nullptr);
}

TEST(JsonErrors, RefusedWithPosition) {
    struct Case {
        std::string text;
        int line;
        // Lines and columns count from 1. The column may be that of the offending character, as
        // with the G in column 7 of the hex case, or of the token's start, as with [01] in column
        // 2. For input that just ends it is one past the last character.
        int column;
        const char* fragment;
    };
    const Case cases[] = {
        {"[1, 2,]", 1, 7, "trailing comma"},
        {"{\"a\": 1,\n }", 2, 2, "trailing comma"},
        {"{\"a\": 1, \"a\": 2}", 1, 10, "duplicate key \"a\""},
        {"[01]", 1, 2, "leading zero"},
        {"[1.]", 1, 4, "digit after '.'"},
        {"[-]", 1, 3, "expected a digit"},
        {"1e400", 1, 1, "out of range"},
        {"[\"\\ud800\"]", 1, 3, "high surrogate"},
        {"[\"\\ud800\\u0041\"]", 1, 3, "high surrogate"},
        {"[\"\\udc00\"]", 1, 3, "lone low surrogate"},
        {"[\"\\x\"]", 1, 3, "invalid escape"},
        {"[\"\\u12G4\"]", 1, 7, "hex digit"},
        {"[\"a\tb\"]", 1, 4, "control character"},
        {"\"abc", 1, 5, "unterminated string"},
        {"\"\xC0\x80\"", 1, 2, "UTF-8"},          // overlong NUL
        {"\"\xED\xA0\x80\"", 1, 2, "UTF-8"},      // surrogate written as UTF-8
        {"\"\xFF\"", 1, 2, "UTF-8"},
        {"\"\xE2\x82\"", 1, 2, "UTF-8"},          // truncated before the closing quote
        {"", 1, 1, "empty input"},
        {"   \n  ", 2, 3, "empty input"},
        {"{} {}", 1, 4, "after the value"},
        {"[1 2]", 1, 4, "expected ',' or ']'"},
        {"{\"a\" 1}", 1, 6, "expected ':'"},
        {"{a: 1}", 1, 2, "object key"},
        {"[tru]", 1, 2, "unknown word"},
        {"// note\n{}", 1, 1, "expected a value"},
        // Columns count characters: the two-byte e-acute counts once.
        {"{\n  \"caf\xC3\xA9\": 1,\n  \"x\": ]\n}", 3, 8, "expected a value"},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.text);
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.error.line, c.line) << c.text << " -> " << r.error.ToString();
        EXPECT_EQ(r.error.column, c.column) << c.text << " -> " << r.error.ToString();
        // Matches a fragment, so the wording around it may change without breaking the test.
        EXPECT_NE(r.error.message.find(c.fragment), std::string::npos) << c.text << " -> " << r.error.message;
    }
}

TEST(JsonLimits, DepthAndSize) {
    Limits limits;
    limits.maxDepth = 8;
    // Exactly at the limit: eight open arrays must still pass, so the limit is inclusive.
    const std::string eight = std::string(8, '[') + std::string(8, ']');
    EXPECT_TRUE(Parse(eight, limits));
    // Four arrays around five objects: one level past the limit, mixing both kinds.
    auto nine = Parse(R"([[[[{"a":{"a":{"a":{"a":{"a":0}}}}}]]]])", limits);
    ASSERT_FALSE(nine);
    // 4 arrays + 5 objects = 9 levels. This is refused only if both kinds count towards the same
    // depth.
    EXPECT_NE(nine.error.message.find("deeper than 8"), std::string::npos) << nine.error.ToString();

    // A hostile file must not exhaust the stack with the default limits either.
    auto deep = Parse(std::string(100000, '['));
    ASSERT_FALSE(deep);
    EXPECT_NE(deep.error.message.find("deeper than 64"), std::string::npos);
    // The 65th bracket is the first beyond the default of 64, so parsing must stop there and not
    // run on through the rest.
    EXPECT_EQ(deep.error.column, 65);

    limits.maxBytes = 10;
    // This text is 9 bytes long and fits into 10; the next one has 11 and does not.
    EXPECT_TRUE(Parse("[1,2,3,4]", limits));
    auto big = Parse("[1,2,3,4,5]", limits);
    ASSERT_FALSE(big);
    EXPECT_NE(big.error.message.find("larger than 10 bytes"), std::string::npos);
}

TEST(JsonInput, ByteOrderMarkIsSkipped) {
    // The three escaped bytes are the UTF-8 byte order mark. The brace after them is no hex digit,
    // so it ends the last escape cleanly.
    auto r = Parse("\xEF\xBB\xBF{\"a\": 1}");
    ASSERT_TRUE(r) << r.error.ToString();
    EXPECT_EQ(r.value->Find("a")->AsNumber(), 1.0);
}

}  // namespace
