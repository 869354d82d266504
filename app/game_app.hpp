#pragma once
// Starting the game: the platform services a real run uses, the content, the scenes, and the
// loop (headless or the window).
#include <iosfwd>
#include <optional>
#include <string>

#include "app/options.hpp"
#include "app/script.hpp"
#include "content/game_data.hpp"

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

// What a run reads before anything starts: the script, read and checked whole, when one is
// named, and the game's content (from --content-dir, or the checkout's data/).
struct RunInputs {
    std::optional<Script> script;
    std::string contentDir;
    std::optional<content::GameContent> game;
};
// 0, or the exit status (2) after the line that says what is wrong.
int ReadRunInputs(const std::optional<std::string>& scriptFile, const std::optional<std::string>& contentDir,
                  RunInputs& inputs, std::ostream& err);

// Runs the game as the options say; returns the process exit status (2 for bad content).
int RunGame(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
