#include "engine/platform/random.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// xoshiro256**, state filled from splitmix64 so that any seed (0 included) gives a good state.
SeededRandom::SeededRandom(std::uint64_t seed) {
    for (auto& word : s_) word = SplitMix64(seed);
}

std::uint64_t SeededRandom::NextU64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float SeededRandom::NextUnitClosed() {
    // 2^24 + 1 evenly spaced points from 0 to 1, each exactly representable as a float.
    constexpr std::uint64_t kSteps = (std::uint64_t{1} << 24);
    return static_cast<float>(NextBelow(kSteps + 1)) / static_cast<float>(kSteps);
}

std::uint64_t SeededRandom::NextBelow(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Rejection from the top of the range removes the modulo bias.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x;
    do {
        x = NextU64();
    } while (x >= limit);
    return x % bound;
}

float SeededRandom::Range(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return a;
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    const float u = NextUnitClosed();
    // Computed in double so a span near the float limit cannot overflow; the clamp keeps
    // rounding from stepping outside the bounds.
    const double v = static_cast<double>(lo) + (static_cast<double>(hi) - lo) * static_cast<double>(u);
    return std::clamp(static_cast<float>(v), lo, hi);
}

int SeededRandom::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(NextBelow(span)));
}

namespace {
std::uint64_t DeviceSeed() {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}
}  // namespace

SystemRandom::SystemRandom() : gen_(DeviceSeed()) {}

}  // namespace engine
