/*
 * Tests the seeded generator and the system one. Whole-number ranges leave out the upper bound,
 * while real ranges include both ends and accept them in either order. Fixed seeds make the
 * statistical checks repeatable, so their tolerances cannot fail by chance from run to run.
 */
#include "engine/platform/random.hpp"

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SeededRandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    SeededRandom a(12345), b(12345), c(12346);
    std::vector<double> seqA, seqB, seqC;
    for (int i = 0; i < 200; ++i) {
        // Real and whole draws alternate on one generator, so both kinds must advance its state
        // identically for equal seeds.
        for (auto [rng, seq] : {std::pair{&a, &seqA}, std::pair{&b, &seqB}, std::pair{&c, &seqC}}) {
            seq->push_back(rng->Range(-5.0f, 5.0f));
            seq->push_back(rng->Range(0, 1000));
        }
    }
    EXPECT_EQ(seqA, seqB);
    EXPECT_NE(seqA, seqC);
    // Seed zero still gives a working generator (the state is never all zero).
    SeededRandom zero(0);
    EXPECT_NE(zero.NextU64(), zero.NextU64());
}

TEST(SeededRandomTest, WholeNumbersAreHalfOpen) {
    struct Case {
        int a, b;
    } cases[] = {{0, 1}, {0, 2}, {-3, 3}, {25, 100}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    SeededRandom rng(7);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        // The widest range, 25 to 100, has 75 values, so each is expected about 53 times and a
        // missing one points to a real gap.
        for (int i = 0; i < 4000; ++i) {
            const int v = rng.Range(c.a, c.b);
            ASSERT_GE(v, c.a) << c.a << ".." << c.b;
            ASSERT_LT(v, c.b) << c.a << ".." << c.b;
            ++seen[v];
        }
        const auto width = static_cast<std::size_t>(static_cast<long long>(c.b) - c.a);
        EXPECT_EQ(seen.size(), width) << "every value of a small range is drawn, " << c.a << ".." << c.b;
    }
    // This range spans 4294967295 values, more than an int can count, so its width has to be
    // computed in a wider type.
    for (int i = 0; i < 100; ++i) {
        const int v = rng.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(SeededRandomTest, EmptyOrReversedWholeRangeGivesTheLowerArgument) {
    SeededRandom rng(3);
    const std::pair<int, int> cases[] = {{5, 5}, {5, 3}, {0, 0}, {0, -1}, {INT_MAX, INT_MIN}, {-7, -8}};
    for (auto [a, b] : cases) {
        // The result is the first argument, not the smaller one: {5, 3} gives 5.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(rng.Range(a, b), a) << a << ", " << b;
    }
}

TEST(SeededRandomTest, WholeNumbersAreEvenlySpread) {
    SeededRandom rng(99);
    int counts[10] = {};
    const int draws = 100'000;
    for (int i = 0; i < draws; ++i) ++counts[rng.Range(0, 10)];
    for (int c : counts) {
        EXPECT_NEAR(c, draws / 10, 500);  // about 5 standard deviations
    }
}

TEST(SeededRandomTest, RealNumbersIncludeBothEndsInEitherOrder) {
    SeededRandom rng(11);
    struct Case {
        float a, b;
    } cases[] = {{1.0f, 2.0f}, {2.0f, 1.0f}, {-10.0f, 10.0f}, {0.25f, -0.25f}, {-3.0e38f, 3.0e38f}};
    for (const Case& c : cases) {
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        double sum = 0;
        const int draws = 20'000;
        for (int i = 0; i < draws; ++i) {
            const float v = rng.Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sum += v;
        }
        // The mean may be off by 2% of the width, so 1 to 2 allows 1.48 to 1.52. The width is
        // taken in double because 6e38 for the last case would overflow a float.
        EXPECT_NEAR(sum / draws, (static_cast<double>(lo) + hi) / 2, (static_cast<double>(hi) - lo) * 0.02)
            << c.a << ", " << c.b;
    }
    // Two neighbouring floats: a closed range yields each about half the time.
    const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
    int atLo = 0, atHi = 0;
    for (int i = 0; i < 1000; ++i) {
        const float v = rng.Range(hi, lo);
        atLo += v == lo;
        atHi += v == hi;
    }
    // No float lies between the two, so each draw must be one of them; a half-open range would
    // leave atHi at zero.
    EXPECT_EQ(atLo + atHi, 1000);
    EXPECT_GT(atLo, 400);
    EXPECT_GT(atHi, 400);
}

TEST(SeededRandomTest, DegenerateRealRanges) {
    SeededRandom rng(5);
    EXPECT_EQ(rng.Range(3.5f, 3.5f), 3.5f);
    EXPECT_EQ(rng.Range(-0.0f, 0.0f), 0.0f);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(rng.Range(1.0f, inf), 1.0f);  // a non-finite bound gives the first argument
    // NaN is not equal to itself, so it needs isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(rng.Range(std::nanf(""), 1.0f)));
}

TEST(SeededRandomTest, UnitAndBoundedDrawsStayInRange) {
    SeededRandom rng(21);
    for (int i = 0; i < 10'000; ++i) {
        const float u = rng.NextUnitClosed();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // Scaling by 2^24 is exact for a float, so a grid value becomes whole: 0.5 gives 8388608.
        ASSERT_EQ(u * 16777216.0f, std::floor(u * 16777216.0f));  // on the 2^-24 grid
        ASSERT_LT(rng.NextBelow(3), 3u);
    }
    // Nothing lies below zero, so a bound of 0 gives 0 instead of dividing by it.
    EXPECT_EQ(rng.NextBelow(0), 0u);
    EXPECT_EQ(rng.NextBelow(1), 0u);
}

TEST(SystemRandomTest, HonoursTheSameRangeRules) {
    // This generator takes no seed, so only the bounds are checked, not particular values.
    SystemRandom rng;
    for (int i = 0; i < 1000; ++i) {
        const int v = rng.Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        const float f = rng.Range(2.0f, -2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(rng.Range(9, 9), 9);
}

}  // namespace
}  // namespace engine
