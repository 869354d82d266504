// Scripted play of the real game: the map opened by a tap, a greyed room refused with nothing
// changed, the tree of the real scene, every path it marks tappable tapped for real, and the
// game program's --script and --tree runs end to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/options.hpp"
#include "app/scene_tree.hpp"
#include "app/script.hpp"
#include "engine/game_object.hpp"
#include "engine/object_path.hpp"
#include "game/core/currency_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "tests/engine/platform/temp_dir.hpp"
#include "tests/support/game_session.hpp"

namespace {

constexpr const char* kMapButton = "Canvas/BottomBar/Buttons/MapButton";
constexpr const char* kMapClose = "Canvas/MapScreen/Panel/Close";
constexpr const char* kPetArea = "Canvas/MapScreen/Panel/View/Map/Area_Pet Corner";

// The real game after its first second, and scripts played on it without ending the run.
class ScriptedGame : public ::testing::Test {
protected:
    ScriptedGame() {
        session.Launch();
        session.runner().RunFrames(60);
    }

    // Plays `text` on the running game; the exit status a run would end with.
    int Play(const std::string& text) {
        script = app::ParseScript("play.txt", text).value();
        std::ostringstream e;
        app::ScriptPlayer player(script, session.world(), nullptr, out, e);
        app::RunScript(session.runner(), &player, std::nullopt);
        err = e.str();
        return player.exitStatus();
    }
    bool Shown(const std::string& path) {
        engine::GameObject* o = session.Find(path);
        return o && o->activeInHierarchy();
    }
    // What a refused tap must leave alone: the wallet, the room shown, the rooms open, the
    // screens and dialogs shown.
    std::string Snapshot() {
        std::string s;
        if (auto* wallet = brindlewick::CurrencyManager::Instance.get()) {
            s += brindlewick::CurrencyUnit(*wallet->currencyModel.CurrentAmount).ToDisplayString() + " " +
                 std::to_string(wallet->currencyModel.CurrentCash);
        }
        if (auto* state = brindlewick::GameStateController::instance.get()) {
            s += " room " + std::to_string(state->gameStateModel.currentRoomNo) + " open " +
                 std::to_string(state->gameStateModel.UnlockedRooms);
        }
        for (const char* screen : {"Canvas/MapScreen", "Canvas/UnlockAnimalDialog", "Canvas/CurrencyLegend",
                                   "Canvas/RoomView/RoomContainer/Room_Cat"}) {
            s += std::string(" ") + screen + (Shown(screen) ? " shown" : " hidden");
        }
        return s;
    }

    bwtest::GameSession session;
    app::Script script;
    std::ostringstream out;
    std::string err;
};

TEST_F(ScriptedGame, ATapOnTheMapButtonOpensTheMapAndItsCloseButtonClosesIt) {
    ASSERT_FALSE(Shown("Canvas/MapScreen"));
    ASSERT_EQ(Play(std::string("tap ") + kMapButton), 0) << err;
    EXPECT_TRUE(Shown("Canvas/MapScreen"));
    ASSERT_EQ(Play(std::string("wait 1\ntap ") + kMapClose), 0) << err;
    EXPECT_FALSE(Shown("Canvas/MapScreen"));
}

TEST_F(ScriptedGame, ATapOnTheNextRoomAsksToUnlockIt) {
    ASSERT_EQ(Play(std::string("tap ") + kMapButton + "\ntap " + kPetArea + "/Room_Dog"), 0) << err;
    EXPECT_TRUE(Shown("Canvas/UnlockAnimalDialog"));
}

TEST_F(ScriptedGame, ARefusedTapStopsThePlayAndChangesNothing) {
    ASSERT_EQ(Play(std::string("tap ") + kMapButton), 0) << err;
    const struct {
        std::string path;
        const char* problem;
    } cases[] = {
        {std::string(kPetArea) + "/Room_Rabbit", "it is greyed (not interactable)"},
        {"Canvas/UnlockAnimalDialog/Card/Unlock", "it is hidden: 'Canvas/UnlockAnimalDialog' is not shown"},
        {"Canvas/BottomBar/Buttons/Map", "'Canvas/BottomBar/Buttons' has no object 'Map' (it has: MapButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string before = Snapshot();
        EXPECT_EQ(Play("tap " + c.path + "\ntap " + kMapClose), app::kTapFailedStatus);
        EXPECT_EQ(err.rfind("play.txt:1: cannot tap '" + c.path + "': " + c.problem, 0), 0u) << err;
        EXPECT_EQ(Snapshot(), before) << "the map stays open: the line after the refused tap never ran";
    }
}

// Every path the tree marks "tap" taps its button on the real scene, and every button it marks
// otherwise is refused; checked in the states a player reaches first. Each tap gets a fresh
// game, so what one button opens cannot help or hide another.
TEST(ScriptedGameTree, EveryPathMarkedTappableCanBeTappedAndNoOther) {
    const std::vector<std::string> states = {"", std::string("tap ") + kMapButton, "tap Canvas/TopBar/LegendButton"};
    for (const std::string& state : states) {
        SCOPED_TRACE("after '" + state + "'");
        std::vector<std::string> tappable, refused;
        {
            bwtest::GameSession s;
            s.Launch();
            const app::Script prefix = app::ParseScript("state.txt", state).value();
            std::ostringstream o, e;
            app::ScriptPlayer player(prefix, s.world(), nullptr, o, e);
            app::RunScript(s.runner(), &player, std::nullopt);
            s.runner().RunFrames(60);
            ASSERT_FALSE(player.failed()) << e.str();
            std::ostringstream tree;
            app::PrintTree(s.world(), tree);
            std::istringstream lines(tree.str());
            for (std::string l; std::getline(lines, l);) {
                ASSERT_GT(l.size(), 9u) << l;
                const std::string mark = l.substr(0, l.find(' '));
                if (mark == "tap") tappable.push_back(l.substr(9));
                if (mark == "greyed" || mark == "off" || mark == "hidden") refused.push_back(l.substr(9));
            }
            for (const std::string& path : refused) {
                const app::Script one = app::ParseScript("one.txt", "tap " + path).value();
                app::ScriptPlayer tap(one, s.world(), nullptr, o, e);
                tap.Step();
                EXPECT_TRUE(tap.failed()) << path << " is marked untappable but took a tap";
            }
        }
        EXPECT_GE(tappable.size(), 5u);
        for (const std::string& path : tappable) {
            bwtest::GameSession s;
            s.Launch();
            const app::Script play = app::ParseScript("play.txt", state + "\nwait 1\ntap " + path).value();
            std::ostringstream o, e;
            app::ScriptPlayer player(play, s.world(), nullptr, o, e);
            app::RunScript(s.runner(), &player, std::nullopt);
            EXPECT_EQ(player.exitStatus(), 0) << path << ": " << e.str();
        }
    }
}

// The game program, end to end.
class ScriptedRun : public ::testing::Test {
protected:
    int Run(std::vector<const char*> args) {
        args.insert(args.begin(), "brindlewick");
        const app::ParsedOptions p = app::ParseOptions(static_cast<int>(args.size()), args.data());
        EXPECT_TRUE(p.error.empty()) << p.error;
        std::ostringstream o, e;
        const int status = app::RunGame(p.options, o, e);
        out = o.str();
        err = e.str();
        return status;
    }
    std::string WriteScript(const std::string& text) {
        const std::filesystem::path file = dir.path() / "play.txt";
        std::ofstream(file, std::ios::trunc) << text;
        return file.string();
    }
    std::vector<std::string> OutLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    engine::testing_support::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    std::string out, err;
};

TEST_F(ScriptedRun, PlaysToTheLastLinePrintingOnlyItsStatusLinesThenSaves) {
    const std::string file = WriteScript(std::string("status\ntap ") + kMapButton + "\nwait 170\ntap " + kMapClose +
                                         "\nstatus\n");
    ASSERT_EQ(Run({"--headless", "--seed", "5", "--data-dir", data.c_str(), "--script", file.c_str()}), 0) << err;
    const std::vector<std::string> lines = OutLines();
    ASSERT_EQ(lines.size(), 2u) << out << "\n(no status line per game minute in a scripted run)";
    EXPECT_EQ(lines[0].rfind("0:00  coins ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("0:03  coins ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("room Cat  unlocked 1/25"), std::string::npos) << lines[1];
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "saves" / "GameState.txt"));
}

TEST_F(ScriptedRun, ARefusedTapEndsTheRunWithStatusThreeAndTheLine) {
    const std::string file = WriteScript(std::string("status\n# the map is not open yet\ntap ") + kMapClose + "\nstatus\n");
    ASSERT_EQ(Run({"--headless", "--data-dir", data.c_str(), "--script", file.c_str()}), app::kTapFailedStatus);
    EXPECT_NE(err.find(file + ":3: cannot tap '" + kMapClose + "': it is hidden: 'Canvas/MapScreen' is not shown"),
              std::string::npos)
        << err;
    EXPECT_EQ(OutLines().size(), 1u) << out;
}

TEST_F(ScriptedRun, ABadScriptIsRefusedBeforeAnythingRuns) {
    const std::string file = WriteScript("status\nwait a while\ntap\n");
    EXPECT_EQ(Run({"--headless", "--data-dir", data.c_str(), "--script", file.c_str()}), app::kBadScriptStatus);
    EXPECT_NE(err.find(file + ":2: wait: 'a while' is not a number"), std::string::npos) << err;
    EXPECT_NE(err.find(file + ":3: tap needs the path"), std::string::npos) << err;
    EXPECT_TRUE(out.empty()) << "the first line never ran: " << out;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data")) << "nothing is written";

    const std::string missing = (dir.path() / "missing.txt").string();
    EXPECT_EQ(Run({"--headless", "--data-dir", data.c_str(), "--script", missing.c_str()}), app::kBadScriptStatus);
    EXPECT_NE(err.find(missing + ": cannot read the script"), std::string::npos) << err;
}

TEST_F(ScriptedRun, TheTreeListsTheRealScenesPathsWithTheirMarks) {
    ASSERT_EQ(Run({"--headless", "--seconds", "120", "--data-dir", data.c_str(), "--tree"}), 0) << err;
    for (const std::string& line : {std::string("tap      ") + kMapButton, std::string("tap      Canvas/TopBar/LegendButton"),
                                    std::string("hidden   ") + kMapClose, std::string("hidden   Canvas/MapScreen"),
                                    std::string("(hidden) Canvas/MapScreen/Panel/Title"),
                                    std::string("         Canvas/TopBar/Coins/CoinsText"),
                                    std::string("         Canvas/RoomView/RoomContainer/Room_Cat")}) {
        EXPECT_NE(out.find("\n" + line + "\n"), std::string::npos) << line;
    }
    EXPECT_EQ(out.find("coins "), std::string::npos) << "only the tree is printed";

    // After a script, the tree shows the scene it left: the map open.
    const std::string file = WriteScript(std::string("tap ") + kMapButton + "\n");
    ASSERT_EQ(Run({"--headless", "--data-dir", data.c_str(), "--script", file.c_str(), "--tree"}), 0) << err;
    EXPECT_NE(out.find(std::string("\ntap      ") + kMapClose + "\n"), std::string::npos);
    EXPECT_NE(out.find(std::string("\ntap      ") + kPetArea + "/Room_Cat\n"), std::string::npos);
    EXPECT_NE(out.find(std::string("\ngreyed   ") + kPetArea + "/Room_Rabbit\n"), std::string::npos);
}

TEST_F(ScriptedRun, SecondsEndsAScriptThatGoesOn) {
    const std::string file = WriteScript("status\nwait 100\nstatus\n");
    ASSERT_EQ(Run({"--headless", "--seconds", "50", "--data-dir", data.c_str(), "--script", file.c_str()}), 0) << err;
    EXPECT_EQ(OutLines().size(), 1u) << out;
}

#ifdef BW_HAVE_SDL
TEST_F(ScriptedRun, AScreenshotCapturesTheSceneTheScriptLeft) {
    engine::testing_support::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    engine::testing_support::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const std::string shot = (dir.path() / "shot.png").string();
    const std::string file = WriteScript(std::string("tap ") + kMapButton + "\nwait 1\n");
    ASSERT_EQ(Run({"--screenshot", shot.c_str(), "--data-dir", data.c_str(), "--script", file.c_str(), "--tree"}), 0)
        << err;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_NE(out.find(std::string("\ntap      ") + kMapClose + "\n"), std::string::npos) << "the map is open";

    const std::string refused = (dir.path() / "refused.png").string();
    const std::string bad = WriteScript(std::string("tap ") + kMapClose + "\n");
    EXPECT_EQ(Run({"--screenshot", refused.c_str(), "--data-dir", data.c_str(), "--script", bad.c_str()}),
              app::kTapFailedStatus);
    EXPECT_FALSE(std::filesystem::exists(refused)) << "no picture of a play that failed";
}
#endif

}  // namespace
