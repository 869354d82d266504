// The simulator: its command line, runs that repeat exactly from their seed, a short monkey run
// with every check on, and a broken invariant caught with a script that plays it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/invariants.hpp"
#include "app/sim_recorder.hpp"
#include "app/sim_report.hpp"
#include "app/simulate.hpp"
#include "engine/game_object.hpp"
#include "engine/platform/files.hpp"
#include "engine/world.hpp"
#include "game/core/currency_manager.hpp"
#include "game/rewards/store_manager.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "game/core/save/codec.hpp"
#include "game/core/save/records.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::testing_support::TempDir;

// The list holds the options alone, with no program name in front: its first element is already an
// option.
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
    // The hours are optional, and this checks that they were left unset, not that they are zero.
    EXPECT_FALSE(s.options.hours) << "a script plays to its end";
    // A range fills both ends: seed takes the first number and lastSeed the last, which is played
    // too.
    const app::ParsedSimulateOptions seeds = Parse({"--strategy", "greedy", "--hours", "1", "--seeds", "2-4"});
    ASSERT_TRUE(seeds.error.empty()) << seeds.error;
    EXPECT_EQ(seeds.options.seed, 2u);
    EXPECT_EQ(seeds.options.lastSeed, 4u);
}

TEST(SimulateOptions, RefuseWhatTheyCannotUse) {
    // Each row is a refused command line and a piece of the message it must give. Only the piece
    // is compared, so the wording around it may change.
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
        {{"--strategy", "idle", "--hours", "1", "--seeds", "5-1"}, "--seeds needs a range of seeds like 1-5, got '5-1'"},
        {{"--strategy", "idle", "--hours", "1", "--seeds", "3"}, "got '3'"},
        {{"--strategy", "idle", "--hours", "1", "--seeds", "1-"}, "got '1-'"},
        {{"--script", "a.txt", "--seeds", "1-3"}, "a script is played once"},
    };
    for (const auto& c : cases) {
        const app::ParsedSimulateOptions p = Parse(c.args);
        // The first argument names the row in a failure, so a row needs at least one argument.
        EXPECT_NE(p.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << p.error;
    }
}

TEST(SimulateOptions, ReadAnAwayPattern) {
    // Lengths are compared in seconds: 30m is 30 * 60 = 1800, 8h is 28800 and 1.5h is 5400. Each
    // step needs a unit and a length above zero on both sides of the colon, and one bad step
    // refuses the whole pattern, as the trailing comma in "30m:8h," does.
    const struct {
        const char* text;
        std::vector<app::AwayStep> steps;  // empty: refused
    } cases[] = {
        {"30m:8h", {{1800, 28800}}},
        {"90s:1.5h", {{90, 5400}}},
        {"30m:8h,2h:10m", {{1800, 28800}, {7200, 600}}},
        {"30m", {}},
        {"30m:8", {}},
        {"30m:0h", {}},
        {"0s:1h", {}},
        {"-1m:1h", {}},
        {"30m:8h,", {}},
        {"30x:8h", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::vector<app::AwayStep> steps = app::ParseAwayPattern(c.text, error);
        // The sizes must match before the loop, which uses one index for both lists.
        ASSERT_EQ(steps.size(), c.steps.size()) << c.text << ": " << error;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_DOUBLE_EQ(steps[i].play, c.steps[i].play) << c.text;
            EXPECT_DOUBLE_EQ(steps[i].away, c.steps[i].away) << c.text;
        }
        // The message must be empty exactly when steps come back, so a refusal cannot be silent
        // and a good pattern cannot leave an error behind.
        EXPECT_EQ(error.empty(), !c.steps.empty()) << c.text << ": " << error;
    }
    const app::ParsedSimulateOptions p = Parse({"--strategy", "idle", "--hours", "1", "--away", "30m:8h"});
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_EQ(p.options.away.size(), 1u);
    EXPECT_NE(Parse({"--strategy", "idle", "--hours", "1", "--away", "8h"}).error.find("--away takes PLAY:AWAY"),
              std::string::npos);
    EXPECT_NE(Parse({"--strategy", "greedy", "--hours", "1", "--videos", "2"}).error.find("from 0 to 1"),
              std::string::npos);
}

TEST(SimRecorder, PricesAnAbsenceByThePlayJustBeforeIt) {
    // Ten coins a second from the start; the first seconds of a launch are left out.
    std::vector<std::pair<double, double>> taken;
    // Each pair is a time in seconds and the coins taken in total up to then, not the coins of
    // that second.
    for (int t = 0; t <= 100; ++t) taken.emplace_back(t, 10.0 * t);
    EXPECT_DOUBLE_EQ(app::PlayedEarning(taken, 30.0), 300.0);
    EXPECT_DOUBLE_EQ(app::PlayedEarning(taken, 900.0), 9000.0) << "a shorter play's rate, over the absence";
    // An hour at one coin a second, then five minutes at a hundred: the rate it left at counts.
    taken.clear();
    // The total is 3600 coins at 3600 s and 33600 at 3900 s. Averaged over the whole play that is
    // under 9 coins a second, so the expected 100 a second holds only if the rate is measured over
    // the last minutes, even for an absence of eight hours.
    for (int t = 0; t <= 3900; ++t) taken.emplace_back(t, t <= 3600 ? t : 3600.0 + 100.0 * (t - 3600));
    EXPECT_DOUBLE_EQ(app::PlayedEarning(taken, 8 * 3600.0), 100.0 * 8 * 3600.0);
    EXPECT_DOUBLE_EQ(app::PlayedEarning(taken, 60.0), 6000.0);
    EXPECT_DOUBLE_EQ(app::PlayedEarning({}, 60.0), 0.0);
    EXPECT_DOUBLE_EQ(app::PlayedEarning({{0, 0}, {5, 50}}, 60.0), 0.0) << "no play after the settling seconds";
}

// Reads a file of up to 16 MiB. A failed read does not fail the test here but comes back as text
// naming the path; since the path differs between folders, two unreadable files do not compare
// equal.
std::string Read(const fs::path& file) {
    engine::Result<std::string> text = engine::files::ReadFile(file, 1u << 24);
    return text ? *text : "(unreadable " + file.string() + ")";
}

// Every save file of a data folder, by name.
std::map<std::string, std::string> Saves(const fs::path& folder) {
    // A directory is listed in no fixed order; the map sorts by file name, so two folders can be
    // compared with one ==.
    std::map<std::string, std::string> saves;
    for (const auto& entry : fs::directory_iterator(folder / "saves")) {
        saves[entry.path().filename().string()] = Read(entry.path());
    }
    return saves;
}

struct Ran {
    // Starts off zero, so a result that no run has filled in does not read as a success.
    int status = -1;
    std::string out, err;
    app::RunRecord record;
};

// Plays one run in the given data folder and keeps its status, both output streams and its record.
// The options are a copy, so a test can pass the same ones again for another folder.
Ran Simulate(app::SimulateOptions options, const fs::path& data) {
    options.dataDir = data.string();
    Ran r;
    std::ostringstream out, err;
    r.status = app::RunSimulate(options, out, err, &r.record);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The option counts hours while the tests think in minutes: 1.5 minutes become 0.025 hours.
app::SimulateOptions Monkey(std::uint64_t seed, double minutes) {
    app::SimulateOptions o;
    o.strategy = "random";
    o.seed = seed;
    o.hours = minutes / 60.0;
    return o;
}

// Every field of a record, exactly: two runs that record the same write the same text.
std::string Dump(const app::RunRecord& r) {
    std::ostringstream o;
    // 17 significant digits tell any two different doubles apart. The default of 6 would print
    // 1234567.8 as 1.23457e+06 and hide a small drift between two runs.
    o.precision(17);
    o << r.label << "|" << r.strategy << "|" << r.seed << "|" << r.gameSeconds << "\n";
    for (const auto& s : r.samples) {
        o << "sample " << s.gameSeconds << " " << s.coins << " " << s.cash << " " << s.roomsUnlocked << " "
          << s.shownRoom << " " << s.coinsPerSecond << "\n";
    }
    for (const auto& u : r.unlocks) o << "unlock " << u.room << " " << u.kind << " " << u.gameSeconds << " " << u.price << "\n";
    for (const auto& p : r.purchases) {
        o << "buy " << p.gameSeconds << " " << p.waitSeconds << " " << p.what << " / " << p.waitedFor << "\n";
    }
    for (const auto& u : r.upgrades) {
        o << "upgrade " << u.room << " " << u.role << " " << u.toLevel << " " << u.startSeconds << " " << u.seconds << "\n";
    }
    for (const auto& a : r.absences) {
        o << "away " << a.startSeconds << " " << a.seconds << " " << a.paid << " " << a.playedSameTime << "\n";
    }
    return o.str();
}

std::vector<std::string> Bought(const app::RunRecord& r) {
    std::vector<std::string> what;
    for (const auto& p : r.purchases) what.push_back(p.what);
    return what;
}

bool HasPrefix(const std::vector<std::string>& list, const std::string& prefix) {
    for (const auto& s : list) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (s.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

TEST(Simulate, TheSameSeedPlaysTheSameTapsToTheSameGame) {
    // Each run gets a folder of its own, so none starts from the saves another has left.
    TempDir a, b, c;
    const Ran first = Simulate(Monkey(5, 1.5), a.path());
    const Ran second = Simulate(Monkey(5, 1.5), b.path());
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    // The output is compared whole, so nothing in it may depend on the data folder or on the real
    // clock.
    EXPECT_EQ(first.out, second.out);
    const std::string taps = Read(a / "simulate-script.txt");
    EXPECT_NE(taps.find("tap "), std::string::npos) << taps;
    EXPECT_EQ(taps, Read(b / "simulate-script.txt"));
    EXPECT_EQ(Saves(a.path()), Saves(b.path()));
    EXPECT_EQ(Dump(first.record), Dump(second.record));
    // A run of 90 s is sampled at 0, 60 and 90 s.
    EXPECT_EQ(first.record.samples.size(), 3u) << "the start, a minute in and the end";

    const Ran other = Simulate(Monkey(6, 1.5), c.path());
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_NE(Read(c / "simulate-script.txt"), taps) << "another seed taps otherwise";
}

TEST(Simulate, SeveralSeedsPlayInTurnIntoOneReport) {
    TempDir data, report;
    app::SimulateOptions o = Monkey(5, 1.0);
    o.lastSeed = 6;
    // The folder r does not exist yet; the run has to create it.
    o.reportDir = (report / "r").string();
    const Ran both = Simulate(o, data.path());
    ASSERT_EQ(both.status, 0) << both.err;
    TempDir alone;
    const Ran six = Simulate(Monkey(6, 1.0), alone.path());
    ASSERT_EQ(six.status, 0) << six.err;
    // Seed 6 plays second here, in the same process as seed 5, and alone in the other run. Equal
    // scripts show that nothing of the first game carries over into the next one.
    EXPECT_EQ(Read(data / "seed-6" / "simulate-script.txt"), Read(alone / "simulate-script.txt"))
        << "each seed plays in its own folder as a run of its own would";
    const std::string csv = Read(report / "r" / "rooms.csv");
    EXPECT_NE(csv.find("random, seed 5"), std::string::npos) << csv;
    EXPECT_NE(csv.find("random, seed 6"), std::string::npos) << csv;
}

TEST(Simulate, ItsScriptPlaysTheRunAgain) {
    TempDir monkey, replay;
    ASSERT_EQ(Simulate(Monkey(8, 1.5), monkey.path()).status, 0);
    const fs::path script = monkey / "simulate-script.txt";
    // The script lies beside the replay's data folder, not in it, so the replay starts from an
    // empty folder like the first run.
    fs::copy_file(script, replay / "taps.txt");
    app::SimulateOptions o;
    // The script carries the taps but the seed is given again with it, as in the command that a
    // broken run prints.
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
    // Each search starts one character past the last match, so every "tap " is counted once and
    // the loop ends at the first miss.
    for (std::size_t at = taps.find("tap "); at != std::string::npos; at = taps.find("tap ", at + 1)) ++count;
    // Four minutes are 240 s. Even at the slowest pace of one tap every 6 s that makes about 40
    // taps, so the bound asks for little more than the minimum.
    EXPECT_GT(count, 40u) << "a tap every 1 to 6 s";
    EXPECT_EQ(app::UnreadableSave(data / "saves"), std::nullopt);
    EXPECT_GT(Saves(data.path()).size(), 10u);

    // The reference serializer reads every save the run left.
    const std::string mono = BW_INTEROP_MONO, peer = BW_INTEROP_PEER;
    // Skipping leaves the test at this point; the checks above have already run and still count.
    if (mono.empty() || peer.empty()) GTEST_SKIP() << "no reference peer (mono) in this build";
    // The error stream is joined to the output, so the failure messages below show what the peer
    // complained about.
    const std::string command = mono + " " + peer + " dumpall " + (data / "saves").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string dump;
    char chunk[4096];
    // The chunk is not null-terminated, so exactly the n bytes read are appended. The loop ends
    // when a read brings nothing.
    for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) dump.append(chunk, n);
    EXPECT_EQ(pclose(pipe), 0) << dump;
    std::size_t files = 0;
    // Each file's part of the dump begins with this mark, so the marks must be as many as the
    // saves; a file passed over in silence would show here.
    for (std::size_t at = dump.find("=== "); at != std::string::npos; at = dump.find("=== ", at + 1)) ++files;
    EXPECT_EQ(files, Saves(data.path()).size()) << dump;
    // The line break before the word ties it to the start of a line, so the same word inside a
    // saved value does not count.
    EXPECT_EQ(dump.find("\nerror: "), std::string::npos) << dump;
}

// Counts a piece of text wherever it stands, not whole lines. Callers end the piece with a line
// break to match a full path: without it, a tap on Chest1 would also count the taps on
// Chest1/Card/Claim.
std::size_t Count(const std::string& text, const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

// Leaves the seed at its default, so greedy runs of equal length start alike.
app::SimulateOptions Greedy(double minutes) {
    app::SimulateOptions o;
    o.strategy = "greedy";
    o.hours = minutes / 60.0;
    return o;
}

TEST(Simulate, GreedyBuysWhatThePlayerModelBuys) {
    TempDir data;
    const Ran r = Simulate(Greedy(5.0), data.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string taps = Read(data / "simulate-script.txt");
    const std::vector<std::string> bought = Bought(r.record);
    EXPECT_TRUE(HasPrefix(bought, "Cat field 1 level 2")) << taps;
    EXPECT_TRUE(HasPrefix(bought, "Cat food level 2")) << "a timed role as soon as it can pay" << taps;
    EXPECT_TRUE(HasPrefix(bought, "Cat stock +")) << "the 10 cats of a new game run low" << taps;
    EXPECT_NE(taps.find("tap Canvas/TutorialPopup/Card/Next\n"), std::string::npos) << "it reads the hints away";
    // Every field level it tapped for was paid: the saved level and the record count them.
    const auto field = brindlewick::DecodeSave<brindlewick::FieldModel>(Read(data / "saves" / "cat_field1.txt"));
    ASSERT_TRUE(field) << field.error();
    const std::string room = "tap Canvas/RoomView/RoomContainer/Room_Cat/";
    const std::size_t paid = Count(taps, room + "Fields/Field1/Plates/Bottom/UpgradeBtn\n");
    // A field starts at level 1 and each paid tap adds one level, so four taps must leave level 5
    // in the save. The save, the script and the record are three separate accounts of the same
    // purchases and have to agree.
    EXPECT_EQ(static_cast<std::size_t>(field->currentLevel), 1 + paid);
    EXPECT_EQ(std::count_if(bought.begin(), bought.end(),
                            [](const std::string& b) { return b.rfind("Cat field 1 level ", 0) == 0; }),
              static_cast<std::ptrdiff_t>(paid));
    EXPECT_GE(field->currentLevel, 5);
    // Each purchase says how long it waited and, past the first look, for what.
    for (std::size_t i = 1; i < r.record.purchases.size(); ++i) {
        const app::Purchase& p = r.record.purchases[i];
        EXPECT_DOUBLE_EQ(p.waitSeconds, p.gameSeconds - r.record.purchases[i - 1].gameSeconds) << p.what;
        // A purchase may leave out what it waited for only if it waited 3 s or less.
        EXPECT_FALSE(p.waitedFor.empty() && p.waitSeconds > 3.0) << p.what << " at " << p.gameSeconds;
    }
    ASSERT_FALSE(r.record.upgrades.empty());
    for (const app::UpgradeSpan& u : r.record.upgrades) {
        EXPECT_GT(u.seconds, 0.0) << u.role << " " << u.toLevel;
        // The tiny margin takes up the rounding of the sum when an upgrade ends right at the end
        // of the run.
        EXPECT_LE(u.startSeconds + u.seconds, r.record.gameSeconds + 1e-9);
    }
    EXPECT_NEAR(r.record.gameSeconds, 300.0, 1e-6);
    // Samples fall at 0, 60, 120, 180, 240 and 300 s. The end is also a full minute and is sampled
    // once, not twice.
    EXPECT_EQ(r.record.samples.size(), 6u) << "the start, every minute, and the end";
}

// Greedy for `minutes` of play, away as `pattern` says.
app::SimulateOptions GreedyAway(double minutes, const char* pattern) {
    // The minutes count play alone. With 3.5 minutes and "3m:10m" the run plays 180 s, is away for
    // 600 s and plays the last 30 s after the return. The parse error is not passed on, so the
    // pattern has to be a valid one.
    app::SimulateOptions o = Greedy(minutes);
    std::string error;
    o.away = app::ParseAwayPattern(pattern, error);
    o.awayText = pattern;
    return o;
}

TEST(Simulate, GreedyClaimsAnOpenedChestAndPlaysOn) {
    TempDir data;
    app::SimulateOptions o = Greedy(1.5);
    bool opened = false;
    o.afterFrame = [&opened](engine::World& world) {
        // The hook runs after every frame, so it waits for 30 s of game time and for the store to
        // exist, then acts once.
        if (opened || world.time().time < 30.0 || !brindlewick::StoreManager::Instance) return;
        // Set before the check, because a failed ASSERT leaves only this hook: the run goes on,
        // and the next frame must not try again.
        opened = true;
        ASSERT_TRUE(brindlewick::StoreManager::Instance->OpenChest(1));
    };
    const Ran r = Simulate(o, data.path());
    ASSERT_EQ(r.status, 0) << r.err;
    // Shows that the hook got its turn; without an opened chest the taps below would prove
    // nothing.
    ASSERT_TRUE(opened);
    const std::string taps = Read(data / "simulate-script.txt");
    EXPECT_EQ(Count(taps, "tap Canvas/ChestParent/Chest1/Card/Claim\n"), 1u) << taps;
    EXPECT_EQ(Count(taps, "tap Canvas/ChestParent/Chest1\n"), 0u) << "never the display's backdrop" << taps;
    const std::size_t claimed = taps.find("Chest1/Card/Claim");
    // The search begins at the claim, so taps on the room from before the chest opened do not
    // count.
    EXPECT_NE(taps.find("tap Canvas/RoomView/", claimed), std::string::npos) << "it plays the room after" << taps;
}

TEST(Simulate, AnAbsencePaysOfflineEarningsOnReturn) {
    TempDir data;
    const Ran r = Simulate(GreedyAway(3.5, "3m:10m"), data.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("2 launches"), std::string::npos) << r.out;
    ASSERT_EQ(r.record.absences.size(), 1u);
    const app::Absence& a = r.record.absences[0];
    // The start is added up from frames and may be off by a rounding error; the length below comes
    // straight from the pattern and is compared exactly.
    EXPECT_NEAR(a.startSeconds, 180.0, 1e-6);
    EXPECT_DOUBLE_EQ(a.seconds, 600.0);
    EXPECT_GT(a.playedSameTime, 0.0);
    EXPECT_GT(a.paid, 0.0) << "ten minutes away is past the five the game asks for";
    const std::string taps = Read(data / "simulate-script.txt");
    EXPECT_NE(taps.find("tap Canvas/OfflineEarningPopup/Card/"), std::string::npos) << taps;
    // The pay came into the wallet: the coins taken over the last half minute hold it.
    ASSERT_GE(r.record.samples.size(), 2u);
    // The last two samples stand at the leaving, 180 s, and at the end, 210 s. The rate times
    // those 30 s gives back the coins taken between them, which must cover the offline pay; the
    // factor 0.999 leaves room for rounding.
    const app::SimSample& before = r.record.samples[r.record.samples.size() - 2];
    const app::SimSample& after = r.record.samples.back();
    EXPECT_NEAR(before.gameSeconds, 180.0, 1e-6);
    EXPECT_GE(after.coinsPerSecond * (after.gameSeconds - before.gameSeconds), a.paid * 0.999);
}

// The rooms not shown use their stock up within a minute, and offline pay counts only animals
// in stock: a player who knows it fills every row before putting the game down.
TEST(Simulate, GreedyStocksEveryOpenRoomJustBeforeAnAbsence) {
    TempDir data;
    app::SimulateOptions o = GreedyAway(22.5, "22m:10m");
    int catsAtLeaving = -1;
    int catPlaces = 0;
    bool back = false;
    double last = 0.0;
    o.afterFrame = [&](engine::World& world) {
        // The clock of a new launch starts over, so a time below the last one seen marks the
        // return. The comparison has to come before last is updated.
        back = back || world.time().time < last;
        last = world.time().time;
        const brindlewick::WarehouseManager* warehouse = brindlewick::WarehouseManager::Instance.get();
        // Up to the return, each frame with a loaded stock overwrites the two numbers, so they end
        // up holding the state of the last frames before leaving. After the return they stay as
        // they are.
        if (back || !warehouse || !warehouse->isStockLoaded) return;
        catsAtLeaving = warehouse->GetAnimalCount("Cat");
        catPlaces = warehouse->GetMaxCapacity("Cat", false);
    };
    const Ran r = Simulate(o, data.path());
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(back);
    ASSERT_TRUE(HasPrefix(Bought(r.record), "Dog room")) << "the cat's room is no longer shown";
    ASSERT_EQ(r.record.absences.size(), 1u);
    EXPECT_GE(catsAtLeaving, catPlaces - 8) << "bought full seconds before leaving, " << catPlaces << " places";
    // Finds the first cat purchase after 21 minutes, past the stocking done earlier in the run. It
    // must come no sooner than 1320 - 8 = 1312 s, so none may fall between 1260 and 1312 s either.
    const auto catsBought = std::find_if(r.record.purchases.begin(), r.record.purchases.end(), [](const app::Purchase& p) {
        return p.what.rfind("Cat stock +", 0) == 0 && p.gameSeconds > 21.0 * 60.0;
    });
    ASSERT_NE(catsBought, r.record.purchases.end()) << "a room not shown is stocked, and recorded";
    EXPECT_GE(catsBought->gameSeconds, 22.0 * 60.0 - 8.0);

    EXPECT_GT(r.record.absences[0].paid, 0.0);
}

// The dog's room is due at about 14 minutes; leaving at 17 it waits for the return.
TEST(Simulate, GreedyBuysNoRoomInTheFiveMinutesBeforeItLeaves) {
    TempDir played, leaving;
    // Plays without an absence first, to show that the room is within reach before 16.5 minutes.
    // Were it due only later, the second run would hold off for lack of coins and not because it
    // is about to leave.
    const Ran r = Simulate(Greedy(17.0), played.path());
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.record.unlocks.empty());
    ASSERT_LT(r.record.unlocks.front().gameSeconds, 16.5 * 60.0);
    const Ran away = Simulate(GreedyAway(17.5, "17m:10m"), leaving.path());
    ASSERT_EQ(away.status, 0) << away.err;
    // An empty list would pass the loop below without checking a thing. The half minute of play
    // after the return leaves time for the purchase.
    EXPECT_FALSE(away.record.unlocks.empty()) << "bought on the return";
    for (const app::RoomUnlock& u : away.record.unlocks) {
        EXPECT_GE(u.gameSeconds, 17.0 * 60.0) << u.kind << ": bought before leaving, nothing left to stock with";
    }
}

TEST(Simulate, AGreedyRunWithAnAbsenceRepeatsAndReplaysExactly) {
    TempDir a, b, replay, reportA, reportB;
    app::SimulateOptions o = GreedyAway(2.5, "2m:10m");
    o.reportDir = reportA.path().string();
    const Ran first = Simulate(o, a.path());
    // Only the report folder changes between the two runs; the files are compared byte for byte,
    // so they may not mention where they were written.
    o.reportDir = reportB.path().string();
    const Ran second = Simulate(o, b.path());
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Dump(first.record), Dump(second.record));
    EXPECT_EQ(Read(a / "simulate-script.txt"), Read(b / "simulate-script.txt"));
    for (const char* file : {"report.md", "progress.svg", "waits.svg", "rooms.csv"}) {
        const std::string report = Read(reportA / file);
        EXPECT_FALSE(report.empty()) << file;
        EXPECT_EQ(report, Read(reportB / file)) << file << ": the same records, the same bytes";
    }

    // The hours and the away pattern carry over, since the script has to meet the same absence at
    // the same moment. The report folder is carried over as well, so the reports have to be
    // compared before this run.
    app::SimulateOptions again = o;
    again.strategy = "idle";
    fs::copy_file(a / "simulate-script.txt", replay / "taps.txt");
    again.script = (replay / "taps.txt").string();
    fs::create_directory(replay / "game");
    const Ran replayed = Simulate(again, replay / "game");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(Saves(a.path()), Saves(replay / "game")) << "the same taps around the same absence";
    EXPECT_EQ(replayed.record.absences.size(), 1u);
}

// Breaks the wallet once the no-coins popup shows: only a tap on something too dear opens it.
void CashGoesNegativeOnNoCoins(engine::World& world) {
    const engine::GameObject* popup = world.Find("Canvas/Dialogs/NoCoinsPopup");
    brindlewick::CurrencyManager* wallet = brindlewick::CurrencyManager::Instance.get();
    // The popup and the wallet may not exist in the first frames. The value is written straight
    // into the model, past the manager, and again on each frame while the popup shows.
    if (popup && popup->activeInHierarchy() && wallet) wallet->currencyModel.CurrentCash = -1;
}

// Without a line break the search gives npos, and substr then returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(Simulate, ABrokenInvariantStopsTheRunWithAScriptThatBreaksItAgain) {
    TempDir data, report, again;
    // The ten minutes are an upper limit: the run ends at the break, and this seed has to reach
    // the popup before then.
    app::SimulateOptions o = Monkey(4, 10.0);
    o.reportDir = report.path().string();
    o.afterFrame = CashGoesNegativeOnNoCoins;
    const Ran broken = Simulate(o, data.path());
    ASSERT_EQ(broken.status, app::kInvariantBrokenStatus) << broken.err;
    EXPECT_NE(broken.err.find("of game time: cash is -1"), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find("random, seed 4"), std::string::npos) << broken.err;
    const fs::path script = report / "broken-script.txt";
    EXPECT_NE(broken.err.find("--seed 4 --script " + script.string()), std::string::npos) << broken.err;
    const std::string taps = Read(script);
    EXPECT_NE(taps.find("tap "), std::string::npos) << taps;
    // The script's first line is left out of the comparison; everything after it must appear in
    // the error output word for word.
    EXPECT_NE(broken.err.find(taps.substr(taps.find('\n') + 1)), std::string::npos) << "the script is printed";

    app::SimulateOptions replay;
    replay.seed = 4;
    replay.script = script.string();
    // The same hook is needed again, as the taps only bring up the popup and the hook is what
    // spoils the wallet.
    replay.afterFrame = CashGoesNegativeOnNoCoins;
    const Ran replayed = Simulate(replay, again.path());
    ASSERT_EQ(replayed.status, app::kInvariantBrokenStatus) << replayed.err;
    // Only the first line is compared, because the rest may name folders that differ between the
    // runs.
    EXPECT_EQ(FirstLine(replayed.err), FirstLine(broken.err)) << "the same break at the same game time";

    // The counter-check: the same taps in a fresh folder without the hook must end normally, so
    // the break came from the hook and not from the taps.
    replay.afterFrame = nullptr;
    TempDir clean;
    EXPECT_EQ(Simulate(replay, clean.path()).status, 0) << "the game alone keeps the invariant";
}

}  // namespace
