// The simulator: its command line, runs that repeat exactly from their seed, a short monkey run
// with every check on, and a broken invariant caught with a script that plays it again.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/invariants.hpp"
#include "app/simulate.hpp"
#include "engine/game_object.hpp"
#include "engine/platform/files.hpp"
#include "engine/world.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/codec.hpp"
#include "game/core/save/records.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::testing_support::TempDir;

app::ParsedSimulateOptions Parse(std::vector<const char*> args) {
    return app::ParseSimulateOptions(static_cast<int>(args.size()), args.data());
}

TEST(SimulateOptions, AcceptTheDocumentedForms) {
    const app::ParsedSimulateOptions p =
        Parse({"--strategy", "random", "--hours", "2.5", "--seed", "9", "--data-dir", "/tmp/d", "--report", "/tmp/r"});
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_EQ(p.options.strategy, "random");
    EXPECT_DOUBLE_EQ(*p.options.hours, 2.5);
    EXPECT_EQ(p.options.seed, 9u);
    EXPECT_EQ(*p.options.dataDir, "/tmp/d");
    EXPECT_EQ(*p.options.reportDir, "/tmp/r");
    const app::ParsedSimulateOptions s = Parse({"--script", "taps.txt"});
    ASSERT_TRUE(s.error.empty()) << s.error;
    EXPECT_EQ(*s.options.script, "taps.txt");
    EXPECT_FALSE(s.options.hours) << "a script plays to its end";
}

TEST(SimulateOptions, RefuseWhatTheyCannotUse) {
    const struct {
        std::vector<const char*> args;
        const char* fragment;
    } cases[] = {
        {{"--strategy", "idle"}, "--hours is needed"},
        {{"--strategy", "smart", "--hours", "1"}, "--strategy takes idle, random, greedy, got 'smart'"},
        {{"--strategy", "idle", "--hours", "0"}, "above 0, got '0'"},
        {{"--strategy", "idle", "--hours", "nan"}, "got 'nan'"},
        {{"--strategy", "idle", "--hours"}, "--hours needs a value"},
        {{"--strategy", "idle", "--hours", "1", "--seed", "-1"}, "--seed needs a whole number"},
        {{"--strategy", "idle", "--script", "a.txt"}, "give one of them"},
        {{"--script", ""}, "--script needs a path"},
        {{"--fast", "1"}, "unknown option '--fast'"},
    };
    for (const auto& c : cases) {
        const app::ParsedSimulateOptions p = Parse(c.args);
        EXPECT_NE(p.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << p.error;
    }
}

std::string Read(const fs::path& file) {
    engine::Result<std::string> text = engine::files::ReadFile(file, 1u << 24);
    return text ? *text : "(unreadable " + file.string() + ")";
}

// Every save file of a data folder, by name.
std::map<std::string, std::string> Saves(const fs::path& folder) {
    std::map<std::string, std::string> saves;
    for (const auto& entry : fs::directory_iterator(folder / "saves")) {
        saves[entry.path().filename().string()] = Read(entry.path());
    }
    return saves;
}

struct Ran {
    int status = -1;
    std::string out, err;
};

Ran Simulate(app::SimulateOptions options, const fs::path& data) {
    options.dataDir = data.string();
    Ran r;
    std::ostringstream out, err;
    r.status = app::RunSimulate(options, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

app::SimulateOptions Monkey(std::uint64_t seed, double minutes) {
    app::SimulateOptions o;
    o.strategy = "random";
    o.seed = seed;
    o.hours = minutes / 60.0;
    return o;
}

TEST(Simulate, TheSameSeedPlaysTheSameTapsToTheSameGame) {
    TempDir a, b, c;
    const Ran first = Simulate(Monkey(5, 1.5), a.path());
    const Ran second = Simulate(Monkey(5, 1.5), b.path());
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    const std::string taps = Read(a / "simulate-script.txt");
    EXPECT_NE(taps.find("tap "), std::string::npos) << taps;
    EXPECT_EQ(taps, Read(b / "simulate-script.txt"));
    EXPECT_EQ(Saves(a.path()), Saves(b.path()));

    const Ran other = Simulate(Monkey(6, 1.5), c.path());
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_NE(Read(c / "simulate-script.txt"), taps) << "another seed taps otherwise";
}

TEST(Simulate, ItsScriptPlaysTheRunAgain) {
    TempDir monkey, replay;
    ASSERT_EQ(Simulate(Monkey(8, 1.5), monkey.path()).status, 0);
    const fs::path script = monkey / "simulate-script.txt";
    fs::copy_file(script, replay / "taps.txt");
    app::SimulateOptions o;
    o.seed = 8;
    o.script = (replay / "taps.txt").string();
    o.hours = 1.5 / 60.0;  // where the monkey stopped, in the middle of its last wait
    fs::create_directory(replay / "game");
    const Ran again = Simulate(o, replay / "game");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Saves(monkey.path()), Saves(replay / "game"));
}

TEST(Simulate, AFewMinutesOfRandomTapsKeepEveryInvariant) {
    TempDir data;
    const Ran r = Simulate(Monkey(3, 4.0), data.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("simulated 0:04:00.000 of game time (random, seed 3)"), std::string::npos) << r.out;
    const std::string taps = Read(data / "simulate-script.txt");
    std::size_t count = 0;
    for (std::size_t at = taps.find("tap "); at != std::string::npos; at = taps.find("tap ", at + 1)) ++count;
    EXPECT_GT(count, 40u) << "a tap every 1 to 6 s";
    EXPECT_EQ(app::UnreadableSave(data / "saves"), std::nullopt);
    EXPECT_GT(Saves(data.path()).size(), 10u);

    // The reference serializer reads every save the run left.
    const std::string mono = BW_INTEROP_MONO, peer = BW_INTEROP_PEER;
    if (mono.empty() || peer.empty()) GTEST_SKIP() << "no reference peer (mono) in this build";
    const std::string command = mono + " " + peer + " dumpall " + (data / "saves").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string dump;
    char chunk[4096];
    for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) dump.append(chunk, n);
    EXPECT_EQ(pclose(pipe), 0) << dump;
    std::size_t files = 0;
    for (std::size_t at = dump.find("=== "); at != std::string::npos; at = dump.find("=== ", at + 1)) ++files;
    EXPECT_EQ(files, Saves(data.path()).size()) << dump;
    EXPECT_EQ(dump.find("\nerror: "), std::string::npos) << dump;
}

std::size_t Count(const std::string& text, const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

TEST(Simulate, GreedyUpgradesTheRoomAndKeepsItsStock) {
    TempDir data;
    app::SimulateOptions o;
    o.strategy = "greedy";
    o.hours = 5.0 / 60.0;
    const Ran r = Simulate(o, data.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string taps = Read(data / "simulate-script.txt");
    const std::string room = "tap Canvas/RoomView/RoomContainer/Room_Cat/";
    EXPECT_GE(Count(taps, room + "Offices/Manager/Unlocked/ManagerBtn\n"), 1u) << taps;
    EXPECT_GE(Count(taps, room + "Machines/FoodMachine/Unlocked/FoodMachineBtn\n"), 1u) << taps;
    EXPECT_GE(Count(taps, "Row_Cat/BuyHolder/Buy\n"), 1u) << "the 10 cats of a new game run low" << taps;
    // Every field level it tapped for was paid: the saved level counts them.
    const auto field = brindlewick::DecodeSave<brindlewick::FieldModel>(Read(data / "saves" / "cat_field1.txt"));
    ASSERT_TRUE(field) << field.error();
    const std::size_t paid = Count(taps, room + "Fields/Field1/Plates/Bottom/UpgradeBtn\n");
    EXPECT_EQ(static_cast<std::size_t>(field->currentLevel), 1 + paid);
    EXPECT_GE(field->currentLevel, 5);
}

// Breaks the wallet once the map is open: only the taps can bring that about.
void CashGoesNegativeOnTheMap(engine::World& world) {
    const engine::GameObject* map = world.Find("Canvas/MapScreen");
    brindlewick::CurrencyManager* wallet = brindlewick::CurrencyManager::Instance.get();
    if (map && map->activeInHierarchy() && wallet) wallet->currencyModel.CurrentCash = -1;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(Simulate, ABrokenInvariantStopsTheRunWithAScriptThatBreaksItAgain) {
    TempDir data, report, again;
    app::SimulateOptions o = Monkey(4, 10.0);
    o.reportDir = report.path().string();
    o.afterFrame = CashGoesNegativeOnTheMap;
    const Ran broken = Simulate(o, data.path());
    ASSERT_EQ(broken.status, app::kInvariantBrokenStatus) << broken.err;
    EXPECT_NE(broken.err.find("of game time: cash is -1"), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find("random, seed 4"), std::string::npos) << broken.err;
    const fs::path script = report / "broken-script.txt";
    EXPECT_NE(broken.err.find("--seed 4 --script " + script.string()), std::string::npos) << broken.err;
    const std::string taps = Read(script);
    EXPECT_NE(taps.find("tap Canvas/BottomBar/Buttons/MapButton\n"), std::string::npos) << taps;
    EXPECT_NE(broken.err.find(taps.substr(taps.find('\n') + 1)), std::string::npos) << "the script is printed";

    app::SimulateOptions replay;
    replay.seed = 4;
    replay.script = script.string();
    replay.afterFrame = CashGoesNegativeOnTheMap;
    const Ran replayed = Simulate(replay, again.path());
    ASSERT_EQ(replayed.status, app::kInvariantBrokenStatus) << replayed.err;
    EXPECT_EQ(FirstLine(replayed.err), FirstLine(broken.err)) << "the same break at the same game time";

    replay.afterFrame = nullptr;
    TempDir clean;
    EXPECT_EQ(Simulate(replay, clean.path()).status, 0) << "the game alone keeps the invariant";
}

}  // namespace
