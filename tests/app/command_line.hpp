#pragma once
// The game program's command line, run in the test's own process: the options parsed as main()
// parses them, then the game run with its output kept.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_app.hpp"
#include "app/options.hpp"

namespace bwtest {

inline app::ParsedOptions ParseCommandLine(std::vector<const char*> args) {
    args.insert(args.begin(), "brindlewick");
    return app::ParseOptions(static_cast<int>(args.size()), args.data());
}

// The exit status; what the run printed in out and err.
inline int RunCommandLine(std::vector<const char*> args, std::string& out, std::string& err) {
    const app::ParsedOptions p = ParseCommandLine(std::move(args));
    EXPECT_TRUE(p.error.empty()) << p.error;
    std::ostringstream o, e;
    const int status = app::RunGame(p.options, o, e);
    out = o.str();
    err = e.str();
    return status;
}

}  // namespace bwtest
