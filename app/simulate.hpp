#pragma once
// `brindlewick simulate`: the real game scene played headless by a built-in player, on the fake
// clock in fixed 60 Hz frames, with the invariants (app/invariants.hpp) checked every game
// second (and every save read back at the end). The player writes the script it plays (app/strategy.hpp), so every run can be played
// again with `--script`; a quit the player taps starts the game again on the same folder, as a
// player reopening it would.
//
//   brindlewick simulate --strategy NAME --hours H [--seed N] [--data-dir DIR]
//                        [--content-dir DIR] [--report DIR]
//   brindlewick simulate --script FILE [--hours H] [--seed N] ...
//
// Without --data-dir the game starts new in a folder of its own, removed at the end unless an
// invariant broke. A broken invariant stops the run with exit status 4 and prints the game
// time, the seed and the script that led there (also written to DIR/broken-script.txt with
// --report DIR). A progress line goes to standard error every ten game minutes; the end's
// summary to standard output.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class World;
}  // namespace engine

namespace app {

inline constexpr int kInvariantBrokenStatus = 4;

struct SimulateOptions {
    bool help = false;
    std::string strategy = "idle";
    std::optional<std::string> script;  // play this file instead of a strategy
    std::optional<double> hours;        // required with a strategy; with a script, a limit
    std::uint64_t seed = 1;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> reportDir;
    // After every frame (tests only: it may break the game on purpose).
    std::function<void(engine::World&)> afterFrame;
};

struct ParsedSimulateOptions {
    SimulateOptions options;
    std::string error;  // set when the command line is wrong
};

// The arguments after `simulate`.
ParsedSimulateOptions ParseSimulateOptions(int argc, const char* const* argv);
const char* SimulateUsage();

// The exit status: 0, 1 for a data folder that cannot be used, 2 for bad content or a bad
// script, 3 for a tap the script cannot make, 4 for a broken invariant.
int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);
int SimulateMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
