#pragma once
// What a simulated run leaves behind, and the report made from one or more runs: report.md,
// progress.svg, waits.svg and rooms.csv in a folder. The simulator fills a RunRecord as it
// plays; the writer only reads it, so the same records always give the same bytes.
#include <string>
#include <vector>

#include "engine/result.hpp"

namespace app {

// Taken every game minute (and at the end).
struct SimSample {
    double gameSeconds = 0;
    double coins = 0;  // the wallet as a plain number (181 c is about 1e56: well inside a double)
    double cash = 0;
    int roomsUnlocked = 1;
    int shownRoom = 0;
    double coinsPerSecond = 0;  // coins gained over the last minute, per second
};

struct RoomUnlock {
    int room = 0;  // 1..24: the room bought
    std::string kind;
    double gameSeconds = 0;
    double price = 0;
};

// One purchase the player made, and how long it had to wait for it.
struct Purchase {
    double gameSeconds = 0;
    double waitSeconds = 0;  // since the purchase before (or the start)
    std::string what;        // "Cat field 2 level 5", "Dog room", "Cat stock x10", ...
    std::string waitedFor;   // why it could not buy sooner: "coins", "upgrade running", ...
};

// A timed upgrade, from its start to its end (or the run's end).
struct UpgradeSpan {
    int room = 0;
    std::string role;  // "manager", "vet", "truck", "food"
    int toLevel = 0;
    double startSeconds = 0;
    double seconds = 0;
};

// A time away and what the game paid for it on return, against what the same length of play
// earned just before it.
struct Absence {
    double startSeconds = 0;
    double seconds = 0;
    double paid = 0;
    double playedSameTime = 0;
};

struct RunRecord {
    std::string label;  // "greedy, seed 1"
    std::string strategy;
    unsigned long long seed = 0;
    double gameSeconds = 0;  // how far the run got
    std::vector<SimSample> samples;
    std::vector<RoomUnlock> unlocks;
    std::vector<Purchase> purchases;
    std::vector<UpgradeSpan> upgrades;
    std::vector<Absence> absences;
};

// The designed time, in minutes of play, to earn room `room` (1..24) once room − 1 is open:
// 15 min × 12^((room − 1) / 23). Its running sum is the designed unlock curve.
double DesignedMinutesForRoom(int room);

// Writes report.md, progress.svg, waits.svg and rooms.csv into `dir` (created if missing).
engine::Status WriteSimReport(const std::vector<RunRecord>& runs, const std::string& dir);

}  // namespace app
