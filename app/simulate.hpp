#pragma once
// `brindlewick simulate`: the real game scene played headless by a built-in player, on the fake
// clock in fixed 60 Hz frames, with the invariants (app/invariants.hpp) checked every game
// second (and every save read back at the end). The player writes the script it plays (app/strategy.hpp), so every run can be played
// again with `--script`; a quit the player taps starts the game again on the same folder, as a
// player reopening it would.
//
//   brindlewick simulate --strategy NAME --hours H [--seed N] [--away PATTERN] [--videos P]
//                        [--data-dir DIR] [--content-dir DIR] [--report DIR]
//   brindlewick simulate --script FILE [--hours H] [--seed N] [--away PATTERN] ...
//
// --away PLAY:AWAY[,PLAY:AWAY...] (each a number with s, m or h: `30m:8h`) plays PLAY game
// time, then closes the game (saved as on quit), moves the clock on by AWAY and starts it again
// on the same folder, which pays the offline earnings; the steps repeat in turn. Game hours
// count play only. An absence begins at an exact played second, so a script replays it when
// given the same pattern.
//
// Without --data-dir the game starts new in a folder of its own, removed at the end unless an
// invariant broke. A broken invariant stops the run with exit status 4 and prints the game
// time, the seed and the script that led there (also written to DIR/broken-script.txt with
// --report DIR). A run that ends well writes its report in DIR (app/sim_report.hpp). A
// progress line goes to standard error every ten game minutes; the end's summary to standard
// output.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace app {

struct RunRecord;

inline constexpr int kInvariantBrokenStatus = 4;

// One step of an --away pattern, in seconds.
struct AwayStep {
    double play = 0.0;
    double away = 0.0;
};

// "30m:8h,2h:1h" as its steps; an empty list and a message when it is not one.
std::vector<AwayStep> ParseAwayPattern(std::string_view text, std::string& error);

struct SimulateOptions {
    bool help = false;
    std::string strategy = "idle";
    std::optional<std::string> script;  // play this file instead of a strategy
    std::optional<double> hours;        // required with a strategy; with a script, a limit
    std::uint64_t seed = 1;
    std::uint64_t lastSeed = 0;  // --seeds A-B: A is `seed`; above it, one run a seed, one report
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> reportDir;
    std::vector<AwayStep> away;  // none: played in one sitting
    std::string awayText;        // as given, for the replay line
    double videoChance = 0.3;    // greedy: how often it watches an offered video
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

// The exit status: 0, 1 for a data folder that cannot be used (or a report that cannot be
// written), 2 for bad content or a bad
// script, 3 for a tap the script cannot make, 4 for a broken invariant.
// `record`, when given, receives what the run recorded (app/sim_recorder.hpp).
int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err, RunRecord* record = nullptr);
int SimulateMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
