// The game program's command line and its headless run.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/game_app.hpp"
#include "app/options.hpp"
#include "app/script.hpp"
#include "app/start_up.hpp"
#include "app/version.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/folder_lock.hpp"
#include "engine/platform/preferences.hpp"
#include "game/core/save/codec.hpp"
#include "tests/app/command_line.hpp"
#include "tests/app/tutorial_steps.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace {

// The program name is put in front by the helper, so a case lists only the options. An empty list
// stands for the program started with no arguments at all.
app::ParsedOptions Parse(std::vector<const char*> args) { return bwtest::ParseCommandLine(std::move(args)); }

TEST(Options, AcceptTheDocumentedForms) {
    auto p = Parse({"--headless", "--seconds", "90.5", "--data-dir", "/tmp/x", "--seed", "42"});
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_TRUE(p.options.headless);
    // seconds, dataDir, seed, screenshot and scene are dereferenced because they can be unset,
    // while frames is read directly. The assertion on the error comes first, so a refused command
    // line ends the test before any of them is read.
    EXPECT_DOUBLE_EQ(*p.options.seconds, 90.5);
    EXPECT_EQ(*p.options.dataDir, "/tmp/x");
    EXPECT_EQ(*p.options.seed, 42u);
    auto s = Parse({"--screenshot", "shot.png", "--frames", "30"});
    ASSERT_TRUE(s.error.empty());
    EXPECT_EQ(*s.options.screenshot, "shot.png");
    EXPECT_EQ(s.options.frames, 30);
    auto g = Parse({"--scene", "GameScene"});
    ASSERT_TRUE(g.error.empty()) << g.error;
    EXPECT_EQ(*g.options.scene, "GameScene");
    EXPECT_FALSE(g.options.startupTime);
    EXPECT_TRUE(Parse({"--startup-time"}).options.startupTime);
}

// Each row pairs a command line with a piece of the message it must cause. Only that piece is
// searched for, so the rest of the wording may change freely. A row needs at least one argument,
// since the failure text prints args[0].
TEST(Options, RefuseWhatTheyCannotUse) {
    const struct {
        std::vector<const char*> args;
        const char* fragment;
    } cases[] = {
        {{"--seconds"}, "--seconds needs"},
        {{"--seconds", "soon"}, "got 'soon'"},
        {{"--seconds", "-3"}, "got '-3'"},
        {{"--seconds", "nan"}, "got 'nan'"},
        {{"--frames", "0"}, "at least 1"},
        {{"--data-dir", ""}, "needs a path"},
        {{"--seed", "x1"}, "got 'x1'"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--scene"}, "--scene needs a scene name"},
    };
    for (const auto& c : cases) {
        auto p = Parse(c.args);
        EXPECT_NE(p.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << p.error;
    }
}

TEST(Options, VersionNamesTheProjectsVersionAndTheBuild) {
    const app::ParsedOptions p = Parse({"--version"});
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_TRUE(p.options.version);
    EXPECT_FALSE(Parse({}).options.version);
    // Both sides are C strings, so the text is compared with STREQ; EXPECT_EQ would compare the
    // two pointers. BW_PROJECT_VERSION must be a string literal, because the lines below join it
    // to their neighbours at compile time.
    EXPECT_STREQ(app::Version(), BW_PROJECT_VERSION);
#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
    // The branch is chosen by the flag this test file is compiled with, so the code behind
    // VersionText must be built with the same setting for the texts to agree.
    EXPECT_EQ(app::VersionText(), "Brindlewick " BW_PROJECT_VERSION " (with developer tools)\n");
#else
    EXPECT_EQ(app::VersionText(), "Brindlewick " BW_PROJECT_VERSION " (release)\n");
#endif
}

// Only the real clock may stamp the player's saves: a run on the fake clock (headless, or a
// window that takes a screenshot) keeps its files in a folder of its own unless told otherwise.
TEST(RunPlan, OnlyAWindowWithoutAScreenshotRunsOnTheRealClock) {
    // Whether a window can open is an input of the plan, so every row can be checked without a
    // display. In these rows ownFolder is true exactly when the clock is fake and no --data-dir is
    // given: a screenshot alone gives true, the same screenshot with /tmp/x gives false. --seconds
    // and --seed change neither the clock nor the folder.
    const struct {
        const char* name;
        std::vector<const char*> args;
        bool windowCanOpen;
        bool window, fakeClock, ownFolder;
    } cases[] = {
        {"a window", {}, true, true, false, false},
        {"a window, fast-forwarded", {"--seconds", "30", "--seed", "4"}, true, true, false, false},
        {"no display", {}, false, false, true, true},
        {"asked headless", {"--headless"}, true, false, true, true},
        {"headless with a seed", {"--headless", "--seed", "9"}, true, false, true, true},
        {"headless in a chosen folder", {"--headless", "--data-dir", "/tmp/x"}, true, false, true, false},
        {"a screenshot", {"--screenshot", "a.png"}, true, true, true, true},
        {"a screenshot in a chosen folder", {"--screenshot", "a.png", "--data-dir", "/tmp/x"}, true, true, true, false},
        {"a window in a chosen folder", {"--data-dir", "/tmp/x"}, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const app::ParsedOptions p = Parse(c.args);
        ASSERT_TRUE(p.error.empty()) << p.error;
        const app::RunPlan plan = app::PlanRun(p.options, c.windowCanOpen);
        EXPECT_EQ(plan.window, c.window);
        EXPECT_EQ(plan.fakeClock, c.fakeClock);
        EXPECT_EQ(plan.ownFolder, c.ownFolder);
    }
}

// Each test gets a fresh temporary folder and plays the whole program inside the test's own
// process, as often as it needs. State passes from one run to the next through the data folder, so
// a test that continues a game passes the same --data-dir again, and one that needs a clean start
// passes a new name.
class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() {
        // mkdtemp writes the final name over the six X's in place, so it needs a writable buffer
        // and tmpl holds the real path afterwards. Failure is thrown because gtest's ASSERT macros
        // cannot be used in a constructor.
        std::string tmpl = (std::filesystem::path(::testing::TempDir()) / "bw-app-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
    }
    ~HeadlessRun() override {
        // With an error_code, remove_all reports a failed removal instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // out and err are replaced, not appended to, on each call. Checks after a second run therefore
    // see that run's text alone, and anything needed from the first must be checked before it.
    int Run(std::vector<const char*> args, std::string& out, std::string& err) {
        return bwtest::RunCommandLine(std::move(args), out, err);
    }
    // There is one script file per test, and each call overwrites it, so a script has to be run
    // before the next is written. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the path is returned.
    std::string WriteScript(const std::string& text) {
        const std::filesystem::path file = dir_ / "play.txt";
        std::ofstream(file, std::ios::trunc) << text;
        return file.string();
    }
    // A final newline adds no empty line: "a\nb\n" gives two lines and an empty text gives none,
    // so the size can be compared directly with the number of status lines.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    std::filesystem::path dir_;
};

TEST_F(HeadlessRun, PrintsAStatusLinePerGameMinuteAndContinuesTheSameGame) {
    const std::string data = (dir_ / "data").string();
    std::string out, err;
    ASSERT_EQ(Run({"--headless", "--seconds", "120", "--seed", "3", "--data-dir", data.c_str()}, out, err), 0) << err;
    std::istringstream lines(out);
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    ASSERT_EQ(got.size(), 2u) << out;
    // rfind with position 0 can match only at the start, so this is a prefix test. With 120
    // seconds and a line per minute, two lines are expected and the first belongs to 0:01.
    EXPECT_EQ(got[0].rfind("0:01", 0), 0u) << got[0];
    EXPECT_NE(got[1].find("room Cat"), std::string::npos) << got[1];
    EXPECT_NE(got[1].find("unlocked 1/25"), std::string::npos) << got[1];
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "saves" / "GameState.txt"));

    // A second run continues the saved game: a wallet put in the save folder between the runs
    // is the one it shows.
    brindlewick::CurrencyModel wallet;
    // The amount and its notation are separate: 12.5 with K must come back as "12.5K" in the
    // status line below. 12.5 is exact in a float, so no rounding can blur the comparison.
    wallet.CurrentAmount = brindlewick::Obj<brindlewick::CurrencyUnit>::Make(12.5F, brindlewick::Notations::K);
    wallet.CurrentCash = 77;
    // The first run has already returned, so it cannot write over this file, and the second has
    // not yet started. The wallet goes through the game's own encoder, so the run loads it as it
    // would its own save.
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir_ / "data" / "saves" / "Currency.txt",
                                               brindlewick::EncodeSave(wallet).value()));
    // The status at the first frame, before the running chain sells anything more.
    const std::string script = WriteScript("status\n");
    // Starting directly in GameScene leaves the splash out, so the script's single status has the
    // game's wallet to show at once.
    ASSERT_EQ(Run({"--headless", "--scene", "GameScene", "--script", script.c_str(), "--seed", "3", "--data-dir", data.c_str()},
                  out, err),
              0)
        << err;
    EXPECT_NE(out.find("coins 12.5K  cash 77"), std::string::npos) << out;
}

TEST_F(HeadlessRun, WithoutADataFolderItKeepsItsOwnBesideThePlayersAndSaysSo) {
    const std::filesystem::path player = dir_ / "brindlewick";
    engine::testing_support::ScopedEnv env("BRINDLEWICK_DATA_DIR", player.c_str());
    std::string out, err;
    ASSERT_EQ(Run({"--headless", "--seconds", "20", "--seed", "2"}, out, err), 0) << err;  // past the splash and intro
    // The run's own folder is a sibling of the player's, named by adding "-headless": brindlewick
    // gives brindlewick-headless. The player's folder is never created by the test, so its mere
    // existence afterwards would show that the run had touched it.
    const std::filesystem::path own = dir_ / "brindlewick-headless";
    EXPECT_TRUE(std::filesystem::exists(own / "saves" / "GameState.txt"));
    EXPECT_FALSE(std::filesystem::exists(player)) << "the player's folder is never touched";
    EXPECT_NE(err.find(own.string()), std::string::npos) << err;

    // Given a folder, it uses that one and has nothing to explain.
    const std::string chosen = (dir_ / "chosen").string();
    ASSERT_EQ(Run({"--headless", "--seconds", "20", "--data-dir", chosen.c_str()}, out, err), 0) << err;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "chosen" / "saves" / "GameState.txt"));
    // err now holds the second run's text only, so the notice printed by the first run cannot make
    // this fail.
    EXPECT_EQ(err.find("brindlewick-headless"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(player));
}

#ifdef BW_HAVE_SDL
// This is the real run behind the plan's "a screenshot" row: a window is opened, yet the clock is
// fake and the saves go to the sibling folder. SDL's dummy drivers let it open on a machine with
// no display or sound.
TEST_F(HeadlessRun, AScreenshotIsTakenOnTheFakeClockAwayFromThePlayersFolder) {
    const std::filesystem::path player = dir_ / "brindlewick";
    engine::testing_support::ScopedEnv env("BRINDLEWICK_DATA_DIR", player.c_str());
    engine::testing_support::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    engine::testing_support::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const std::string shot = (dir_ / "shot.png").string();
    std::string out, err;
    ASSERT_EQ(Run({"--screenshot", shot.c_str(), "--frames", "2", "--seed", "1", "--scene", "GameScene"}, out, err), 0) << err;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_FALSE(std::filesystem::exists(player)) << "a fake clock never stamps the player's saves";
    EXPECT_TRUE(std::filesystem::exists(dir_ / "brindlewick-headless" / "saves" / "GameState.txt"));
}
#endif

TEST_F(HeadlessRun, BadContentStopsStartUpWithTheFileAndField) {
    const std::filesystem::path content = dir_ / "content";
    std::filesystem::create_directories(content);
    // All four files are copied intact before one is broken, so the wallet is the only thing
    // start-up can object to. Otherwise a different missing file could be the one named in the
    // error.
    for (const char* f : {"animals.json", "rooms.json", "wallet.json", "map.json"})
        std::filesystem::copy_file(std::filesystem::path(BW_SOURCE_DIR) / "data" / f, content / f);
    std::ofstream(content / "wallet.json", std::ios::trunc) << "{\"CurrencyModel\": {";
    const std::string c = content.string(), data = (dir_ / "data").string();
    std::string out, err;
    EXPECT_EQ(Run({"--headless", "--content-dir", c.c_str(), "--data-dir", data.c_str()}, out, err), 2);
    EXPECT_NE(err.find("wallet.json"), std::string::npos) << err;
    EXPECT_NE(err.find("pass --content-dir with the game's data folder"), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "saves")) << "nothing is written";
}

// Scripted runs: only the script's status lines, a refused tap, a script refused whole, the
// tree of the real scene, --seconds cutting a script short, a screenshot after a script.
constexpr const char* kMapButton = "Canvas/BottomBar/Buttons/MapButton";
constexpr const char* kMapClose = "Canvas/MapScreen/Panel/Close";
constexpr const char* kPetArea = "Canvas/MapScreen/Panel/View/Map/Area_Pet Corner";

// The two waits come to 2.5 + 167.5 = 170 seconds, and the second status is expected to read 0:03.
// Exactly two lines also shows that the per-minute lines of an unscripted run stay off. The run
// must return 0, so both taps were accepted.
TEST_F(HeadlessRun, AScriptPlaysToTheLastLinePrintingOnlyItsStatusLinesThenSaves) {
    const std::string data = (dir_ / "data").string();
    std::string out, err;
    // The map is closed before the hints begin: they close it when they show.
    const std::string file = WriteScript(std::string("status\ntap ") + kMapButton + "\nwait 2.5\ntap " + kMapClose +
                                         "\nwait 167.5\nstatus\n");
    ASSERT_EQ(Run({"--headless", "--seed", "5", "--data-dir", data.c_str(), "--scene", "GameScene", "--script", file.c_str()}, out,
                  err),
              0)
        << err;
    const std::vector<std::string> lines = Lines(out);
    ASSERT_EQ(lines.size(), 2u) << out << "\n(no status line per game minute in a scripted run)";
    EXPECT_EQ(lines[0].rfind("0:00  coins ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("0:03  coins ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("room Cat  unlocked 1/25"), std::string::npos) << lines[1];
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "saves" / "GameState.txt"));
}

// A fresh folder starts on the splash and the story, a later start goes straight to the game.
TEST_F(HeadlessRun, AFreshFolderGoesThroughTheSplashAndTheIntroToTheFirstRoomOnce) {
    constexpr const char* kNext = "tap Canvas/StoryPopup/Next\n";
    // The first script waits out the splash and taps Skip. The second taps Next three times, over
    // 6 + 3.5 + 3.5 + 2 = 15 seconds. A refused tap gives a non-zero status, so a run that returns
    // 0 also proves that each button was there when it was tapped.
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"intro skipped", "wait 2.5\ntap Canvas/Skip\nwait 2\nstatus\n"},
        {"intro read", std::string("wait 6\n") + kNext + "wait 3.5\n" + kNext + "wait 3.5\n" + kNext + "wait 2\nstatus\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = dir_ / c.name;
        const std::string data = folder.string();
        std::string out, err;
        // This run ends after one second, still on the splash, and uses the same folder as the
        // next one. The intro must still be waiting afterwards, or the taps of the following
        // script would be refused.
        const std::string early = WriteScript("wait 1\nstatus\n");
        ASSERT_EQ(Run({"--headless", "--data-dir", data.c_str(), "--script", early.c_str()}, out, err), 0) << err;
        EXPECT_EQ(out.find("room"), std::string::npos) << "the splash, not the game: " << out;

        const std::string file = WriteScript(c.script);
        ASSERT_EQ(Run({"--headless", "--data-dir", data.c_str(), "--script", file.c_str()}, out, err), 0) << err;
        EXPECT_NE(out.find("room Cat  unlocked 1/25"), std::string::npos) << out;
        engine::FilePreferences stored(engine::DataFolder(folder).PreferencesFile());
        // The default of -1 tells a missing key from a stored 0: the intro must be recorded as
        // shown, and the tutorial must be recorded as not shown. The keys are the stored ones,
        // spelling included; a corrected "TUTORAIL" would read -1.
        EXPECT_EQ(stored.GetInt("INTRO SHOWN", -1), 1);
        EXPECT_EQ(stored.GetInt("MAIN TUTORAIL SHOWN", -1), 0);

        // The next start: the splash, then the game, no intro on the way.
        const std::string later = WriteScript("wait 2.5\nstatus\n");
        ASSERT_EQ(Run({"--headless", "--data-dir", data.c_str(), "--script", later.c_str()}, out, err), 0) << err;
        EXPECT_NE(out.find("room Cat  unlocked 1/25"), std::string::npos) << out;
    }
}

// The first-time tutorial from a fresh folder: played to its end by a script, or skipped by a
// run without one; either way stored as shown and never run again.
TEST_F(HeadlessRun, AFreshFolderPlaysOrSkipsTheTutorialOnce) {
    std::string played;
    for (const std::string& step : bwtest::TutorialSteps()) played += step;
    // The arguments are kept as strings because the script's path is made at run time and needs an
    // owner. Of the two rows only the first writes a script, so the shared script file is not
    // overwritten before it is used.
    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"played", {"--script", WriteScript(played + bwtest::kNext + "wait 1\nstatus\n")}},
        {"skipped", {"--seconds", "61"}},  // a status line at the first game minute
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = dir_ / c.name;
        const std::string data = folder.string();
        std::vector<const char*> args = {"--headless", "--data-dir", data.c_str()};
        // The loop must bind by reference. The vector keeps bare pointers into c.args and data,
        // which outlive the run; a copy of each string would be gone before Run read it.
        for (const std::string& a : c.args) args.push_back(a.c_str());
        std::string out, err;
        ASSERT_EQ(Run(args, out, err), 0) << err;
        engine::FilePreferences stored(engine::DataFolder(folder).PreferencesFile());
        // Both ways have to leave the same record, the tutorial shown and the funds added, so a
        // player who skipped it ends up with the same flags as one who played it.
        EXPECT_EQ(stored.GetInt("MAIN TUTORAIL SHOWN", -1), 1);
        EXPECT_EQ(stored.GetInt("FUNDS ADDED", -1), 1);
        EXPECT_NE(out.find("room Cat  unlocked 1/25"), std::string::npos) << out;
    }
}

TEST_F(HeadlessRun, AnUnknownSceneIsRefused) {
    const std::string data = (dir_ / "data").string();
    std::string out, err;
    // Status 2 is also what broken content returns, so the message is what tells the two refusals
    // apart.
    EXPECT_EQ(Run({"--headless", "--data-dir", data.c_str(), "--scene", "Attic"}, out, err), 2);
    EXPECT_NE(err.find("there is no scene 'Attic'"), std::string::npos) << err;
}

TEST_F(HeadlessRun, ARefusedTapEndsTheRunWithStatusThreeAndTheLine) {
    const std::string data = (dir_ / "data").string();
    std::string out, err;
    const std::string file = WriteScript(std::string("status\n# the map is not open yet\ntap ") + kMapClose + "\nstatus\n");
    ASSERT_EQ(Run({"--headless", "--data-dir", data.c_str(), "--scene", "GameScene", "--script", file.c_str()}, out, err),
              app::kTapFailedStatus);
    EXPECT_NE(err.find(file + ":3: cannot tap '" + kMapClose + "': it is hidden: 'Canvas/MapScreen' is not shown"),
              std::string::npos)
        << err;
    EXPECT_EQ(Lines(out).size(), 1u) << out;
}

TEST_F(HeadlessRun, ABadScriptIsRefusedBeforeAnythingRuns) {
    const std::string data = (dir_ / "data").string();
    std::string out, err;
    const std::string file = WriteScript("status\nwait a while\ntap\n");
    EXPECT_EQ(Run({"--headless", "--data-dir", data.c_str(), "--script", file.c_str()}, out, err), app::kBadScriptStatus);
    EXPECT_NE(err.find(file + ":2: wait: 'a while' is not a number"), std::string::npos) << err;
    EXPECT_NE(err.find(file + ":3: tap needs the path"), std::string::npos) << err;
    EXPECT_TRUE(out.empty()) << "the first line never ran: " << out;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data")) << "nothing is written";

    const std::string missing = (dir_ / "missing.txt").string();
    EXPECT_EQ(Run({"--headless", "--data-dir", data.c_str(), "--script", missing.c_str()}, out, err), app::kBadScriptStatus);
    EXPECT_NE(err.find(missing + ": cannot read the script"), std::string::npos) << err;
}

TEST_F(HeadlessRun, TheTreeListsTheRealScenesPathsWithTheirMarks) {
    const std::string data = (dir_ / "data").string();
    std::string out, err;
    // The scene is not named, so the run starts as a player's would and 120 seconds take it past
    // the splash. Without --tree the same length prints two status lines; here none may appear.
    ASSERT_EQ(Run({"--headless", "--seconds", "120", "--data-dir", data.c_str(), "--tree"}, out, err), 0) << err;
    for (const std::string& line : {std::string("tap      ") + kMapButton, std::string("tap      Canvas/TopBar/LegendButton"),
                                    std::string("hidden   ") + kMapClose, std::string("hidden   Canvas/MapScreen"),
                                    std::string("(hidden) Canvas/MapScreen/Panel/Title"),
                                    std::string("         Canvas/TopBar/Coins/CoinsText"),
                                    std::string("         Canvas/RoomView/RoomContainer/Room_Cat")}) {
        // The newlines on both sides make this a whole-line match. Without them "hidden
        // Canvas/MapScreen" would also be found inside the longer line for its Close button. Each
        // mark is padded to nine characters, so the spaces are part of the expected text.
        EXPECT_NE(out.find("\n" + line + "\n"), std::string::npos) << line;
    }
    EXPECT_EQ(out.find("coins "), std::string::npos) << "only the tree is printed";

    // After a script, the tree shows the scene it left: the map open.
    const std::string file = WriteScript(std::string("tap ") + kMapButton + "\n");
    ASSERT_EQ(Run({"--headless", "--data-dir", data.c_str(), "--scene", "GameScene", "--script", file.c_str(), "--tree"}, out, err),
              0)
        << err;
    // Close was listed as hidden in the first tree and must be tappable now. With only the cat's
    // room unlocked, Room_Cat can be tapped and Room_Rabbit is greyed.
    EXPECT_NE(out.find(std::string("\ntap      ") + kMapClose + "\n"), std::string::npos);
    EXPECT_NE(out.find(std::string("\ntap      ") + kPetArea + "/Room_Cat\n"), std::string::npos);
    EXPECT_NE(out.find(std::string("\ngreyed   ") + kPetArea + "/Room_Rabbit\n"), std::string::npos);
}

TEST_F(HeadlessRun, SecondsEndsAScriptThatGoesOn) {
    const std::string data = (dir_ / "data").string();
    std::string out, err;
    // The second status would come at 100 seconds, but the run is cut at 50, so only the first is
    // printed. Being cut short is not a failure: the status is still 0.
    const std::string file = WriteScript("status\nwait 100\nstatus\n");
    ASSERT_EQ(Run({"--headless", "--seconds", "50", "--data-dir", data.c_str(), "--script", file.c_str()}, out, err), 0) << err;
    EXPECT_EQ(Lines(out).size(), 1u) << out;
}

#ifdef BW_HAVE_SDL
TEST_F(HeadlessRun, AScreenshotCapturesTheSceneAScriptLeft) {
    const std::string data = (dir_ / "data").string();
    std::string out, err;
    engine::testing_support::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    engine::testing_support::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const std::string shot = (dir_ / "shot.png").string();
    const std::string file = WriteScript(std::string("tap ") + kMapButton + "\nwait 1\n");
    ASSERT_EQ(Run({"--screenshot", shot.c_str(), "--data-dir", data.c_str(), "--scene", "GameScene", "--script", file.c_str(),
                   "--tree"},
                  out, err),
              0)
        << err;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_NE(out.find(std::string("\ntap      ") + kMapClose + "\n"), std::string::npos) << "the map is open";

    // A new file name is needed because shot.png already exists from the first run. Each run opens
    // the scene with the map closed, so tapping Close is refused even though the previous run left
    // the map open.
    const std::string refused = (dir_ / "refused.png").string();
    const std::string bad = WriteScript(std::string("tap ") + kMapClose + "\n");
    EXPECT_EQ(Run({"--screenshot", refused.c_str(), "--data-dir", data.c_str(), "--scene", "GameScene", "--script", bad.c_str()},
                  out, err),
              app::kTapFailedStatus);
    EXPECT_FALSE(std::filesystem::exists(refused)) << "no picture of a play that failed";
}
#endif

// One game per data folder: a run on a folder another run holds prints the one line and
// touches nothing; another folder runs meanwhile; once the holder is gone the folder is free.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        files[e.path().string()] = e.is_regular_file() ? engine::testing_support::ReadRaw(e.path()).value_or("?") : "/";
    }
    return files;
}

TEST_F(HeadlessRun, ARunOnAFolderAnotherRunHoldsIsRefusedAndTouchesNothing) {
    const std::string data = (dir_ / "data").string(), other = (dir_ / "other").string();
    std::string out, err;
    // The first run fills the folder, so the snapshot below has real saves to compare and not an
    // empty tree.
    ASSERT_EQ(Run({"--headless", "--seconds", "5", "--data-dir", data.c_str()}, out, err), 0) << err;
    {
        // The test takes the lock itself, and the game runs in this same process, so the pid in
        // the refusal is the test's own. The inner block sets how long the lock is held: the run
        // on the other folder must succeed inside it, and the last run on this folder only after
        // it.
        const engine::FolderLock holder = engine::FolderLock::Take(dir_ / "data");
        ASSERT_TRUE(holder.Taken()) << holder.error();
        const auto before = Snapshot(dir_ / "data");
        EXPECT_EQ(Run({"--headless", "--seconds", "5", "--data-dir", data.c_str()}, out, err), 1);
        EXPECT_EQ(err, "Brindlewick is already running on " + data + " (pid " + std::to_string(::getpid()) + ")\n");
        EXPECT_EQ(out, "");
        EXPECT_EQ(Snapshot(dir_ / "data"), before);

        EXPECT_EQ(Run({"--headless", "--seconds", "5", "--data-dir", other.c_str()}, out, err), 0) << err;
    }
    EXPECT_EQ(Run({"--headless", "--seconds", "5", "--data-dir", data.c_str()}, out, err), 0) << err;
}

TEST_F(HeadlessRun, AFolderThatCannotBeMadeSaysInOneLineWhatToDo) {
    // A folder cannot be created beneath a regular file, whoever runs the test. Removing write
    // permission instead would not stop root.
    engine::testing_support::WriteRaw(dir_ / "plain-file", "not a folder");
    const std::string data = (dir_ / "plain-file" / "data").string();
    std::string out, err;
    EXPECT_EQ(Run({"--headless", "--seconds", "5", "--data-dir", data.c_str()}, out, err), 1);
    // The text is checked up to the opening bracket and again from the closing one. The system's
    // reason stands between them and varies, so it is left out of the comparison.
    EXPECT_EQ(err.rfind("brindlewick: cannot create the data folder " + data + " (", 0), 0u) << err;
    EXPECT_NE(err.find("); pass --data-dir with a folder you can write to\n"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(HeadlessRun, TheReportOfAnEarlierCrashIsToldOnce) {
    std::filesystem::create_directories(dir_ / "data");
    const std::filesystem::path report = dir_ / "data" / "crash.log";
    engine::testing_support::WriteRaw(report, "Brindlewick crashed\nsignal: SIGSEGV (invalid memory access)\n");
    const std::string data = (dir_ / "data").string();
    std::string out, err;
    ASSERT_EQ(Run({"--headless", "--seconds", "5", "--data-dir", data.c_str()}, out, err), 0) << err;
    EXPECT_NE(err.find("brindlewick: the last run crashed; its report is in " + report.string() + "\n"),
              std::string::npos)
        << err;
    ASSERT_EQ(Run({"--headless", "--seconds", "5", "--data-dir", data.c_str()}, out, err), 0) << err;
    EXPECT_EQ(err.find("crashed"), std::string::npos) << err;
    // The report itself must still be there with its first line intact. The second run's silence
    // therefore cannot come from the file having been deleted or emptied.
    EXPECT_EQ(engine::testing_support::ReadRaw(report).value_or("").rfind("Brindlewick crashed\n", 0), 0u);
}

TEST(NoWindowLine, SaysWhatRunsInsteadAndWhereTheOptionsAre) {
    // An empty problem gives the plain "No display found" wording; otherwise the problem is quoted
    // after the program's name. The length is 60 seconds by default, 1 with --tree, where "second"
    // must be singular, and whatever --seconds says when given. A script has no limit to announce
    // unless --seconds sets one, and then it reads "at most".
    const struct {
        std::vector<const char*> args;
        const char* problem;
        const char* line;
    } cases[] = {
        {{}, "", "No display found: running headless for 60 game seconds; --help lists the options"},
        {{"--seconds", "2.5"}, "", "No display found: running headless for 2.5 game seconds; --help lists the options"},
        {{"--tree"}, "", "No display found: running headless for 1 game second; --help lists the options"},
        {{"--script", "a.txt"}, "", "No display found: playing the script headless; --help lists the options"},
        {{"--script", "a.txt", "--seconds", "30"},
         "",
         "No display found: playing the script headless for at most 30 game seconds; --help lists the options"},
        {{},
         "DISPLAY=:7 (it does not answer)",
         "brindlewick: cannot open a window on DISPLAY=:7 (it does not answer); running headless for 60 game "
         "seconds; --help lists the options"},
    };
    for (const auto& c : cases) {
        const app::ParsedOptions p = Parse(c.args);
        ASSERT_TRUE(p.error.empty()) << p.error;
        EXPECT_EQ(app::NoWindowLine(p.options, c.problem), c.line);
    }
}

}  // namespace
