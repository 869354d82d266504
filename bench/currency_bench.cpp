// Coin amount operations against the same operations on plain double, the floor they are
// measured by. Operands come from a fixed seeded pool so branches see realistic mixes.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "game/core/currency_unit.hpp"

namespace {

using brindlewick::CurrencyUnit;
using brindlewick::Notations;

constexpr std::size_t kPool = 1024;  // a power of two: the index wraps with a mask

// The same random amounts twice, index for index: as currency units and as plain doubles, so both
// sets of benchmarks work on matching operands.
struct Pool {
    std::vector<CurrencyUnit> amounts;
    std::vector<double> plain;
    Pool() {
        std::mt19937 rng(7u);
        std::uniform_real_distribution<float> value(1.0f, 1000.0f);
        std::uniform_int_distribution<int> notation(0, 8);
        for (std::size_t i = 0; i < kPool; ++i) {
            const CurrencyUnit u(value(rng), static_cast<Notations>(notation(rng)));
            amounts.push_back(u);
            // Read back from the built unit, not from the drawn numbers, so the double follows
            // what the constructor made of them. Each notation step is a factor of 1000: value 2.5
            // at notation 2 gives 2,500,000.
            double p = u.Value;
            for (int n = 0; n < static_cast<int>(u.Notation); ++n) p *= 1000.0;
            plain.push_back(p);
        }
    }
};

// Built on the first call and shared from then on. The benchmarks call it ahead of their timed
// loop, so filling the pool is not measured.
const Pool& Operands() {
    static const Pool kOperands;
    return kOperands;
}

void BM_CurrencyAdd(benchmark::State& state) {
    const Pool& pool = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        // Works on a copy, since the pool is shared and const; the copying is part of the measured
        // time. Neighbours are paired, and the mask pairs the last one, 1023, with 0.
        CurrencyUnit a = pool.amounts[i & (kPool - 1)];
        a.AddCurrency(CurrencyUnit(pool.amounts[(i + 1) & (kPool - 1)]));
        // Without this the optimizer could drop the sum as unused and leave nothing to time.
        benchmark::DoNotOptimize(a);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurrencyAdd);

void BM_CurrencySubtract(benchmark::State& state) {
    const Pool& pool = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        // Larger minus smaller, the way every caller uses it after comparing.
        const CurrencyUnit& x = pool.amounts[i & (kPool - 1)];
        const CurrencyUnit& y = pool.amounts[(i + 1) & (kPool - 1)];
        // The plain doubles decide the order inside the timed loop, so each iteration also pays
        // for this comparison. With 2 at notation 0 and 1.5 at notation 1 it compares 2 with 1500
        // and subtracts the first from the second.
        const bool xFirst = pool.plain[i & (kPool - 1)] >= pool.plain[(i + 1) & (kPool - 1)];
        CurrencyUnit a = xFirst ? x : y;
        const auto status = a.SubtractCurrency(CurrencyUnit(xFirst ? y : x));
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(a);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurrencySubtract);

void BM_CurrencyMultiply(benchmark::State& state) {
    const Pool& pool = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        CurrencyUnit a = pool.amounts[i & (kPool - 1)];
        // Starts from a pool amount each time, so the factor never compounds over the iterations.
        // BM_DoubleMultiply uses the same factor; change both together.
        a.MultiplyCurrency(1.5848932f);
        benchmark::DoNotOptimize(a);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurrencyMultiply);

void BM_CurrencyCompare(benchmark::State& state) {
    const Pool& pool = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto r = brindlewick::CompareCurrency(CurrencyUnit(pool.amounts[i & (kPool - 1)]),
                                                    CurrencyUnit(pool.amounts[(i + 1) & (kPool - 1)]));
        benchmark::DoNotOptimize(r);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurrencyCompare);

void BM_CurrencyDisplay(benchmark::State& state) {
    const Pool& pool = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        CurrencyUnit a = pool.amounts[i & (kPool - 1)];
        // The string is created and destroyed within each iteration, so any allocation it needs is
        // counted, here and in BM_DoubleDisplay.
        std::string s = a.ToDisplayString();
        benchmark::DoNotOptimize(s);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurrencyDisplay);

void BM_DoubleAdd(benchmark::State& state) {
    const Pool& pool = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        double a = pool.plain[i & (kPool - 1)];
        a += pool.plain[(i + 1) & (kPool - 1)];
        benchmark::DoNotOptimize(a);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleAdd);

void BM_DoubleSubtract(benchmark::State& state) {
    const Pool& pool = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        const double x = pool.plain[i & (kPool - 1)];
        const double y = pool.plain[(i + 1) & (kPool - 1)];
        // Larger minus smaller as in BM_CurrencySubtract, so both times include a comparison.
        double a = x >= y ? x - y : y - x;
        benchmark::DoNotOptimize(a);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleSubtract);

void BM_DoubleMultiply(benchmark::State& state) {
    const Pool& pool = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        double a = pool.plain[i & (kPool - 1)];
        a *= 1.5848932;
        benchmark::DoNotOptimize(a);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleMultiply);

void BM_DoubleCompare(benchmark::State& state) {
    const Pool& pool = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        const double x = pool.plain[i & (kPool - 1)];
        const double y = pool.plain[(i + 1) & (kPool - 1)];
        // Equal, greater and less become 0, 1 and 2: 5 against 3 gives 1.
        const int r = x == y ? 0 : (x > y ? 1 : 2);
        benchmark::DoNotOptimize(r);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleCompare);

// The plain reference for display: a double's shortest text, locale-free.
void BM_DoubleDisplay(benchmark::State& state) {
    const Pool& pool = Operands();
    std::size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        const auto res = std::to_chars(buf, buf + sizeof buf, pool.plain[i & (kPool - 1)]);
        // to_chars writes no terminator, so the end of the text comes from res.ptr. The shortest
        // form of a double fits well within 64 characters, so the call cannot run out of room.
        std::string s(buf, res.ptr);
        benchmark::DoNotOptimize(s);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleDisplay);

}  // namespace
