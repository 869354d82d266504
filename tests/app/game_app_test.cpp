// The game program's command line and its headless run.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_app.hpp"
#include "app/options.hpp"
#include "engine/platform/files.hpp"
#include "game/core/save/codec.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace {

app::ParsedOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "brindlewick");
    return app::ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, AcceptTheDocumentedForms) {
    auto p = Parse({"--headless", "--seconds", "90.5", "--data-dir", "/tmp/x", "--seed", "42"});
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_TRUE(p.options.headless);
    EXPECT_DOUBLE_EQ(*p.options.seconds, 90.5);
    EXPECT_EQ(*p.options.dataDir, "/tmp/x");
    EXPECT_EQ(*p.options.seed, 42u);
    auto s = Parse({"--screenshot", "shot.png", "--frames", "30"});
    ASSERT_TRUE(s.error.empty());
    EXPECT_EQ(*s.options.screenshot, "shot.png");
    EXPECT_EQ(s.options.frames, 30);
}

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
    };
    for (const auto& c : cases) {
        auto p = Parse(c.args);
        EXPECT_NE(p.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << p.error;
    }
}

// Only the real clock may stamp the player's saves: a run on the fake clock (headless, or a
// window that takes a screenshot) keeps its files in a folder of its own unless told otherwise.
TEST(RunPlan, OnlyAWindowWithoutAScreenshotRunsOnTheRealClock) {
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

class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() {
        std::string tmpl = (std::filesystem::path(::testing::TempDir()) / "bw-app-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
    }
    ~HeadlessRun() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    int Run(std::vector<const char*> args, std::string& out, std::string& err) {
        auto p = Parse(args);
        EXPECT_TRUE(p.error.empty()) << p.error;
        std::ostringstream o, e;
        const int status = app::RunGame(p.options, o, e);
        out = o.str();
        err = e.str();
        return status;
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
    EXPECT_EQ(got[0].rfind("0:01", 0), 0u) << got[0];
    EXPECT_NE(got[1].find("room Cat"), std::string::npos) << got[1];
    EXPECT_NE(got[1].find("unlocked 1/25"), std::string::npos) << got[1];
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "saves" / "GameState.txt"));

    // A second run continues the saved game: a wallet put in the save folder between the runs
    // is the one it shows.
    brindlewick::CurrencyModel wallet;
    wallet.CurrentAmount = brindlewick::Obj<brindlewick::CurrencyUnit>::Make(12.5F, brindlewick::Notations::K);
    wallet.CurrentCash = 77;
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir_ / "data" / "saves" / "Currency.txt",
                                               brindlewick::EncodeSave(wallet).value()));
    ASSERT_EQ(Run({"--headless", "--seconds", "60", "--seed", "3", "--data-dir", data.c_str()}, out, err), 0) << err;
    EXPECT_NE(out.find("coins 12.5K  cash 77"), std::string::npos) << out;
}

TEST_F(HeadlessRun, WithoutADataFolderItKeepsItsOwnBesideThePlayersAndSaysSo) {
    const std::filesystem::path player = dir_ / "brindlewick";
    engine::testing_support::ScopedEnv env("BRINDLEWICK_DATA_DIR", player.c_str());
    std::string out, err;
    ASSERT_EQ(Run({"--headless", "--seconds", "5", "--seed", "2"}, out, err), 0) << err;
    const std::filesystem::path own = dir_ / "brindlewick-headless";
    EXPECT_TRUE(std::filesystem::exists(own / "saves" / "GameState.txt"));
    EXPECT_FALSE(std::filesystem::exists(player)) << "the player's folder is never touched";
    EXPECT_NE(err.find(own.string()), std::string::npos) << err;

    // Given a folder, it uses that one and has nothing to explain.
    const std::string chosen = (dir_ / "chosen").string();
    ASSERT_EQ(Run({"--headless", "--seconds", "5", "--data-dir", chosen.c_str()}, out, err), 0) << err;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "chosen" / "saves" / "GameState.txt"));
    EXPECT_EQ(err.find("brindlewick-headless"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(player));
}

#ifdef BW_HAVE_SDL
TEST_F(HeadlessRun, AScreenshotIsTakenOnTheFakeClockAwayFromThePlayersFolder) {
    const std::filesystem::path player = dir_ / "brindlewick";
    engine::testing_support::ScopedEnv env("BRINDLEWICK_DATA_DIR", player.c_str());
    engine::testing_support::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    engine::testing_support::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const std::string shot = (dir_ / "shot.png").string();
    std::string out, err;
    ASSERT_EQ(Run({"--screenshot", shot.c_str(), "--frames", "2", "--seed", "1"}, out, err), 0) << err;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_FALSE(std::filesystem::exists(player)) << "a fake clock never stamps the player's saves";
    EXPECT_TRUE(std::filesystem::exists(dir_ / "brindlewick-headless" / "saves" / "GameState.txt"));
}
#endif

TEST_F(HeadlessRun, BadContentStopsStartUpWithTheFileAndField) {
    const std::filesystem::path content = dir_ / "content";
    std::filesystem::create_directories(content);
    for (const char* f : {"animals.json", "rooms.json", "wallet.json", "map.json"})
        std::filesystem::copy_file(std::filesystem::path(BW_SOURCE_DIR) / "data" / f, content / f);
    std::ofstream(content / "wallet.json", std::ios::trunc) << "{\"CurrencyModel\": {";
    const std::string c = content.string(), data = (dir_ / "data").string();
    std::string out, err;
    EXPECT_EQ(Run({"--headless", "--content-dir", c.c_str(), "--data-dir", data.c_str()}, out, err), 2);
    EXPECT_NE(err.find("wallet.json"), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "saves")) << "nothing is written";
}

}  // namespace
