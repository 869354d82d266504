#pragma once
// The simulator's players: each writes the script it plays, a few lines at a time, as the game
// goes (so a run is replayed by playing its script). Every piece is taps first, then one wait,
// so a game closed in any wait leaves no tap to be played into the next start. `idle` never
// taps; `random` waits 1 to 6 game seconds, then taps one of the buttons a tap on its centre
// reaches now, chosen at random; `greedy` plays as the player model of data/README.md does
// (strategy.cpp says how).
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
    // What keeps it from buying, as of its last look ("coins", "upgrade running", ...); "" when
    // it does not say.
    virtual std::string WaitingFor() const { return ""; }
    // Told before each Next: the game closes for an absence in `seconds` of game time
    // (infinity when none is planned), as a player knows when they will put it down.
    virtual void LeavingIn(double /*seconds*/) {}
};

// nullptr for an unknown name. `videoChance`: how often greedy watches an offered video.
std::unique_ptr<Strategy> MakeStrategy(std::string_view name, std::uint64_t seed, double videoChance = 0.3);
inline constexpr std::string_view kStrategyNames = "idle, random, greedy";

}  // namespace app
