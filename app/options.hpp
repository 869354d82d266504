#pragma once
// The command line of the game program, as main() parses it for RunGame (app/game_app.hpp). A
// wrong command line gives an error naming the option and nothing runs. `brindlewick save ...`
// is handled before this.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<double> seconds;         // game time to run; headless defaults to 60
    std::optional<std::string> dataDir;    // where saves and preferences live
    std::optional<std::string> contentDir; // the game's data/*.json
    std::optional<std::string> screenshot; // window: write this PNG after `frames` frames
    int frames = 1;
    std::optional<std::uint64_t> seed;     // fixed random numbers (and a fixed clock)
    std::optional<std::string> script;     // play this file's commands (app/script.hpp)
    bool tree = false;                     // print the scene's objects with their paths
    std::optional<std::string> scene;      // start there instead of the splash
    bool startupTime = false;              // window: say when the first frame showed, then close
};

struct ParsedOptions {
    Options options;
    std::string error;  // set when the command line is wrong
};

ParsedOptions ParseOptions(int argc, const char* const* argv);
const char* UsageText();

}  // namespace app
