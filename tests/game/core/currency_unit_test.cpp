// Coin amounts: normalisation, arithmetic, both comparisons, refusals and the display string.
#include "game/core/currency_unit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/platform/log.hpp"
#include "engine/platform/services.hpp"

namespace brindlewick {
namespace {

using N = Notations;

// Casts without a range check, so the tables can build notations outside the named ones, such as
// -3 or 40.
N At(std::int32_t n) { return static_cast<N>(n); }

// Prints the raw fields instead of calling `ToDisplayString`, which would normalise the amount and
// so hide the state a failure message has to show.
std::string Show(const CurrencyUnit& u) {
    return std::to_string(u.Value) + " at " + std::to_string(static_cast<int>(u.Notation));
}

// Values within a few float steps; notation exact.
void ExpectAmount(const CurrencyUnit& got, float value, N notation, const std::string& where) {
    EXPECT_EQ(got.Notation, notation) << where << ": got " << Show(got);
    // The margin is relative plus absolute: about 0.001 at 999, and still 1e-6 when the expected
    // value is 0, where a purely relative margin would shrink to nothing.
    EXPECT_NEAR(got.Value, value, std::fabs(value) * 1e-6f + 1e-6f) << where << ": got " << Show(got);
}

// Captures the log for one test.
class CurrencyLogTest : public ::testing::Test {
protected:
    // `scope_` is built from the address of `log_`, so the log has to be the earlier member.
    CurrencyLogTest() : scope_(MakeServices(&log_)) {}
    // Static because it runs while the fixture's members are still being initialised; it needs
    // nothing but the pointer.
    static engine::Services MakeServices(engine::Log* l) {
        engine::Services s;
        s.log = l;
        return s;
    }
    // Keep this above `scope_`: members are built in declaration order and destroyed in reverse,
    // so the log exists before the scope refers to it and is still there when the scope ends.
    engine::MemoryLog log_;
    engine::ScopedServices scope_;
};

// The stored values run in groups of five: plain, K, M, T, Q. Group a starts at 5, so aK is 6 and
// aQ is 9; group c starts at 15, so cQ is 19. The last three cases lie just past either end of the
// range and at the int32 limit.
TEST(NotationsTest, NamesFollowTheStoredValues) {
    struct Case {
        std::int32_t value;
        const char* name;
    };
    const Case cases[] = {{0, "s"},   {1, "K"},   {4, "Q"},   {5, "a"},   {6, "aK"}, {9, "aQ"},
                          {10, "b"},  {19, "cQ"}, {25, "e"},  {33, "fT"}, {34, "fQ"},
                          {35, ""},   {-1, ""},   {std::numeric_limits<std::int32_t>::max(), ""}};
    for (const Case& c : cases) EXPECT_EQ(NotationName(At(c.value)), c.name) << c.value;
    // Ties the count to the last enumerator: fQ is 34, so the count is 35. A notation added after
    // fQ must move both.
    EXPECT_EQ(static_cast<int>(N::fQ), kNotationCount - 1);
}

// The constructor neither normalises nor checks the range: two million at notation -3 is stored as
// it stands. Other tests rely on this to set up amounts that are one or more steps off.
TEST(CurrencyUnitTest, ConstructorKeepsValuesAsGivenAndZeroIsZeroAtS) {
    const CurrencyUnit raw(2000000.0f, At(-3));
    EXPECT_EQ(raw.Value, 2000000.0f);
    EXPECT_EQ(raw.Notation, At(-3));
    const CurrencyUnit copy(raw);
    EXPECT_EQ(copy, raw);
    EXPECT_EQ(CurrencyUnit::Zero(), CurrencyUnit(0.0f, N::s));
    EXPECT_EQ(CurrencyUnit(), CurrencyUnit::Zero());
}

// A value above 1000 is divided by 1000 and moves up one notation; a value below 1 is multiplied
// by 1000 and moves down one, unless it is already at s. A notation still negative after that is
// set to s with the value untouched, so 5000 at -1 becomes 5 at s by the step, and 5 at -2 becomes
// 5 at s by the clamp.
TEST(CurrencyUnitTest, CorrectNotationTakesExactlyOneStep) {
    struct Case {
        CurrencyUnit in;
        float value;
        N notation;
    };
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {{1000.0f, N::s}, 1000.0f, N::s},         // 1000 itself stays
        {{1000.5f, N::s}, 1.0005f, N::K},         // just above goes up
        {{0.0f, N::s}, 0.0f, N::s},               // fractions at s stay
        {{0.5f, N::s}, 0.5f, N::s},
        {{-5.0f, N::s}, -5.0f, N::s},
        {{1.0f, N::K}, 1.0f, N::K},               // 1 itself stays
        {{0.5f, N::K}, 500.0f, N::s},
        {{0.0001f, N::M}, 0.1f, N::K},            // one step only, still below 1
        {{1500000.0f, N::s}, 1500.0f, N::K},      // shown as 1500K
        {{-2.0f, N::M}, -2000.0f, N::K},          // negative values step down too
        {{5.0f, At(-2)}, 5.0f, N::s},             // a negative notation becomes s
        {{5000.0f, At(-1)}, 5.0f, N::s},          // after the step
        {{2000.0f, At(top)}, 2000.0f, At(top)},   // the notation never wraps around
    };
    for (const Case& c : cases) {
        CurrencyUnit u = c.in;
        u.CorrectNotation();
        ExpectAmount(u, c.value, c.notation, Show(c.in));
    }
}

// Displaying an amount changes it: each call takes one normalising step before formatting. The
// first call turns 2000000 at s into 2000 at K, the second gives 2 at M, and from there further
// calls leave it alone.
TEST(CurrencyUnitTest, TwoMillionAtSReachesMOneStepAtATime) {
    CurrencyUnit u(2000000.0f, N::s);
    EXPECT_EQ(u.ToDisplayString(), "2000K");
    EXPECT_EQ(u.ToDisplayString(), "2M");
    EXPECT_EQ(u.ToDisplayString(), "2M");
    EXPECT_EQ(u, CurrencyUnit(2.0f, N::M));
}

// Shared by the addition and subtraction tables. The argument gets its own expected fields because
// both operations rewrite it as well as the receiver.
struct ArithCase {
    CurrencyUnit a;
    CurrencyUnit b;
    float value;  // the result
    N notation;
    float argValue;  // the argument afterwards: normalised or rescaled in place
    N argNotation;
};

// Operands are first brought to the higher notation, each notation of distance scaling the lower
// one by 0.001. For 999 s + 1 K that gives 0.999 + 1 = 1.999 K. If the receiver was the lower one,
// the argument ends up holding the sum; if the argument was the lower one, it keeps its old
// notation with the scaled value, here 0.999 at s. From a distance of four on, as with Q and s,
// the lower amount is left out.
TEST(CurrencyUnitTest, AdditionTable) {
    const ArithCase cases[] = {
        {{999, N::s}, {1, N::K}, 1.999f, N::K, 1.999f, N::K},    // the sum is copied back
        {{1, N::K}, {999, N::s}, 1.999f, N::K, 0.999f, N::s},    // rescaled, notation kept
        {{0, N::s}, {1, N::Q}, 1, N::Q, 1, N::Q},                // a negligible this
        {{1, N::Q}, {1, N::s}, 1, N::Q, 1, N::s},                // a negligible argument
        {{1, N::T}, {500, N::s}, 1, N::T, 5e-7f, N::s},          // three apart still adds
        {{5, N::K}, {5, N::K}, 10, N::K, 5, N::K},
        {{600, N::K}, {500, N::K}, 1.1f, N::M, 500, N::K},       // normalised after the sum
        {{1000, N::s}, {1, N::s}, 1.001f, N::K, 1, N::s},
        {{1500000, N::s}, {1, N::M}, 2.5f, N::M, 1, N::M},       // two steps before comparing
        {{0, N::s}, {0, N::s}, 0, N::s, 0, N::s},
    };
    for (const ArithCase& c : cases) {
        CurrencyUnit a = c.a;
        CurrencyUnit b = c.b;
        EXPECT_EQ(a.AddCurrency(b), CurrencyStatus::Ok);
        const std::string where = Show(c.a) + " + " + Show(c.b);
        ExpectAmount(a, c.value, c.notation, where);
        ExpectAmount(b, c.argValue, c.argNotation, where + " (argument)");
    }
}

// Passing a copy is how a caller keeps a price intact, since the argument is rewritten. The wallet
// then holds 1.999 K, which one-decimal rounding shows as 2K.
TEST(CurrencyUnitTest, AdditionOfACopyLeavesTheOriginal) {
    const CurrencyUnit price(999.0f, N::s);
    CurrencyUnit wallet(1.0f, N::K);
    wallet.AddCurrency(CurrencyUnit(price));
    EXPECT_EQ(price, CurrencyUnit(999.0f, N::s));
    EXPECT_EQ(wallet.ToDisplayString(), "2K");
}

// The difference is taken at the higher notation and then normalised by one step: 2000000 s
// becomes 2 M, minus 1.5 M leaves 0.5 M, stored as 500 K. With equal notations the result may go
// negative: 5 K - 6 K is -1 K, and since -1 is below 1 it steps down to -1000 s.
TEST(CurrencyUnitTest, SubtractionTable) {
    const ArithCase cases[] = {
        {{1, N::K}, {999, N::s}, 1.0f, N::s, 0.999f, N::s},      // about 0.001 K, one step down
        {{5, N::K}, {5, N::K}, 0, N::s, 5, N::K},
        {{1, N::M}, {999, N::K}, 1, N::K, 0.999f, N::K},
        {{5, N::K}, {6, N::K}, -1000, N::s, 6, N::K},            // equal notation: no value check
        {{1, N::Q}, {1, N::s}, 1, N::Q, 1, N::s},                // negligible argument
        {{2000000, N::s}, {1.5f, N::M}, 500, N::K, 1.5f, N::M},
    };
    for (const ArithCase& c : cases) {
        CurrencyUnit a = c.a;
        CurrencyUnit b = c.b;
        EXPECT_EQ(a.SubtractCurrency(b), CurrencyStatus::Ok);
        const std::string where = Show(c.a) + " - " + Show(c.b);
        // The cancellation leaves float noise of the larger operand's size.
        EXPECT_EQ(a.Notation, c.notation) << where;
        // An absolute margin wider than that of `ExpectAmount` is needed here. In 1 K - 999 s the
        // operands are rounded in steps of about 6e-8, and the step down to s multiplies that
        // error by 1000, to about 6e-5 on a result of 1.
        EXPECT_NEAR(a.Value, c.value, 1e-3f) << where << ": got " << Show(a);
        ExpectAmount(b, c.argValue, c.argNotation, where + " (argument)");
    }
}

// The refusal depends on the notations after normalising, not on the values given. 1500 s becomes
// 1.5 K and 0.5 T becomes 500 M, so K is set against M and the call fails. That normalisation
// stays in both operands, but nothing is subtracted.
TEST_F(CurrencyLogTest, SubtractingAHigherNotationFailsAndKeepsBothAmounts) {
    struct Case {
        CurrencyUnit a;
        CurrencyUnit b;
        CurrencyUnit aAfter;  // only the normalisation applied so far
        CurrencyUnit bAfter;
    };
    const Case cases[] = {
        {{999, N::K}, {1, N::M}, {999, N::K}, {1, N::M}},
        {{0, N::s}, {1, N::K}, {0, N::s}, {1, N::K}},
        {{1500, N::s}, {0.5f, N::T}, {1.5f, N::K}, {500, N::M}},  // 1.5 K vs 500 M
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the message found below can only come from this
        // subtraction.
        log_.Clear();
        CurrencyUnit a = c.a;
        CurrencyUnit b = c.b;
        EXPECT_EQ(a.SubtractCurrency(b), CurrencyStatus::SubtractGreater);
        ExpectAmount(a, c.aAfter.Value, c.aAfter.Notation, Show(c.a));
        ExpectAmount(b, c.bAfter.Value, c.bAfter.Notation, Show(c.b));
        // The text is matched exactly as it is logged, spelling included, so the two have to
        // change together.
        EXPECT_TRUE(log_.Contains("Substracting Greater Currency is Not Possible"));
    }
}

// One normalising step is taken before the product and one after it. 2000 s becomes 2 K and then 4
// K; 2 K x 0.4 is 0.8 K, which steps down to 800 s. A product of zero also moves down just one
// notation, so 5 M x 0 ends at K and not at s.
TEST(CurrencyUnitTest, MultiplicationTable) {
    struct Case {
        CurrencyUnit a;
        float factor;
        float value;
        N notation;
    };
    const Case cases[] = {
        {{2, N::K}, 0.4f, 800, N::s},
        {{2, N::K}, 0, 0, N::s},
        {{5, N::M}, 0, 0, N::K},          // one step after the product
        {{500, N::s}, 3, 1.5f, N::K},
        {{1, N::K}, 1000, 1000, N::K},    // 1000 itself stays
        {{3, N::s}, -1, -3, N::s},
        {{2000, N::s}, 2, 4, N::K},       // normalised before the product as well
    };
    for (const Case& c : cases) {
        CurrencyUnit a = c.a;
        EXPECT_EQ(a.MultiplyCurrency(c.factor), CurrencyStatus::Ok);
        ExpectAmount(a, c.value, c.notation, Show(c.a) + " x " + std::to_string(c.factor));
    }
}

// Each float step rounds on its own: with a fused multiply-add these cases give other bits.
TEST(CurrencyUnitTest, RescaledSumsRoundEachStep) {
    // The volatile objects force each product to be rounded and stored as a float before the sum,
    // so the compiler cannot fuse the reference calculation itself.
    volatile float scale = 0.001f;
    {
        CurrencyUnit a(891.427979f, N::s);
        CurrencyUnit b(62.776001f, N::K);
        volatile float scaled = a.Value * scale;
        const float separate = scaled + b.Value;
        // Guards the choice of inputs: if both ways of rounding gave the same bits, the exact
        // comparison below would prove nothing. Replacement numbers must pass this too.
        ASSERT_NE(separate, std::fmaf(a.Value, 0.001f, b.Value));
        a.AddCurrency(b);
        EXPECT_EQ(a, CurrencyUnit(separate, N::K));
    }
    {
        // The mirrored case: here the argument has the lower notation, so it is `b` that gets
        // scaled, and the fused form negates it.
        CurrencyUnit a(723.492981f, N::K);
        CurrencyUnit b(712.799011f, N::s);
        volatile float scaled = b.Value * scale;
        const float separate = a.Value - scaled;
        ASSERT_NE(separate, std::fmaf(-b.Value, 0.001f, a.Value));
        EXPECT_EQ(a.SubtractCurrency(b), CurrencyStatus::Ok);
        EXPECT_EQ(a, CurrencyUnit(separate, N::K));
    }
}

// The check has to come before any normalising, as 1500 s would otherwise be left as 1.5 K. It
// covers the receiver as well as the argument, and for a multiplication also the product: 500 x
// 1e37 is 5e39, beyond the float maximum of about 3.4e38, so it must be tested before it is
// stored.
TEST_F(CurrencyLogTest, NonFiniteInputsAreRefusedAndChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    enum class Op { Add, Subtract, Multiply };
    struct Case {
        Op op;
        CurrencyUnit a;
        CurrencyUnit b;  // the argument, or the factor in b.Value
    };
    // The amounts are one step off on purpose: a refusal must not even normalise them.
    const Case cases[] = {
        {Op::Add, {1500, N::s}, {nan, N::K}},
        {Op::Add, {1500, N::s}, {inf, N::s}},
        {Op::Add, {nan, N::s}, {1500, N::s}},
        {Op::Subtract, {1500, N::K}, {-inf, N::s}},
        {Op::Subtract, {inf, N::K}, {1, N::s}},
        {Op::Multiply, {1500, N::s}, {nan, N::s}},
        {Op::Multiply, {1500, N::s}, {-inf, N::s}},
        {Op::Multiply, {500, N::s}, {1e37f, N::s}},  // finite inputs, infinite product
    };
    for (const Case& c : cases) {
        log_.Clear();
        CurrencyUnit a = c.a;
        CurrencyUnit b = c.b;
        // Starts as Ok so that an operation missing from the switch fails the status check below.
        CurrencyStatus status = CurrencyStatus::Ok;
        switch (c.op) {
            case Op::Add: status = a.AddCurrency(b); break;
            case Op::Subtract: status = a.SubtractCurrency(b); break;
            case Op::Multiply: status = a.MultiplyCurrency(b.Value); break;
        }
        const std::string where = Show(c.a) + " with " + Show(c.b);
        EXPECT_EQ(status, CurrencyStatus::NotFinite) << where;
        // Bitwise: NaN never compares equal.
        EXPECT_EQ(std::memcmp(&a, &c.a, sizeof a), 0) << where << ": got " << Show(a);
        EXPECT_EQ(std::memcmp(&b, &c.b, sizeof b), 0) << where << " (argument)";
        EXPECT_TRUE(log_.Contains("non-finite")) << where;
    }
}

// The notation-only comparison takes one step on each operand and then ignores the values, so 5 K
// and 999 K are equal to it. Where it finds equal notations, the full comparison goes on to the
// values: 1001 s becomes 1.001 K and beats 1 K.
TEST(CurrencyCompareTest, NotationOnlyAndFullComparison) {
    struct Case {
        CurrencyUnit a;
        CurrencyUnit b;
        CurrencyCompare notationOnly;
        CurrencyCompare full;
    };
    using C = CurrencyCompare;
    const Case cases[] = {
        {{5, N::K}, {999, N::K}, C::equal, C::less},
        {{999, N::K}, {5, N::K}, C::equal, C::greater},
        {{2000000, N::s}, {1.5f, N::M}, C::less, C::equal},   // the second pass decides
        {{1000, N::K}, {1, N::M}, C::less, C::less},          // 1000 itself stays
        {{1, N::M}, {1000, N::K}, C::greater, C::greater},
        {{999, N::s}, {1, N::K}, C::less, C::less},
        {{1001, N::s}, {1, N::K}, C::equal, C::greater},      // 1.001 K after one step
        {{0, N::s}, {0, N::s}, C::equal, C::equal},
        {{1, N::s}, {0.5f, N::s}, C::equal, C::greater},
        {{0.5f, N::K}, {499, N::s}, C::equal, C::greater},    // 500 s after one step
        {{7, At(-4)}, {7, N::s}, C::equal, C::equal},
    };
    for (const Case& c : cases) {
        const std::string where = Show(c.a) + " vs " + Show(c.b);
        CurrencyUnit a = c.a;
        CurrencyUnit b = c.b;
        EXPECT_EQ(a.CompareCurrencyUnit(b), c.notationOnly) << where;
        // Takes fresh copies, because the call above has already moved `a` and `b` one step.
        // Reusing them would start 2000000 s at 2000 K and test a different case.
        EXPECT_EQ(CompareCurrency(CurrencyUnit(c.a), CurrencyUnit(c.b)), c.full) << where;
    }
}

// Operands two steps off: the second notation-only pass answers `equal` for 2 M against 500 M.
// Kept as the game has it; amounts one step off at most (all that play produces) compare right.
TEST(CurrencyCompareTest, FullComparisonNormalisesBothOperandsInPlace) {
    // Two passes run, each stepping both operands: 2000000 s goes to 2000 K and then 2 M, while
    // 0.5 T goes to 500 M and stays there.
    CurrencyUnit a(2000000.0f, N::s);
    CurrencyUnit b(0.5f, N::T);
    EXPECT_EQ(CompareCurrency(a, b), CurrencyCompare::equal);
    EXPECT_EQ(a, CurrencyUnit(2.0f, N::M));
    EXPECT_EQ(b, CurrencyUnit(500.0f, N::M));
}

// The single step comes before the rounding, so 999.96 K does not move up and is then rounded to
// 1000K, while 1000.04 K first becomes 1.00004 M and shows as 1M. Notations past fQ are written as
// a power of ten with three times the notation as exponent: 40 gives e120. A value that rounds to
// zero loses its minus sign.
TEST(CurrencyDisplayTest, BoundaryPairsSideBySide) {
    struct Case {
        CurrencyUnit in;
        const char* text;
    };
    const Case cases[] = {
        {{999, N::s}, "999"},         {{1000, N::s}, "1000"},      {{1000.5f, N::s}, "1K"},
        {{999.9f, N::K}, "999.9K"},   {{999.96f, N::K}, "1000K"},  {{1000.04f, N::K}, "1M"},
        {{0, N::s}, "0"},             {{0.5f, N::s}, "0.5"},       {{0.04f, N::s}, "0"},
        {{12.34f, N::s}, "12.3"},     {{5, N::s}, "5"},            {{999.96f, N::s}, "1000"},
        {{0.05f, N::s}, "0.1"},       {{0.25f, N::s}, "0.3"},      {{1.45f, N::s}, "1.5"},
        {{0.95f, N::s}, "1"},         {{2.45f, N::s}, "2.5"},      {{2.449f, N::s}, "2.4"},
        {{-12.34f, N::s}, "-12.3"},   {{-0.05f, N::s}, "-0.1"},    {{-0.04f, N::s}, "0"},
        {{-0.0f, N::s}, "0"},         {{-1500, N::s}, "-1500"},    {{1.5f, N::aM}, "1.5aM"},
        {{1000, N::bQ}, "1000bQ"},    {{1, N::fQ}, "1fQ"},         {{12.34f, N::K}, "12.3K"},
        {{1.5f, At(40)}, "1.5e120"},  {{2, At(35)}, "2e105"},      {{3, At(-2)}, "3"},
        {{123456.7f, N::s}, "123.5K"},
        {{2e9f, N::s}, "2000000K"},   // one step only
        {{0.0001f, N::M}, "0.1K"},
    };
    for (const Case& c : cases) {
        CurrencyUnit u = c.in;
        EXPECT_EQ(u.ToDisplayString(), c.text) << Show(c.in);
    }
}

// Rounding goes through seven significant decimal digits first and one decimal place second.
// 16777216 therefore shows as 16777220, and 0.95f, stored slightly below 0.95, still rounds up to
// 1 in the table above. Large values are written out in full, without an exponent.
TEST(CurrencyDisplayTest, ValueFormatBeyondTheUsualRange) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {16777216.0f, "16777220"},  // seven significant digits before the decimal rounding
        {1234567.0f, "1234567"},
        {123456.78f, "123456.8"},
        {3e38f, "300000000000000000000000000000000000000"},
        {1e-30f, "0"},
        {0.0499999f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatAmountValue(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace brindlewick
