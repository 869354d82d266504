#pragma once
// Uniform random numbers, the two ways the game draws them:
//   Range(float a, float b): both ends included, bounds in either order.
//   Range(int a, int b):     half-open [a, b); returns a when b <= a.
// SeededRandom gives the same sequence for a seed on every platform and standard library
// (its own generator, no std distributions); SystemRandom seeds one from std::random_device.
#include <cstdint>

namespace engine {

class Random {
public:
    virtual ~Random() = default;
    virtual float Range(float a, float b) = 0;
    virtual int Range(int a, int b) = 0;
};

class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed);
    float Range(float a, float b) override;
    int Range(int a, int b) override;
    std::uint64_t NextU64();
    // Uniform in [0, 1], both ends reachable (24-bit grid).
    float NextUnitClosed();
    // Uniform in [0, bound); 0 when bound is 0. Unbiased.
    std::uint64_t NextBelow(std::uint64_t bound);

private:
    std::uint64_t s_[4];
};

class SystemRandom final : public Random {
public:
    SystemRandom();
    float Range(float a, float b) override { return gen_.Range(a, b); }
    int Range(int a, int b) override { return gen_.Range(a, b); }

private:
    SeededRandom gen_;
};

}  // namespace engine
