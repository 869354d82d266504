// Coin arithmetic against a wide reference (long double value x 1000^notation) over seeded
// random amounts: how much precision the float mantissa keeps, and where it gives it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "game/core/currency_unit.hpp"

namespace brindlewick {
namespace {

using Wide = long double;

Wide WideOf(const CurrencyUnit& u) {
    return static_cast<Wide>(u.Value) * std::pow(1000.0L, static_cast<int>(u.Notation));
}

int Nt(const CurrencyUnit& u) { return static_cast<int>(u.Notation); }

// Normalised amounts, value in [1, 1000), notation 0..20: what play holds between operations.
class CurrencyPropertyTest : public ::testing::Test {
protected:
    CurrencyUnit Draw() {
        std::uniform_real_distribution<float> value(1.0f, 1000.0f);
        std::uniform_int_distribution<int> notation(0, 20);
        const float v = value(rng_);
        return CurrencyUnit(v, static_cast<Notations>(notation(rng_)));
    }
    static constexpr int kPairs = 4000;
    std::mt19937 rng_{20240611u};
};

// Each operand is rounded a few times (rescaling by the float 0.001, the sum, the division by
// 1000), so a sum is within about four half-steps of the exact one: 2^-24 is about 6e-8.
constexpr Wide kSumBound = 2.5e-7L;

TEST_F(CurrencyPropertyTest, AdditionStaysWithinFloatPrecision) {
    Wide worst = 0;
    int dropped = 0;
    for (int i = 0; i < kPairs; ++i) {
        const CurrencyUnit a0 = Draw();
        const CurrencyUnit b0 = Draw();
        CurrencyUnit a = a0;
        CurrencyUnit b = b0;
        ASSERT_EQ(a.AddCurrency(b), CurrencyStatus::Ok);
        const Wide exact = WideOf(a0) + WideOf(b0);
        const Wide rel = std::fabs(WideOf(a) - exact) / exact;
        worst = std::max(worst, rel);
        EXPECT_LT(rel, kSumBound) << a0.Value << "@" << Nt(a0) << " + " << b0.Value << "@" << Nt(b0);
        if (std::abs(Nt(a0) - Nt(b0)) > 3) {
            // The smaller addend is dropped whole: the result is the larger operand as it was.
            ++dropped;
            const CurrencyUnit& larger = Nt(a0) > Nt(b0) ? a0 : b0;
            EXPECT_EQ(a, larger);
            EXPECT_LT(rel, 1e-9L);  // what is dropped lies far below float precision anyway
        }
    }
    EXPECT_GT(dropped, kPairs / 2);  // the draw does reach the dropping regime
    std::printf("addition: worst relative error %.3Le over %d pairs, %d dropped\n", worst,
                kPairs, dropped);
}

TEST_F(CurrencyPropertyTest, SubtractionOfASmallerAmountLosesAtMostTheLargerOnesPrecision) {
    Wide worst = 0;
    int done = 0;
    for (int i = 0; i < kPairs; ++i) {
        CurrencyUnit a0 = Draw();
        CurrencyUnit b0 = Draw();
        if (WideOf(a0) < WideOf(b0)) std::swap(a0, b0);
        CurrencyUnit a = a0;
        CurrencyUnit b = b0;
        const CurrencyStatus status = a.SubtractCurrency(b);
        ASSERT_EQ(status, CurrencyStatus::Ok);
        ++done;
        const Wide exact = WideOf(a0) - WideOf(b0);
        // Cancellation: the error is relative to the minuend, not to the difference.
        const Wide rel = std::fabs(WideOf(a) - exact) / WideOf(a0);
        worst = std::max(worst, rel);
        EXPECT_LT(rel, kSumBound) << a0.Value << "@" << Nt(a0) << " - " << b0.Value << "@" << Nt(b0);
    }
    std::printf("subtraction: worst error relative to the minuend %.3Le over %d pairs\n", worst,
                done);
}

TEST_F(CurrencyPropertyTest, FullComparisonAgreesWithTheWideOrder) {
    for (int i = 0; i < kPairs; ++i) {
        const CurrencyUnit a0 = Draw();
        CurrencyUnit b0 = Draw();
        // A quarter of the pairs each: one operation off normalisation (value up to 10^6),
        // a near tie at the same notation, a near tie across notations, both one step off.
        if (i % 4 == 1 && Nt(b0) > 0) {
            b0 = CurrencyUnit(b0.Value * 1000.0f, static_cast<Notations>(Nt(b0) - 1));
        } else if (i % 4 == 2) {
            b0 = CurrencyUnit(a0.Value * 1.0001f, a0.Notation);
        } else if (i % 4 == 3 && Nt(a0) > 0) {
            b0 = CurrencyUnit(a0.Value * 1000.0f * 1.001f, static_cast<Notations>(Nt(a0) - 1));
        }
        const Wide wa = WideOf(a0);
        const Wide wb = WideOf(b0);
        // Ties within float precision are decided by the representation; they are not drawn.
        ASSERT_GT(std::fabs(wa - wb), 1e-6L * std::max(wa, wb));
        const CurrencyCompare expected = wa > wb ? CurrencyCompare::greater : CurrencyCompare::less;
        CurrencyUnit a = a0;
        CurrencyUnit b = b0;
        EXPECT_EQ(CompareCurrency(a, b), expected)
            << a0.Value << "@" << Nt(a0) << " vs " << b0.Value << "@" << Nt(b0);
    }
}

}  // namespace
}  // namespace brindlewick
