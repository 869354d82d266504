// The strict readers of the remote answers: what each accepts, and everything it gives nothing for.
#include "game/ads/remote_answers.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brindlewick {
namespace {

// White space is dropped at the ends only, so "\n\n0\n" gives 0 while "1 2" gives nothing. Leading
// zeros stay decimal ("007" is 7), and 2147483647 is the largest number taken: one more gives
// nothing instead of wrapping round. The row with "12\0" passes its length, so the NUL is part of
// the answer and spoils it.
TEST(RemoteAnswers, ASwitchAnswerIsAWholeNumberWithWhiteSpaceAroundAtMost) {
    struct Case {
        std::string answer;
        std::optional<int> number;
    } cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"12\n", 12},
        {"\t13\r\n", 13},
        {"\n\n0\n", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" \r\n", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"-12", std::nullopt},
        {"+12", std::nullopt},
        {"12.0", std::nullopt},
        {"0x0C", std::nullopt},
        {std::string("12\0", 3), std::nullopt},
        {"\xEF\xBB\xBF" "12", std::nullopt},  // a byte-order mark is not white space
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSwitchNumber(c.answer), c.number) << '"' << c.answer << '"';
}

// A digit must be 1 to 5, and repeats are allowed: "1111122222" is ten digits and passes, an
// eleventh is refused. "123456" is short enough and fails on its 6, "0123" on its 0.
TEST(RemoteAnswers, APriorityAnswerIsOneToTenNetworkDigits) {
    struct Case {
        std::string answer;
        std::optional<std::string> text;
    } cases[] = {
        {"12345", "12345"},
        {"21", "21"},
        {"5", "5"},
        {" 54321\n", "54321"},
        {"1111122222", "1111122222"},
        {"11111222223", std::nullopt},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"123456", std::nullopt},
        {"0123", std::nullopt},
        {"21x", std::nullopt},
        {"1 2", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParsePriorityText(c.answer), c.text) << '"' << c.answer << '"';
}

// The length limit lies between 128 and 129 characters. Colons, slashes and dots are allowed, so
// the web address in the last row fails on its '?' and '=', and "ünit" fails because its first
// letter is not ASCII.
TEST(RemoteAnswers, AnIdentifierIsLettersDigitsAndAFewMarks) {
    struct Case {
        std::string answer;
        std::optional<std::string> id;
    } cases[] = {
        {"clover-feed/rewarded/1", "clover-feed/rewarded/1"},
        {"ca-app-pub:1234.5678_x", "ca-app-pub:1234.5678_x"},
        {"  unit-7\r\n", "unit-7"},
        {std::string(128, 'a'), std::string(128, 'a')},
        {std::string(129, 'a'), std::nullopt},
        {"", std::nullopt},
        {"two words", std::nullopt},
        {"<html>", std::nullopt},
        {"unit;rm", std::nullopt},
        {"unit\n2", std::nullopt},
        {"ünit", std::nullopt},
        {"https://example.com/?a=b", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseIdentifier(c.answer), c.id) << '"' << c.answer << '"';
}

// A newline or control character becomes one '?', and of 40 characters the first 32 are kept
// before the dots.
TEST(RemoteAnswers, AnswersAreLoggedShortAndPrintable) {
    EXPECT_EQ(ShortForLog("12"), "\"12\"");
    EXPECT_EQ(ShortForLog("a\nb\x01"), "\"a?b?\"");
    EXPECT_EQ(ShortForLog(std::string(40, 'x')), "\"" + std::string(32, 'x') + "...\"");
}

}  // namespace
}  // namespace brindlewick
