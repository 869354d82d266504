#pragma once
// What must hold in every second of a simulated game, whatever the player taps: the wallet is
// a finite amount of at least zero, every stock lies within 0..its capacity, every level of the
// room shown within 1..its cap, no timed upgrade runs past its end, the game runs at speed 1
// unless the bell runs, and nothing was logged as an error.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/log.hpp"

namespace engine {
class World;
}  // namespace engine

namespace app {

// A timed upgrade is checked once a game second, so its end may be passed by that much (and a
// frame) before it completes.
inline constexpr double kUpgradeLateSeconds = 2.0;

// What is broken, in a line ("cash is -1"); nullopt when everything holds.
std::optional<std::string> BrokenInvariant(const engine::World& world);

// Keeps the first error and passes warnings and errors on; plain messages stay out of a long
// run's output.
class ErrorWatch final : public engine::Log {
public:
    explicit ErrorWatch(engine::Log& next) : next_(next) {}
    void Write(engine::LogLevel level, std::string_view line) override;
    const std::optional<std::string>& firstError() const { return firstError_; }

private:
    engine::Log& next_;
    std::optional<std::string> firstError_;
};

}  // namespace app
