#pragma once
// What must hold in every second of a simulated game, whatever the player taps: the wallet is
// a finite amount of at least zero, every stock lies within 0..its capacity, every level of the
// room shown within 1..its cap, no timed upgrade runs past its end, the game runs at speed 1
// unless the bell runs, and nothing was logged as an error; at the end, every save reads back.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/clock.hpp"
#include "engine/platform/log.hpp"

namespace engine {
class World;
}  // namespace engine

namespace app {

// A timed upgrade checks its end once a game second, so it may run on for that long (and a
// frame) after its end has passed, or after a video has moved the end into the past.
inline constexpr double kUpgradeLateSeconds = 2.0;

class Invariants {
public:
    // What is broken, in a line ("cash is -1"); nullopt when everything holds.
    std::optional<std::string> Broken(const engine::World& world);

private:
    // Per role: the upgrade seen running past its end, and since when (wall clock).
    struct Overdue {
        const void* role = nullptr;
        engine::DateTime end;
        engine::DateTime since;
    };
    std::optional<std::string> BrokenLevels();
    std::optional<std::string> BrokenRole(const char* name, int of);
    std::array<std::optional<Overdue>, 4> overdue_;
};

// Every save file in `saves` read back as the game reads it: the first that fails, with why.
std::optional<std::string> UnreadableSave(const std::filesystem::path& saves);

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
