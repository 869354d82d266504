#pragma once
// Starting the game: the platform services a real run uses, the content, the scenes, and the
// loop (headless or the window).
#include <iosfwd>

#include "app/options.hpp"

namespace app {

// Runs the game as the options say; returns the process exit status (2 for bad content).
int RunGame(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
