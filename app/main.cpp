// The game program: plays the game (in a window, or headless), simulates a player, or reads and
// writes save files.
#include <cstring>
#include <iostream>

#include "app/game_app.hpp"
#include "app/options.hpp"
#include "app/save_tool.hpp"
#include "app/simulate.hpp"
#include "app/version.hpp"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "save") == 0) {
        return brindlewick::RunSaveTool(argc - 2, argv + 2, std::cin, std::cout, std::cerr);
    }
    if (argc >= 2 && std::strcmp(argv[1], "simulate") == 0) {
        return app::SimulateMain(argc - 2, argv + 2, std::cout, std::cerr);
    }
    app::ParsedOptions parsed = app::ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "brindlewick: " << parsed.error << "\n" << app::UsageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << app::VersionText();
        return 0;
    }
    return app::RunGame(parsed.options, std::cout, std::cerr);
}
