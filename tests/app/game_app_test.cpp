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
