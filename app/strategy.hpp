#pragma once
// The simulator's players: each writes the script it plays, a few lines at a time, as the game
// goes (so a run is replayed by playing its script). `idle` never taps; `random` waits 1 to 6
// game seconds, then taps one of the buttons a tap can click now, chosen at random; `greedy`
// plays the shown room as the player model of data/README.md does (its first steps: see there).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

namespace app {

class Strategy {
public:
    virtual ~Strategy() = default;
    // The script has run out: the next lines to play, as script text ("" to play on untouched).
    virtual std::string Next(const engine::World& world) = 0;
};

// nullptr for an unknown name.
std::unique_ptr<Strategy> MakeStrategy(std::string_view name, std::uint64_t seed);
inline constexpr std::string_view kStrategyNames = "idle, random, greedy";

}  // namespace app
