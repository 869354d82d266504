// Level curves: the listed values, level 1 and below, and saturation at high levels.
#include "game/core/formulae_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace brindlewick {
namespace {

using N = Notations;
using F = FormulaeManager;
// Serves both as the saturation limit of the integer curves and as the most extreme level passed
// to them.
constexpr int kMax = std::numeric_limits<std::int32_t>::max();
constexpr int kMin = std::numeric_limits<std::int32_t>::min();

using MoneyCurve = CurrencyUnit (*)(int, const CurrencyUnit&);

// Pairs each money curve with its exact growth rate, so that the float factor and the results can
// be checked against double arithmetic.
struct NamedCurve {
    const char* name;
    MoneyCurve curve;
    double tenfoldEvery;  // levels per factor of ten
    float factor;
};

// A curve that grows tenfold every n levels has the factor 10^(1/n): about 1.2589 for the field
// with n = 10 and 1.7783 for the vet with n = 4. For feed and delivery the exponent per level is
// 0.085, hence 1 / 0.085 levels and a factor of about 1.2162.
const NamedCurve kCurves[] = {
    {"field", &F::CalculateFieldLevelUpgradeAmount, 10, F::kFieldFactor},
    {"manager", &F::CalculateManagerLevelUpgradeAmount, 5, F::kManagerFactor},
    {"vet", &F::CalculateVetLevelUpgradeAmount, 4, F::kVetFactor},
    {"feed", &F::CalculateFeedLevelUpgradeAmount, 1 / 0.085, F::kFeedFactor},
    {"delivery", &F::CalculateDeliveryLevelUpgradeAmount, 1 / 0.085, F::kDeliveryFactor},
};

// Flattens an amount to one number. A double has room for the largest case below: the vet at level
// 80 is about 10^21.75.
double Wide(const CurrencyUnit& u) {
    return static_cast<double>(u.Value) * std::pow(1000.0, static_cast<int>(u.Notation));
}

// Compared exactly, because an error in the factor compounds: reaching level 80 applies it 79
// times.
TEST(FormulaeManagerTest, FactorsAreTheNearestFloatsToTheirPowersOfTen) {
    for (const NamedCurve& c : kCurves) {
        EXPECT_EQ(c.factor, static_cast<float>(std::pow(10.0, 1.0 / c.tenfoldEvery))) << c.name;
    }
}

// Level n applies the factor n - 1 times. The vet at level 11 is 100 x 10^(10/4), about 31623,
// held as 31.62 K. The field at level 11 is expected at K, so its product has to end just above
// 1000; exactly 1000 would stay at s.
TEST(FormulaeManagerTest, MoneyCurvesListedValues) {
    struct Case {
        MoneyCurve curve;
        int level;
        float value;
        N notation;
    };
    const Case cases[] = {
        {&F::CalculateFieldLevelUpgradeAmount, 2, 125.89f, N::s},
        {&F::CalculateFieldLevelUpgradeAmount, 3, 158.49f, N::s},
        {&F::CalculateFieldLevelUpgradeAmount, 11, 1.0f, N::K},
        {&F::CalculateManagerLevelUpgradeAmount, 2, 158.49f, N::s},
        {&F::CalculateManagerLevelUpgradeAmount, 3, 251.19f, N::s},
        {&F::CalculateManagerLevelUpgradeAmount, 11, 10.0f, N::K},
        {&F::CalculateVetLevelUpgradeAmount, 2, 177.83f, N::s},
        {&F::CalculateVetLevelUpgradeAmount, 3, 316.23f, N::s},
        {&F::CalculateVetLevelUpgradeAmount, 11, 31.62f, N::K},
        {&F::CalculateFeedLevelUpgradeAmount, 2, 121.62f, N::s},
        {&F::CalculateFeedLevelUpgradeAmount, 3, 147.91f, N::s},
        {&F::CalculateDeliveryLevelUpgradeAmount, 2, 121.62f, N::s},
        {&F::CalculateDeliveryLevelUpgradeAmount, 3, 147.91f, N::s},
    };
    const CurrencyUnit init(100.0f, N::s);
    for (const Case& c : cases) {
        const CurrencyUnit got = c.curve(c.level, init);
        EXPECT_EQ(got.Notation, c.notation) << "level " << c.level;
        // The listed values are rounded to two decimals, so the margin has to cover that: 31.62
        // for 31.6228 is already off by about 9e-5 of the value.
        EXPECT_NEAR(got.Value, c.value, c.value * 2e-4f) << "level " << c.level;
    }
}

TEST(FormulaeManagerTest, MoneyCurvesKeepTheirArgumentAndStartFromIt) {
    for (const NamedCurve& c : kCurves) {
        // Deliberately one step off: level 1 and below give it back exactly as it was.
        const CurrencyUnit init(1500.0f, N::s);
        // The lowest int is included because computing level - 1 from it would overflow; levels up
        // to 1 must return before any such arithmetic.
        for (int level : {kMin, -5, 0, 1}) {
            EXPECT_EQ(c.curve(level, init), init) << c.name << " level " << level;
        }
        // Currency operations work in place, so a curve has to multiply a copy. Level 40 makes
        // sure the multiplying path is really taken.
        CurrencyUnit mutableInit(1500.0f, N::s);
        c.curve(40, mutableInit);
        EXPECT_EQ(mutableInit, init) << c.name;
    }
}

TEST(FormulaeManagerTest, MoneyCurvesGrowTenfoldOnScheduleAcrossNotations) {
    // Forty levels of the vet climb ten notations; each step normalises, so the value stays in
    // range and the amount keeps tracking the exact curve.
    for (const NamedCurve& c : kCurves) {
        const CurrencyUnit init(100.0f, N::s);
        for (int level : {2, 9, 21, 41, 80}) {
            const CurrencyUnit got = c.curve(level, init);
            const double exact = 100.0 * std::pow(10.0, (level - 1) / c.tenfoldEvery);
            EXPECT_NEAR(Wide(got) / exact, 1.0, 1e-4) << c.name << " level " << level;
            EXPECT_GE(got.Value, 1.0f) << c.name << " level " << level;
            // The upper bound is inclusive, since normalising leaves a value of exactly 1000 where
            // it is.
            EXPECT_LE(got.Value, 1000.0f) << c.name << " level " << level;
        }
    }
}

TEST(FormulaeManagerTest, FeederBasketUsesThePreviousCapacity) {
    struct Case {
        int init;
        int expected[5];  // levels 1 to 5
    };
    const Case cases[] = {{5, {5, 9, 16, 28, 50}}, {2, {2, 3, 5, 9, 16}}, {1, {1, 1, 1, 1, 1}},
                          {0, {0, 0, 0, 0, 0}},    {-5, {-5, -9, -16, -28, -50}}};
    for (const Case& c : cases) {
        EXPECT_EQ(F::CalculateFeederBasketCapacity(0, c.init), c.init);
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(F::CalculateFeederBasketCapacity(level, c.init), c.expected[level - 1])
                << "init " << c.init << " level " << level;
        }
    }
}

TEST(FormulaeManagerTest, FeederBasketSaturatesInsteadOfOverflowing) {
    // The level at which the basket first passes the int32 range.
    struct Case {
        int init;
        int firstSaturated;
    };
    const Case cases[] = {{10, 34}, {5, 35}, {2, 37}};
    for (const Case& c : cases) {
        // Starting at 0 makes the first check demand a positive capacity; after that each level
        // must exceed the one before until the limit is reached.
        int previous = 0;
        for (int level = 1; level < c.firstSaturated; ++level) {
            const int got = F::CalculateFeederBasketCapacity(level, c.init);
            EXPECT_GT(got, previous) << "init " << c.init << " level " << level;
            EXPECT_LT(got, kMax) << "init " << c.init << " level " << level;
            previous = got;
        }
        // Once saturated, the capacity has to stay at the limit, so the first such level, a later
        // one and the largest int all give the same result.
        for (int level : {c.firstSaturated, 50, kMax}) {
            EXPECT_EQ(F::CalculateFeederBasketCapacity(level, c.init), kMax)
                << "init " << c.init << " level " << level;
        }
    }
    // Negative starts saturate at the lower limit, and a start of 1 remains 1 even at the highest
    // level.
    EXPECT_EQ(F::CalculateFeederBasketCapacity(kMax, -5), kMin);
    EXPECT_EQ(F::CalculateFeederBasketCapacity(kMax, 1), 1);
}

// Picker and truck add 4 per level above 1. Food and stock add half the initial value, by integer
// division: 7 / 2 is 3, so level 4 gives 7 + 3 x 3 = 16. Levels below 1 count as level 1. Limiting
// has to wait until the whole sum is known: for the truck at the highest level with the lowest
// start, a product already cut to the int maximum would add up to -1 instead of saturating.
TEST(FormulaeManagerTest, LinearCapacitiesWithSaturation) {
    using IntCurve = int (*)(int, int);
    struct Case {
        const char* name;
        IntCurve curve;
        int level;
        int init;
        int expected;
    };
    const Case cases[] = {
        {"picker", &F::CalculatePickerBasketCapacity, 1, 2, 2},
        {"picker", &F::CalculatePickerBasketCapacity, 2, 2, 6},
        {"picker", &F::CalculatePickerBasketCapacity, 3, 2, 10},
        {"picker", &F::CalculatePickerBasketCapacity, 0, 2, 2},
        {"picker", &F::CalculatePickerBasketCapacity, kMin, 2, 2},
        {"picker", &F::CalculatePickerBasketCapacity, kMax, 2, kMax},
        {"picker", &F::CalculatePickerBasketCapacity, 536870912, 0, 2147483644},  // still fits
        {"picker", &F::CalculatePickerBasketCapacity, 536870913, 0, kMax},
        {"truck", &F::CalculateTruckCapacity, 1, 2, 2},
        {"truck", &F::CalculateTruckCapacity, 2, 2, 6},
        {"truck", &F::CalculateTruckCapacity, 3, 2, 10},
        {"truck", &F::CalculateTruckCapacity, kMax, 2, kMax},
        {"truck", &F::CalculateTruckCapacity, kMax, kMin, kMax},  // the sum is taken wide
        {"food", &F::CalculateFoodCapacity, 1, 5, 5},
        {"food", &F::CalculateFoodCapacity, 3, 5, 9},
        {"food", &F::CalculateFoodCapacity, 4, 7, 16},
        {"food", &F::CalculateFoodCapacity, 0, 7, 7},
        {"food", &F::CalculateFoodCapacity, kMin, 7, 7},
        {"food", &F::CalculateFoodCapacity, 10, 1, 1},  // 1 / 2 is 0
        {"food", &F::CalculateFoodCapacity, kMax, 1000, kMax},
        {"food", &F::CalculateFoodCapacity, kMax, -1000, kMin},
        {"stock", &F::CalculateMaxStockSpace, 1, 5, 5},
        {"stock", &F::CalculateMaxStockSpace, 3, 5, 9},
        {"stock", &F::CalculateMaxStockSpace, 4, 7, 16},
        {"stock", &F::CalculateMaxStockSpace, kMax, 1000, kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.curve(c.level, c.init), c.expected)
            << c.name << " level " << c.level << " init " << c.init;
    }
}

// The grow time holds through level 4 and then shrinks by 3 % per level from 5 on, so level 7 is
// 10 x 0.97^3 = 9.1267. The death rate loses 2.5 per level above 1: level 3 gives 20 - 5 = 15, and
// past level 9 it turns negative. The move speed is the same at both sampled levels.
TEST(FormulaeManagerTest, FloatCurves) {
    struct Case {
        const char* name;
        float got;
        float expected;
    };
    const Case cases[] = {
        {"grow L0", F::CalculateAnimalGrowTime(0, 10), 10},
        {"grow L1", F::CalculateAnimalGrowTime(1, 10), 10},
        {"grow L4", F::CalculateAnimalGrowTime(4, 10), 10},
        {"grow L5", F::CalculateAnimalGrowTime(5, 10), 9.7f},
        {"grow L6", F::CalculateAnimalGrowTime(6, 10), 9.409f},
        {"grow L7", F::CalculateAnimalGrowTime(7, 10), 9.1267f},
        {"death L1", F::CalculateDeathRate(1, 20), 20},
        {"death L0", F::CalculateDeathRate(0, 20), 20},
        {"death L3", F::CalculateDeathRate(3, 20), 15},
        {"death L9", F::CalculateDeathRate(9, 20), 0},
        {"death L20", F::CalculateDeathRate(20, 20), -27.5f},  // no lower bound
        {"speed L1", F::CalculateMoveSpeed(1, 3.5f), 3.5f},
        {"speed L50", F::CalculateMoveSpeed(50, 3.5f), 3.5f},
        {"production", F::CalculateFoodProductionRate(2), 3},
        {"production 0", F::CalculateFoodProductionRate(0), 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-4f) << c.name;
}

TEST(FormulaeManagerTest, FloatCurvesAtExtremeLevels) {
    // The grow time shrinks towards zero and stops where a 3 % step no longer changes it.
    const float grow = F::CalculateAnimalGrowTime(kMax, 10);
    EXPECT_GE(grow, 0.0f);
    EXPECT_LT(grow, 1e-37f);
    // An equal result one level earlier shows that the value has settled. Among the tiniest
    // floats, 3 % is less than half a step, so the product rounds back to the same number.
    EXPECT_EQ(F::CalculateAnimalGrowTime(kMax - 1, 10), grow);
    // The death rate falls one rounded step at a time until 2.5 is lost in the rounding.
    const float rate = F::CalculateDeathRate(kMax, 20);
    EXPECT_TRUE(std::isfinite(rate));
    EXPECT_LT(rate, -1e7f);
    // From 2^26 = 67108864 on, neighbouring floats are at least 8 apart, so taking away 2.5 rounds
    // back to the same value.
    EXPECT_EQ(rate - 2.5f, rate);
}

}  // namespace
}  // namespace brindlewick
