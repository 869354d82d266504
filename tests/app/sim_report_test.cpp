// The simulator's report: what report.md, rooms.csv and the two charts say about a couple of
// hand-made runs, that the SVG is sound, the same records give the same bytes, and a folder
// that cannot be written leaves nothing that reads as a report.
#include "app/sim_report.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/svg.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::testing_support::ReadRaw;
using engine::testing_support::TempDir;
using engine::testing_support::WriteRaw;

const char* const kFiles[] = {"report.md", "progress.svg", "waits.svg", "rooms.csv"};

RunRecord Run(const char* label, const char* strategy, unsigned long long seed, double seconds) {
    RunRecord r;
    r.label = label;
    r.strategy = strategy;
    r.seed = seed;
    r.gameSeconds = seconds;
    return r;
}

// Two hours of greedy play: the first room at its designed 15 minutes, a wallet starting at 0
// coins, a few purchases, upgrades and an absence.
RunRecord Greedy() {
    RunRecord r = Run("greedy, seed 1", "greedy", 1, 7200);
    // Room 0's rate is (2·300 + 4·300 + 6·300) / 900 = 4; room 1's (10·300 + 40·60 + 15·5940) / 6300
    // = 15.
    r.samples = {{0, 0, 0, 1, 0, 0},         {300, 600, 0, 1, 0, 2},  {600, 1800, 0, 1, 0, 4},
                 {900, 3600, 0, 1, 0, 6},    {1200, 50, 0, 2, 1, 10}, {1260, 2450, 0, 2, 1, 40},
                 {7200, 2.5e9, 0, 2, 1, 15}};
    r.unlocks = {{1, "Dog", 900, 3000}};
    r.purchases = {{60, 60, "Cow field 1 level 2", "coins"},
                   {200, 140, "Cow stock x10", "coins"},
                   {900, 700, "Dog room", "coins"},
                   {4000, 3100, "Dog field 1 level 2", "upgrade running"}};
    r.upgrades = {{0, "manager", 2, 100, 60}, {1, "manager", 3, 1000, 120}, {1, "vet", 2, 1300, 30}};
    r.absences = {{1300, 1800, 50900, 101800}};
    return r;
}

// An idle player over 20 minutes: nothing bought, coins 0 throughout.
RunRecord Idle() {
    RunRecord r = Run("idle | seed 2", "idle", 2, 1200);
    r.samples = {{0, 0, 0, 1, 0, 0}, {600, 0, 0, 1, 0, 0}, {1200, 0, 0, 1, 0, 0}};
    return r;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The cells of a markdown table row, trimmed.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '|' && row[i - 1] != '\\') {
            const auto b = cell.find_first_not_of(' ');
            const auto e = cell.find_last_not_of(' ');
            cells.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return cells;
}

// The rooms table's row for `room` in the first run's section.
std::vector<std::string> RoomRow(const std::string& md, int room) {
    bool inRooms = false;
    for (const std::string& line : Lines(md)) {
        if (line == "### Rooms") inRooms = true;
        if (inRooms && line.rfind("| " + std::to_string(room) + " |", 0) == 0) return Cells(line);
    }
    return {};
}

std::string Report(const std::vector<RunRecord>& runs, const char* file) {
    TempDir tmp;
    const engine::Status s = WriteSimReport(runs, tmp.path().string());
    EXPECT_TRUE(s.ok()) << s.error();
    return ReadRaw(tmp / file).value_or("");
}

std::string HMS(double seconds) {
    const long long t = std::llround(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", t / 3600, t / 60 % 60, t % 60);
    return buf;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SimReport, DesignedMinutesFollowTheCurve) {
    EXPECT_DOUBLE_EQ(DesignedMinutesForRoom(1), 15);
    EXPECT_NEAR(DesignedMinutesForRoom(24), 180, 1e-9);
    // The same growth from each room to the next: twelvefold over the 23 steps.
    for (int room = 2; room <= 24; ++room) {
        EXPECT_NEAR(DesignedMinutesForRoom(room) / DesignedMinutesForRoom(room - 1),
                    std::pow(12.0, 1.0 / 23), 1e-12) << room;
    }
}

TEST(SimReport, WritesTheFourFiles) {
    TempDir tmp;
    const fs::path dir = tmp / "reports" / "greedy";  // made with its parents
    ASSERT_TRUE(WriteSimReport({Greedy(), Idle()}, dir.string()).ok());
    for (const char* name : kFiles) {
        const auto bytes = ReadRaw(dir / name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_FALSE(bytes->empty()) << name;
        EXPECT_FALSE(fs::exists(dir / (std::string(name) + ".tmp"))) << name;
    }
}

TEST(SimReport, RatioAgainstTheDesignAndItsFlag) {
    struct Case {
        double ratio;
        const char* shown;
        const char* flag;
    };
    // Room 1's designed time is 15 minutes, so the unlock time gives the ratio exactly.
    const Case cases[] = {
        {0.25, "0.25", "early"}, {0.49, "0.49", "early"}, {0.5, "0.50", "ok"}, {1.0, "1.00", "ok"},
        {2.0, "2.00", "ok"},     {2.01, "2.01", "late"},  {3.5, "3.50", "late"},
    };
    for (const Case& c : cases) {
        RunRecord run = Greedy();
        run.unlocks = {{1, "Dog", c.ratio * 900, 3000}};
        const std::vector<std::string> row = RoomRow(Report({run}, "report.md"), 1);
        ASSERT_GE(row.size(), 7u) << c.ratio;
        EXPECT_EQ(row[1], "Dog") << c.ratio;
        EXPECT_EQ(row[4], "15.0") << c.ratio;
        EXPECT_EQ(row[5], c.shown) << c.ratio;
        EXPECT_EQ(row[6], c.flag) << c.ratio;
    }
}

TEST(SimReport, EachRoomIsTimedFromTheOneBefore) {
    RunRecord run = Greedy();
    const double d2 = DesignedMinutesForRoom(2), d3 = DesignedMinutesForRoom(3);
    const double d4 = DesignedMinutesForRoom(4), d5 = DesignedMinutesForRoom(5);
    // Room 3 is missing from the record: room 4 is measured against rooms 3 and 4 together.
    run.unlocks = {{1, "Dog", 900, 0},
                   {2, "Cat", 900 + 60 * 3 * d2, 0},
                   {4, "Pig", 900 + 60 * 3 * d2 + 60 * (d3 + d4), 0},
                   {5, "Hen", 900 + 60 * 3 * d2 + 60 * (d3 + d4) + 60 * 0.4 * d5, 0}};
    run.gameSeconds = run.unlocks.back().gameSeconds + 60;
    const std::string md = Report({run}, "report.md");
    const std::vector<std::string> two = RoomRow(md, 2), four = RoomRow(md, 4), five = RoomRow(md, 5);
    ASSERT_GE(two.size(), 9u);
    ASSERT_GE(four.size(), 9u);
    ASSERT_GE(five.size(), 9u);
    EXPECT_EQ(two[5], "3.00");
    EXPECT_EQ(two[6], "late");
    EXPECT_EQ(four[4], svg::Fixed(d3 + d4, 1));
    EXPECT_EQ(four[5], "1.00");
    EXPECT_EQ(four[6], "ok");
    EXPECT_EQ(five[5], "0.40");
    EXPECT_EQ(five[6], "early");
    // The designed curve: room 5 is designed to open after the first five rooms' minutes.
    EXPECT_EQ(five[7], HMS(60 * (15 + d2 + d3 + d4 + d5)));
    EXPECT_TRUE(Contains(md, "Rooms outside 0.5× to 2× of their designed time: 2, 5."));
}

TEST(SimReport, EachRoomsSpreadOverSeveralRuns) {
    RunRecord early = Greedy(), late = Greedy();
    early.unlocks = {{1, "Dog", 0.4 * 900, 0}};
    late.unlocks = {{1, "Dog", 3 * 900, 0}, {2, "Cat", 3 * 900 + 60 * DesignedMinutesForRoom(2), 0}};
    const std::string md = Report({early, late, Idle()}, "report.md");
    EXPECT_TRUE(Contains(md, "| 1 | 15.0 | 0:15:00 | 2 of 3 | 0:06:00 | 0:45:00 | 0.40 | 3.00 | 2 |")) << md;
    EXPECT_TRUE(Contains(md, "| 2 | 16.7 | 0:31:43 | 1 of 3 | 1:01:43 | 1:01:43 | 1.00 | 1.00 | 0 |")) << md;
    // One run has no spread to show.
    EXPECT_FALSE(Contains(Report({early}, "report.md"), "## Rooms across the runs"));
}

TEST(SimReport, CoinsPerSecondWhileEachRoomWasNewest) {
    const std::string md = Report({Greedy()}, "report.md");
    EXPECT_EQ(RoomRow(md, 0).back(), "4");
    EXPECT_EQ(RoomRow(md, 1).back(), "15");
    EXPECT_EQ(RoomRow(md, 1).end()[-2], "3K");  // the room's price, in coins too
    // A rate with no sample in its stretch is not made up.
    RunRecord run = Greedy();
    run.samples.resize(4);
    EXPECT_EQ(RoomRow(Report({run}, "report.md"), 1).back(), "n/a");
}

TEST(SimReport, CsvHasARowPerRunAndRoom) {
    const std::vector<std::string> lines = Lines(Report({Greedy(), Idle()}, "rooms.csv"));
    const std::vector<std::string> expected = {
        "label,strategy,seed,room,kind,unlock_seconds,minutes_since_previous,designed_minutes,ratio,"
        "coins_per_second",
        "\"greedy, seed 1\",greedy,1,0,,0,,,,4",
        "\"greedy, seed 1\",greedy,1,1,Dog,900,15,15,1,15",
        "idle | seed 2,idle,2,0,,0,,,,0",
    };
    EXPECT_EQ(lines, expected);
}

TEST(SimReport, WaitsAgainstTheirBounds) {
    struct Case {
        const char* name;
        std::vector<Purchase> purchases;
        double end;
        const char* firstHour;
        const char* later;
    };
    const Case cases[] = {
        // The unbought stretch at the end is a wait as well.
        {"dead end", {{60, 60, "a", "coins"}, {200, 140, "b", "coins"}}, 600,
         "0:06:40 (bound 0:05:00): over", nullptr},
        // Only the part of a wait before the hour's end counts against the first hour's bound.
        {"across the hour", {{3300, 250, "a", "coins"}, {4000, 700, "b", "coins"}}, 4000,
         "0:05:00 (bound 0:05:00): ok", "0:11:40 (bound 0:30:00): ok"},
        {"long and late", {{5000, 2000, "a", "coins"}}, 5000, "0:10:00 (bound 0:05:00): over",
         "0:33:20 (bound 0:30:00): over"},
    };
    for (const Case& c : cases) {
        RunRecord run = Greedy();
        run.purchases = c.purchases;
        run.gameSeconds = c.end;
        const std::string md = Report({run}, "report.md");
        EXPECT_TRUE(Contains(md, std::string("- Longest wait in the first game hour: ") + c.firstHour)) << c.name;
        if (c.later) {
            EXPECT_TRUE(Contains(md, std::string("- Longest wait after the first hour: ") + c.later)) << c.name;
        } else {
            EXPECT_TRUE(Contains(md, "- The run ended within the first hour.")) << c.name;
        }
    }
}

TEST(SimReport, WaitsGroupedByWhatThePlayerWaitedFor) {
    const std::string md = Report({Greedy()}, "report.md");
    EXPECT_TRUE(Contains(md, "| upgrade running | 1 | 0:51:40 | 0:51:40 | Dog field 1 level 2 | 1:06:40 |"));
    EXPECT_TRUE(Contains(md, "| coins | 3 | 0:15:00 | 0:11:40 | Dog room | 0:15:00 |"));
    // The longer total first.
    EXPECT_LT(md.find("| upgrade running |"), md.find("| coins | 3 |"));
}

TEST(SimReport, TimeInEachUpgrade) {
    const std::string md = Report({Greedy()}, "report.md");
    EXPECT_TRUE(Contains(md, "| manager | 2 | 0:03:00 | 0:01:30 | 0:02:00 | room 1 to level 3, from 0:16:40 |"));
    EXPECT_TRUE(Contains(md, "| vet | 1 | 0:00:30 | 0:00:30 | 0:00:30 | room 1 to level 2, from 0:21:40 |"));
    EXPECT_LT(md.find("| manager |"), md.find("| vet |"));
}

TEST(SimReport, AbsencesInCoinsAgainstTheSameTimePlayed) {
    struct Case {
        Absence absence;
        const char* row;
    };
    const Case cases[] = {
        {{1300, 1800, 50900, 101800}, "| 0:21:40 | 0:30:00 | 50.9K | 101.8K | 0.50 | ok |"},
        {{0, 28800, 1.81e47, 9.05e46}, "| 0:00:00 | 8:00:00 | 181c | 90.5c | 2.00 | ok |"},
        {{0, 28800, 100, 1000}, "| 0:00:00 | 8:00:00 | 100 | 1K | 0.10 | too little |"},
        {{0, 28800, 3.1e6, 1e6}, "| 0:00:00 | 8:00:00 | 3.1M | 1M | 3.10 | too much |"},
        {{0, 600, 10, 0}, "| 0:00:00 | 0:10:00 | 10 | 0 | n/a | nothing played to compare |"},
        // A power of 1000 a rounding short of itself, and an amount past the named suffixes.
        {{0, 600, 1e60, 999.96}, "| 0:00:00 | 0:10:00 | 1d | 1K |"},
        {{0, 600, 1.5e120, 1e120}, "| 0:00:00 | 0:10:00 | 1.5e120 | 1e120 | 1.50 | ok |"},
    };
    for (const Case& c : cases) {
        RunRecord run = Greedy();
        run.absences = {c.absence};
        const std::string md = Report({run}, "report.md");
        EXPECT_TRUE(Contains(md, c.row)) << c.row << "\n" << md.substr(md.find("### Absences"));
    }
}

TEST(SimReport, OverviewAndSummaries) {
    const std::string md = Report({Greedy(), Idle()}, "report.md");
    EXPECT_TRUE(Contains(md, "## greedy, seed 1\n"));
    EXPECT_TRUE(Contains(md, "Strategy greedy, seed 1: 2:00:00 of game time (2.0 h), 2 rooms unlocked (1 bought in the run)."));
    // A label's own bar cannot break the tables.
    EXPECT_TRUE(Contains(md, "| idle \\| seed 2 | idle | 2 | 0:20:00 | 1 | 0 | 0:20:00 over | - | 0 of 0 |"));
    EXPECT_TRUE(Contains(md, "No purchases."));
    EXPECT_TRUE(Contains(md, "No timed upgrades."));
    EXPECT_TRUE(Contains(md, "No absences."));
}

// ---- the charts ----

struct Tag {
    std::string name;
    std::string attributes;
    bool closing = false;
    bool empty = false;  // <x/>
};

// Every tag in order; false when a tag is left open or a quote is never closed.
bool ReadTags(const std::string& xml, std::vector<Tag>& tags) {
    std::size_t i = 0;
    while ((i = xml.find('<', i)) != std::string::npos) {
        std::size_t j = i + 1;
        char quote = 0;
        for (; j < xml.size(); ++j) {
            if (quote) {
                if (xml[j] == quote) quote = 0;
            } else if (xml[j] == '"' || xml[j] == '\'') {
                quote = xml[j];
            } else if (xml[j] == '<') {
                return false;
            } else if (xml[j] == '>') {
                break;
            }
        }
        if (j >= xml.size()) return false;
        std::string body = xml.substr(i + 1, j - i - 1);
        i = j + 1;
        if (body.empty()) return false;
        if (body.front() == '?') continue;
        Tag t;
        if (body.front() == '/') {
            t.closing = true;
            body.erase(0, 1);
        }
        if (!body.empty() && body.back() == '/') {
            t.empty = true;
            body.pop_back();
        }
        const std::size_t space = body.find_first_of(" \n");
        t.name = body.substr(0, space);
        if (space != std::string::npos) t.attributes = body.substr(space);
        tags.push_back(std::move(t));
    }
    return true;
}

std::string Attribute(const Tag& t, const std::string& name) {
    const std::size_t at = t.attributes.find(" " + name + "=\"");
    if (at == std::string::npos) return {};
    const std::size_t from = at + name.size() + 3;
    return t.attributes.substr(from, t.attributes.find('"', from) - from);
}

struct Svg {
    std::vector<Tag> tags;
    double width = 0, height = 0;
    std::vector<std::vector<svg::Point>> polylines;
};

// Parses the picture and checks what every sound one has: balanced tags under one <svg>, a view
// box, every drawn point a finite number inside it.
void CheckSvg(const std::string& text, Svg& out) {
    ASSERT_TRUE(ReadTags(text, out.tags));
    std::vector<std::string> open;
    for (const Tag& t : out.tags) {
        if (t.closing) {
            ASSERT_FALSE(open.empty()) << "</" << t.name << "> closes nothing";
            ASSERT_EQ(open.back(), t.name);
            open.pop_back();
        } else if (!t.empty) {
            ASSERT_TRUE(!open.empty() || t.name == "svg") << t.name << " outside the svg";
            open.push_back(t.name);
        }
    }
    ASSERT_TRUE(open.empty()) << open.back() << " left open";
    ASSERT_FALSE(out.tags.empty());
    ASSERT_EQ(out.tags.front().name, "svg");
    std::istringstream box(Attribute(out.tags.front(), "viewBox"));
    double x0 = -1, y0 = -1;
    box >> x0 >> y0 >> out.width >> out.height;
    ASSERT_EQ(x0, 0);
    ASSERT_EQ(y0, 0);
    ASSERT_GT(out.width, 0);
    ASSERT_GT(out.height, 0);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    auto inside = [&](double x, double y, const std::string& what) {
        EXPECT_TRUE(std::isfinite(x) && x >= 0 && x <= out.width) << what << " x " << x;
        EXPECT_TRUE(std::isfinite(y) && y >= 0 && y <= out.height) << what << " y " << y;
    };
    for (const Tag& t : out.tags) {
        if (t.name == "polyline") {
            std::vector<svg::Point> points;
            std::istringstream in(Attribute(t, "points"));
            for (std::string pair; in >> pair;) {
                const std::size_t comma = pair.find(',');
                ASSERT_NE(comma, std::string::npos) << pair;
                points.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
                inside(points.back().x, points.back().y, "polyline");
            }
            EXPECT_GE(points.size(), 2u);
            out.polylines.push_back(std::move(points));
        } else if (t.name == "circle") {
            inside(std::stod(Attribute(t, "cx")), std::stod(Attribute(t, "cy")), "circle");
        } else if (t.name == "line") {
            inside(std::stod(Attribute(t, "x1")), std::stod(Attribute(t, "y1")), "line");
            inside(std::stod(Attribute(t, "x2")), std::stod(Attribute(t, "y2")), "line");
        }
    }
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t i = text.find(part); i != std::string::npos; i = text.find(part, i + 1)) ++n;
    return n;
}

TEST(SimReport, ProgressChartIsSoundAndShowsEveryRun) {
    const std::string text = Report({Greedy(), Idle()}, "progress.svg");
    Svg chart;
    CheckSvg(text, chart);
    if (HasFatalFailure()) return;
    // Coins and rooms for each run, and the designed rooms.
    ASSERT_EQ(chart.polylines.size(), 5u);
    // The coins axis is in the game's notation, up to the power of 1000 above 2.5e9 (2.5T).
    EXPECT_TRUE(Contains(text, ">1K</text>"));
    EXPECT_TRUE(Contains(text, ">1Q</text>"));
    EXPECT_FALSE(Contains(text, ">1a</text>"));
    // Zero coins are drawn on the axis's floor: greedy's first point and every idle point.
    const std::vector<svg::Point>& greedy = chart.polylines[0];
    double lowest = 0;
    for (const svg::Point& p : greedy) lowest = std::max(lowest, p.y);
    EXPECT_EQ(greedy.front().y, lowest);
    const std::vector<svg::Point>& idle = chart.polylines[1];
    for (const svg::Point& p : idle) EXPECT_EQ(p.y, lowest);
    // The legend names each run once, escaped.
    EXPECT_EQ(Count(text, ">greedy, seed 1</text>"), 1);
    EXPECT_EQ(Count(text, ">idle | seed 2</text>"), 1);
    EXPECT_EQ(Count(text, ">designed</text>"), 1);
    EXPECT_TRUE(Contains(text, ">game time (hours)</text>"));
}

TEST(SimReport, RoomsClimbInStepsAtTheSampleThatShowsThem) {
    Svg chart;
    CheckSvg(Report({Greedy()}, "progress.svg"), chart);
    if (HasFatalFailure()) return;
    ASSERT_EQ(chart.polylines.size(), 3u);
    const std::vector<svg::Point>& rooms = chart.polylines[1];
    // Start, the step up (two points at one time), the end.
    ASSERT_EQ(rooms.size(), 4u);
    EXPECT_EQ(rooms[1].x, rooms[2].x);
    EXPECT_GT(rooms[1].y, rooms[2].y);  // up the page
    EXPECT_EQ(rooms[0].y, rooms[1].y);
    EXPECT_EQ(rooms[2].y, rooms[3].y);
}

TEST(SimReport, WaitsChartDrawsTheBoundsAndEveryPurchase) {
    const std::string text = Report({Greedy(), Idle()}, "waits.svg");
    Svg chart;
    CheckSvg(text, chart);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Contains(text, ">5 min, first hour</text>"));
    EXPECT_TRUE(Contains(text, ">30 min, later</text>"));
    int dots = 0;
    for (const Tag& t : chart.tags) dots += t.name == "circle" && Attribute(t, "r") == "2.2";
    EXPECT_EQ(dots, 4);
    // Purchases that land on the same spot are one dot.
    RunRecord twice = Greedy();
    twice.purchases.push_back(twice.purchases.back());
    Svg again;
    CheckSvg(Report({twice}, "waits.svg"), again);
    dots = 0;
    for (const Tag& t : again.tags) dots += t.name == "circle" && Attribute(t, "r") == "2.2";
    EXPECT_EQ(dots, 4);
    // A bought-at-once purchase (0 s) sits on the axis's floor instead of breaking the log.
    RunRecord run = Greedy();
    run.purchases.push_back({4100, 0, "Dog stock x10", "nothing"});
    Svg withZero;
    CheckSvg(Report({run}, "waits.svg"), withZero);
}

TEST(SimReport, NonFiniteRecordsDoNotBreakTheCharts) {
    RunRecord run = Greedy();
    run.samples[2].coins = std::nan("");
    run.samples[3].coins = HUGE_VAL;
    run.purchases[1].waitSeconds = std::nan("");
    run.unlocks.push_back({2, "Cat", std::nan(""), 0});  // sorted after the rooms with a time
    for (const char* name : {"progress.svg", "waits.svg"}) {
        Svg chart;
        CheckSvg(Report({run, Idle()}, name), chart);
    }
    const std::string csv = Report({run}, "rooms.csv");
    EXPECT_FALSE(Contains(csv, "nan"));
    EXPECT_TRUE(Contains(csv, "\n\"greedy, seed 1\",greedy,1,2,Cat,,,"));
    const std::string md = Report({run, Idle()}, "report.md");
    EXPECT_FALSE(Contains(md, "nan"));
    EXPECT_FALSE(Contains(md, "inf"));
    EXPECT_EQ(RoomRow(md, 2)[2], "n/a");
    // A run that recorded nothing at all still gives sound, empty charts.
    RunRecord nothing;
    for (const char* name : {"progress.svg", "waits.svg"}) {
        Svg chart;
        CheckSvg(Report({nothing}, name), chart);
    }
}

TEST(SimReport, SameRecordsSameBytes) {
    TempDir a, b;
    ASSERT_TRUE(WriteSimReport({Greedy(), Idle()}, a.path().string()).ok());
    ASSERT_TRUE(WriteSimReport({Greedy(), Idle()}, b.path().string()).ok());
    for (const char* name : kFiles) EXPECT_EQ(ReadRaw(a / name), ReadRaw(b / name)) << name;
}

TEST(SimReport, AFolderThatCannotBeMadeFailsCleanly) {
    TempDir tmp;
    WriteRaw(tmp / "plain-file", "x");
    const fs::path dir = tmp / "plain-file" / "report";
    const engine::Status s = WriteSimReport({Greedy()}, dir.string());
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(Contains(s.error(), "cannot write the report in " + dir.string())) << s.error();
    EXPECT_EQ(ReadRaw(tmp / "plain-file"), "x");
}

TEST(SimReport, AFileThatCannotBeWrittenLeavesNoHalfReport) {
    TempDir tmp;
    fs::create_directory(tmp / "report.md");  // the last file written cannot take its place
    const engine::Status s = WriteSimReport({Greedy()}, tmp.path().string());
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(Contains(s.error(), "report.md")) << s.error();
    for (const char* name : kFiles) {
        EXPECT_FALSE(fs::is_regular_file(tmp / name)) << name;
        EXPECT_FALSE(fs::exists(tmp / (std::string(name) + ".tmp"))) << name;
    }
}

TEST(SimReport, NoRunsIsAnError) {
    TempDir tmp;
    EXPECT_FALSE(WriteSimReport({}, tmp.path().string()).ok());
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

}  // namespace
}  // namespace app
