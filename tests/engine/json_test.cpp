/*
 * Feeds texts to the JSON parser and checks both outcomes: the decoded value, or an error whose
 * message gives a line and column. String, number and error cases sit in local tables that a loop
 * walks, with the input streamed into the failure text so that the row can be told. A result is
 * tested for success before its value is read, and for failure before its message is compared.
 * Limits on depth and size go in as an argument to Parse, after the source name that prefixes
 * messages.
 */
#include "engine/json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using engine::json::Limits;
using engine::json::Parse;

std::string ParsedString(const std::string& text) {
    auto r = Parse(text);
    // The streamed part runs only when the check fails, so error() is not asked of a successful
    // result.
    EXPECT_TRUE(r) << text << " -> " << r.error();
    if (!r) return {};
    EXPECT_TRUE(r->is_string()) << text;
    // EXPECT_TRUE goes on after a failure, so the type is tested again here: get<std::string>()
    // throws on a value of another type.
    return r->is_string() ? r->get<std::string>() : std::string();
}

TEST(JsonStrings, EscapesAndUtf8Decode) {
    struct Case {
        const char* text;
        // A std::string, since the last case expects one NUL byte; compared through a const char*
        // it would end at length 0.
        std::string expected;
    };
    // The surrogate pair works out as 0x10000 + 0x3D * 0x400 + 0 = 0x1F600, which takes four bytes
    // in UTF-8.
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
    // The edges of double are included: the largest finite value and the smallest subnormal must
    // both be accepted. 12345678901234567890 is too big for a signed 64-bit integer but fits an
    // unsigned one.
    const Case cases[] = {
        {"0", 0.0},
        {"-0", -0.0},
        {"-0.0", -0.0},
        {"12.5e-1", 1.25},
        {"1E+3", 1000.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"12345678901234567890", 12345678901234567890.0},
        {"123456789012345678901234", 123456789012345678901234.0},  // past 64 bits: read as a double
        {"-4.9e-324", -4.9e-324},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.text);
        ASSERT_TRUE(r) << c.text << " -> " << r.error();
        ASSERT_TRUE(r->is_number()) << c.text;
        const double d = r->get<double>();
        EXPECT_EQ(d, c.expected) << c.text;
        // -0.0 == 0.0 holds, so the comparison above cannot tell them apart; only the sign bit
        // shows that "-0" kept its minus.
        EXPECT_EQ(std::signbit(d), std::signbit(c.expected)) << c.text << ": the sign of zero is kept";
    }
}

TEST(JsonStructure, ObjectsKeepOrderAndNest) {
    auto r = Parse(R"( {"b": [1, true, null, {"x": "y"}], "a": {}, "c": []} )");
    ASSERT_TRUE(r) << r.error();
    const auto& v = *r;
    std::vector<std::string> keys;
    for (const auto& [key, value] : v.items()) keys.push_back(key);
    // The keys are deliberately not in alphabetical order: a container that sorts them would give
    // a, b, c and fail here.
    ASSERT_EQ(keys, (std::vector<std::string>{"b", "a", "c"}));
    const auto& b = v.at("b");
    ASSERT_EQ(b.size(), 4u);
    EXPECT_TRUE(b[1].is_boolean());
    EXPECT_TRUE(b[2].is_null());
    EXPECT_EQ(b[3].at("x"), "y");
    EXPECT_TRUE(v.at("a").is_object());
    EXPECT_FALSE(v.contains("missing"));
}

TEST(JsonErrors, RefusedWithPosition) {
    struct Case {
        std::string text;
        // Lines and columns both count from 1. Input that ends too early is placed one past its
        // last character, so "\"abc" gives column 5 and an empty text column 1.
        int line;
        int column;
        const char* fragment;
    };
    // Keys are compared within one object: in the fourth case "a" occurs at three places in
    // different objects without complaint, and the error falls on the second "x\"" at column 41,
    // its opening quote.
    const Case cases[] = {
        {"[1, 2,]", 1, 7, "unexpected ']'"},
        {"{\"a\": 1,\n }", 2, 2, "unexpected '}'"},
        {"{\"a\": 1, \"a\": 2}", 1, 10, "duplicate key \"a\""},
        {"{\"b\": {\"a\": 1}, \"a\": {\"a\": 2, \"x\\\"\": 3, \"x\\\"\": 4}}", 1, 41, "duplicate key \"x\"\""},
        // A token that does not belong is placed at its first character.
        {"[01]", 1, 2, "unexpected number"},
        {"{\"a\" \"b\"}", 1, 6, "unexpected string literal; expected ':'"},
        {"[1 true]", 1, 4, "unexpected true literal"},
        {"[1.]", 1, 4, "expected digit after '.'"},
        {"[-]", 1, 3, "expected digit after '-'"},
        {"1e400", 1, 1, "number out of range"},
        {"[1, -1e400]", 1, 5, "number out of range"},
        {"[\"\\ud800\"]", 1, 9, "surrogate"},
        {"[\"\\ud800\\u0041\"]", 1, 14, "surrogate"},
        {"[\"\\udc00\"]", 1, 8, "surrogate"},
        {"[\"\\x\"]", 1, 4, "after backslash"},
        {"[\"\\u12G4\"]", 1, 7, "4 hex digits"},
        {"[\"a\tb\"]", 1, 4, "control character"},
        {"\"abc", 1, 5, "missing closing quote"},
        {"\"\xC0\x80\"", 1, 2, "UTF-8"},          // overlong NUL
        {"\"\xED\xA0\x80\"", 1, 3, "UTF-8"},      // surrogate written as UTF-8
        {"\"\xFF\"", 1, 2, "UTF-8"},
        {"\"\xE2\x82\"", 1, 3, "UTF-8"},          // truncated before the closing quote
        {"[\xC3\xA9]", 1, 2, "invalid literal"},  // UTF-8 outside a string
        {"", 1, 1, "unexpected end of input"},
        {"   \n  ", 2, 3, "unexpected end of input"},
        {"{} {}", 1, 4, "expected end of input"},
        {"[1 2]", 1, 4, "expected ']'"},
        {"{\"a\" 1}", 1, 6, "expected ':'"},
        {"{a: 1}", 1, 2, "object key"},
        {"[tru]", 1, 5, "invalid literal"},
        {"// note\n{}", 1, 1, "invalid literal"},
        // Columns count characters: the two-byte e-acute counts once.
        {"{\n  \"caf\xC3\xA9\": 1,\n  \"x\": ]\n}", 3, 8, "unexpected ']'"},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.text, "data/rooms.json");
        ASSERT_FALSE(r) << c.text;
        const std::string where = "data/rooms.json: line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
        // rfind with start position 0 can match only at the front, so this tests that the message
        // begins with the source and position. The fragment may stand anywhere after it.
        EXPECT_EQ(r.error().rfind(where, 0), 0u) << c.text << " -> " << r.error();
        EXPECT_NE(r.error().find(c.fragment), std::string::npos) << c.text << " -> " << r.error();
        // One readable line: no library prefix, none of the bytes it last read.
        EXPECT_EQ(r.error().find("json.exception"), std::string::npos) << r.error();
        EXPECT_EQ(r.error().find("last read"), std::string::npos) << r.error();
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // never compare as 0x80 or more.
        for (char ch : r.error()) EXPECT_FALSE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x80) << r.error();
    }
}

TEST(JsonErrors, WithoutASourceTheMessageStartsAtTheLine) {
    auto r = Parse("[1,]");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().rfind("line 1, column 4: ", 0), 0u) << r.error();
}

TEST(JsonLimits, DepthAndSize) {
    Limits limits;
    limits.maxDepth = 8;
    // Eight levels against a limit of 8 must pass, so the limit itself is still allowed.
    const std::string eight = std::string(8, '[') + std::string(8, ']');
    EXPECT_TRUE(Parse(eight, "", limits));
    // Four arrays around five objects: one level past the limit, mixing both kinds.
    auto nine = Parse(R"([[[[{"a":{"a":{"a":{"a":{"a":0}}}}}]]]])", "", limits);
    // The four arrays take columns 1 to 4 and the first object opens at 5. Each further object
    // opens five columns on, at 10, 15, 20 and 25, and the one at 25 is the ninth level.
    ASSERT_FALSE(nine);
    EXPECT_EQ(nine.error(), "line 1, column 25: nesting deeper than 8 levels");

    // A hostile file must not exhaust the stack with the default limits either.
    auto deep = Parse(std::string(100000, '['));
    ASSERT_FALSE(deep);
    // The brackets are never closed, yet the error is about depth: parsing stops at the 65th
    // bracket and does not go on to the end of the input.
    EXPECT_EQ(deep.error(), "line 1, column 65: nesting deeper than 64 levels");

    // The first text has 9 bytes and the second 11. The refusal carries no line or column, since
    // it concerns the input as a whole.
    limits.maxBytes = 10;
    EXPECT_TRUE(Parse("[1,2,3,4]", "", limits));
    auto big = Parse("[1,2,3,4,5]", "big.json", limits);
    ASSERT_FALSE(big);
    EXPECT_EQ(big.error(), "big.json: input is larger than 10 bytes");
}

TEST(JsonInput, ByteOrderMarkIsSkipped) {
    auto r = Parse("\xEF\xBB\xBF{\"a\": 1}");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->at("a").get<double>(), 1.0);
}

}  // namespace
