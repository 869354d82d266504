#pragma once
// Starting the game: the platform services a real run uses, the content, the scenes, and the
// loop (headless or the window).
#include <iosfwd>
#include <string>

#include "app/options.hpp"

namespace content {
struct GameContent;
}  // namespace content
namespace engine {
class World;
}  // namespace engine

namespace app {

// How a run goes. Only a window without a screenshot runs on the real clock; runs on the fake
// clock (headless, screenshots) keep their files in "brindlewick-headless" beside the player's
// data folder unless --data-dir names one, so a fake time never stamps the player's saves.
struct RunPlan {
    bool window = false;
    bool fakeClock = true;
    bool ownFolder = true;
};
RunPlan PlanRun(const Options& options, bool windowCanOpen);

// One status line: game clock, coins, cash, room shown, rooms unlocked.
std::string StatusLine(const engine::World& world, const content::GameContent& game);

// Runs the game as the options say; returns the process exit status (2 for bad content).
int RunGame(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
