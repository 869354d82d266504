/*
 * Turns the records of one or more simulated runs into a folder with a Markdown report, a CSV of
 * rooms and two SVG charts. WriteSimReport builds the texts in memory and then writes them out.
 * Shared helpers derive the figures: RoomRows sets unlock times against the designed curve,
 * CheckWaits finds the longest waits, and AbsenceFlag judges offline pay. The report's sections,
 * the CSV and the charts are views over these results and over the raw records. A figure that
 * cannot be worked out travels as NaN, which the checks and formatters have to expect.
 */
#include "app/sim_report.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>

#include "app/svg.hpp"
#include "engine/platform/files.hpp"
#include "game/core/currency_unit.hpp"

namespace app {

namespace {

namespace fs = std::filesystem;
using svg::Fixed;

// Stands for "no figure". Comparisons with it are false, so it passes range checks unflagged, but
// it also sticks in std::min and std::max, which is why values are tested with isfinite before
// they are combined.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kFirstHour = 3600;
// These bounds and the ratio limits below are also spelled out in fixed text, in the report's
// prose and the chart's guide labels, so a change here needs those strings changed too.
constexpr double kFirstHourBound = 5 * 60;
constexpr double kLaterBound = 30 * 60;
constexpr double kEarly = 0.5;
constexpr double kLate = 2;
constexpr double kAbsenceLow = 0.2;
constexpr double kAbsenceHigh = 3;

// ---- numbers as the report prints them ----

// A plain number of coins in the game's notation ("50.9K", "181c"): the mantissa and power of
// 1000 the wallet itself would hold, shown by the wallet's own display.
std::string Coins(double v) {
    // Infinity has to leave here, because dividing it by 1000 gives infinity again and the loop
    // below would not end.
    if (!std::isfinite(v)) return "n/a";
    if (v < 0) return "-" + Coins(-v);
    int notation = 0;
    // 50,900 is divided once, giving 50.9 with notation 1; 999,960 gives 999.96 with notation 1
    // and is then turned into 1 with notation 2.
    while (v >= 1000) {
        v /= 1000;
        ++notation;
    }
    // What would show as "1000" (a power of 1000 a rounding short) reads as 1 of the next.
    if (v >= 999.95) {
        v = 1;
        ++notation;
    }
    brindlewick::CurrencyUnit unit(static_cast<float>(v), static_cast<brindlewick::Notations>(notation));
    return unit.ToDisplayString();
}

// Game time or a length of it as H:MM:SS, to the nearest second.
std::string Clock(double seconds) {
    // The size limit keeps the rounded value well inside long long, where llround has a defined
    // result.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15) return "n/a";
    const bool negative = seconds < 0;
    const long long total = std::llround(std::fabs(seconds));
    // Hours are not wrapped into days: 3725.4 s gives 1:02:05 and 360,000 s gives 100:00:00.
    const long long h = total / 3600;
    const long long m = total / 60 % 60;
    const long long s = total % 60;
    // The sign depends on the rounded total, so -0.3 s prints as 0:00:00 and not as a negative
    // zero.
    std::string out = negative && total != 0 ? "-" : "";
    out += std::to_string(h) + ":" + (m < 10 ? "0" : "") + std::to_string(m) + ":" +
           (s < 10 ? "0" : "") + std::to_string(s);
    return out;
}

// The shortest text that reads back as the same double, for the CSV.
std::string Exact(double v) {
    // An empty CSV cell marks a missing figure, where "nan" could be read as text. The shortest
    // form of a double takes at most 24 characters, so the buffer cannot run out.
    if (!std::isfinite(v)) return "";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A bare pipe would start a new table column and a line break would end the row, so text from the
// records goes through here before it enters a Markdown table.
std::string Cell(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '|') {
            out += "\\|";
        } else if (c == '\n' || c == '\r') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Text with a comma, quote or line break is wrapped in quotes and its own quotes are doubled: a"b
// becomes "a""b". Other text stays as it is.
std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string RunName(const RunRecord& run) {
    if (!run.label.empty()) return run.label;
    return run.strategy + ", seed " + std::to_string(run.seed);
}

// ---- what the report works out from a run ----

struct RoomRow {
    // The defaults describe the room that is open from the start: room 0, unlocked at 0 s, with
    // the figures that need an earlier room left as NaN.
    int room = 0;
    std::string kind;
    double unlockSeconds = 0;
    double minutesSince = kNaN;  // none for the first room
    double designedMinutes = kNaN;
    double ratio = kNaN;
    double designedAtSeconds = kNaN;  // the designed cumulative curve at this room
    double coinsPerSecond = kNaN;     // while this room was the newest
    double price = kNaN;
};

// Both limits count as on the curve, and so does NaN, since both comparisons are then false. A row
// without a ratio therefore adds nothing to the off-curve counts.
bool OffCurve(double ratio) { return ratio < kEarly || ratio > kLate; }

const char* RatioFlag(double ratio) {
    if (!std::isfinite(ratio)) return "";
    if (ratio < kEarly) return "early";
    if (ratio > kLate) return "late";
    return "ok";
}

// The designed minutes of rooms after..upTo (one room's own figure when they are neighbours).
double DesignedBetween(int after, int upTo) {
    // The lower end is left out and the upper one included: after 1 and up to 3 adds rooms 2 and
    // 3, about 16.7 + 18.6 = 35.3 minutes. An upper end at or below the lower gives 0.
    double sum = 0;
    for (int r = after + 1; r <= upTo; ++r) sum += DesignedMinutesForRoom(r);
    return sum;
}

// Records in time order; one with no time goes last instead of breaking the sort.
template <class T>
std::vector<T> InTimeOrder(const std::vector<T>& records) {
    auto key = [](const T& r) {
        return std::isfinite(r.gameSeconds) ? r.gameSeconds : std::numeric_limits<double>::infinity();
    };
    std::vector<T> sorted = records;
    // Records with equal times keep their recorded order, and the sort works on a copy because the
    // run is shared by several sections.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const T& a, const T& b) { return key(a) < key(b); });
    return sorted;
}

// The coin rate over (from, to], each sample weighted by the time since the one before it.
double MeanRate(const std::vector<SimSample>& samples, double from, double to) {
    // Expects samples in time order. With rates of 20 over 60 s and 40 over the next 30 s the mean
    // is (1200 + 1200) / 90, about 26.7, where a plain average would say 30.
    double weighted = 0, weight = 0, plain = 0;
    int count = 0;
    double previous = 0;
    for (const SimSample& s : samples) {
        const double dt = std::max(0.0, s.gameSeconds - previous);
        // Moved on before the range check, so the first sample inside the range is weighted from
        // the sample just before it and not from the start of the run.
        previous = s.gameSeconds;
        // Written as a negation so that a NaN time, for which both comparisons are false, is
        // skipped as well.
        if (!(s.gameSeconds > from && s.gameSeconds <= to) || !std::isfinite(s.coinsPerSecond)) continue;
        weighted += s.coinsPerSecond * dt;
        weight += dt;
        plain += s.coinsPerSecond;
        ++count;
    }
    if (count == 0) return kNaN;
    // The plain average is used when the samples in the range have no time between them and the
    // weights add up to zero.
    return weight > 0 ? weighted / weight : plain / count;
}

std::vector<RoomRow> RoomRows(const RunRecord& run) {
    const std::vector<RoomUnlock> unlocks = InTimeOrder(run.unlocks);
    std::vector<RoomRow> rows;
    // The starting room has no unlock record, so its row is added by hand. It also gives the rate
    // loop below a stretch from 0 s to the first unlock.
    rows.push_back(RoomRow{});
    int previousRoom = 0;
    double previousSeconds = 0;
    for (const RoomUnlock& u : unlocks) {
        RoomRow row;
        row.room = u.room;
        row.kind = u.kind;
        row.price = u.price;
        row.unlockSeconds = u.gameSeconds;
        // Measured from the unlock before it in time, whatever that room's number, which is why
        // the unlocks are sorted first.
        row.minutesSince = (u.gameSeconds - previousSeconds) / 60;
        // A room missing from the record (or bought out of order) leaves its designed time to the
        // next room, so the ratio still compares like with like.
        row.designedMinutes = u.room > previousRoom ? DesignedBetween(previousRoom, u.room)
                                                    : DesignedMinutesForRoom(u.room);
        if (row.designedMinutes > 0) row.ratio = row.minutesSince / row.designedMinutes;
        row.designedAtSeconds = DesignedBetween(0, u.room) * 60;
        // The highest room so far is kept, so a room bought late and out of order does not make
        // the next one's designed time count rooms that are already covered.
        previousRoom = std::max(previousRoom, u.room);
        previousSeconds = u.gameSeconds;
        rows.push_back(std::move(row));
    }
    const std::vector<SimSample> samples = InTimeOrder(run.samples);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Each room's stretch ends where the next row's begins. The last one is open-ended and
        // takes the samples up to the end of the run.
        const double from = rows[i].unlockSeconds;
        const double to = i + 1 < rows.size() ? rows[i + 1].unlockSeconds
                                              : std::numeric_limits<double>::infinity();
        rows[i].coinsPerSecond = MeanRate(samples, from, to);
    }
    return rows;
}

int RoomsUnlocked(const RunRecord& run) {
    // The starting room plus those bought gives a floor. The samples can show more, for instance
    // when the run began with several rooms open, and then their count wins.
    int rooms = 1 + static_cast<int>(run.unlocks.size());
    for (const SimSample& s : run.samples) rooms = std::max(rooms, s.roomsUnlocked);
    return rooms;
}

// One stretch without a purchase, ending at the purchase that closed it or at the end of the run.
struct Wait {
    double seconds = 0;
    double at = 0;  // when it ended
    std::string what;
};

// The two flags tell "no wait seen" from a wait of 0 s, so the first candidate is taken whatever
// its length.
struct WaitChecks {
    Wait firstHour;  // the longest part of a wait that fell in the first game hour
    Wait later;      // the longest wait that ended after it
    Wait open;       // from the last purchase to the end of the run
    bool any = false;
    bool anyLater = false;
};

WaitChecks CheckWaits(const RunRecord& run) {
    std::vector<Wait> waits;
    double last = 0;
    for (const Purchase& p : run.purchases) {
        waits.push_back({p.waitSeconds, p.gameSeconds, p.what});
        // The maximum is kept because the purchases are read in recorded order, without sorting.
        // With no purchase it stays 0 and the open wait covers the whole run.
        last = std::max(last, p.gameSeconds);
    }
    WaitChecks c;
    // An unbought stretch at the end is a wait as well: a dead end would show nowhere else.
    c.open = {std::max(0.0, run.gameSeconds - last), run.gameSeconds, "nothing more bought by the end"};
    waits.push_back(c.open);
    for (const Wait& w : waits) {
        if (!std::isfinite(w.seconds) || !std::isfinite(w.at)) continue;
        // A wait of 600 s ending at 3900 s started at 3300 s. Its first 300 s count towards the
        // first hour, and as it ended after that hour all 600 s are also a candidate for the later
        // one.
        const double start = w.at - w.seconds;
        if (start < kFirstHour) {
            const double part = std::min(w.at, kFirstHour) - start;
            // A strict comparison keeps the earlier of two equal waits.
            if (!c.any || part > c.firstHour.seconds) c.firstHour = {part, w.at, w.what};
            c.any = true;
        }
        if (w.at > kFirstHour && (!c.anyLater || w.seconds > c.later.seconds)) {
            c.later = w;
            c.anyLater = true;
        }
    }
    return c;
}

// A wait exactly as long as the bound is still "ok".
const char* BoundFlag(double seconds, double bound) { return seconds > bound ? "over" : "ok"; }

double AbsenceRatio(const Absence& a) {
    // Without comparable play there is nothing to divide by, and NaN leads AbsenceFlag to say so
    // instead of giving a verdict on the pay.
    return a.playedSameTime > 0 ? a.paid / a.playedSameTime : kNaN;
}

const char* AbsenceFlag(const Absence& a) {
    const double r = AbsenceRatio(a);
    if (!std::isfinite(r)) return "nothing played to compare";
    if (r < kAbsenceLow) return "too little";
    if (r > kAbsenceHigh) return "too much";
    return "ok";
}

// ---- report.md ----

void Overview(std::string& md, const std::vector<RunRecord>& runs) {
    md += "| Run | Strategy | Seed | Game time | Rooms | Rooms off the curve | Longest wait, first hour | "
          "Longest wait, later | Absences off |\n";
    md += "|---|---|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const RunRecord& run : runs) {
        int off = 0;
        // The bool adds as 0 or 1, so this counts the rooms outside the limits.
        for (const RoomRow& r : RoomRows(run)) off += OffCurve(r.ratio);
        int absencesOff = 0;
        // The string_view makes this compare text; two char pointers would compare addresses. An
        // absence with nothing played to compare is not "ok" and so is counted here too.
        for (const Absence& a : run.absences) absencesOff += std::string_view(AbsenceFlag(a)) != "ok";
        const WaitChecks w = CheckWaits(run);
        md += "| " + Cell(RunName(run)) + " | " + Cell(run.strategy) + " | " + std::to_string(run.seed) +
              " | " + Clock(run.gameSeconds) + " | " + std::to_string(RoomsUnlocked(run)) + " | " +
              std::to_string(off) + " | " + Clock(w.firstHour.seconds) + " " +
              BoundFlag(w.firstHour.seconds, kFirstHourBound) + " | " +
              (w.anyLater ? Clock(w.later.seconds) + " " + BoundFlag(w.later.seconds, kLaterBound) : "-") +
              " | " + std::to_string(absencesOff) + " of " + std::to_string(run.absences.size()) + " |\n";
    }
}

// Several runs (seeds of one player, or several players): each room's spread over them.
void RoomsAcrossRuns(std::string& md, const std::vector<RunRecord>& runs) {
    // The map's key order gives the table its rows in room order, whatever order the runs opened
    // them in.
    std::map<int, std::vector<RoomRow>> byRoom;
    for (const RunRecord& run : runs) {
        for (RoomRow& r : RoomRows(run)) {
            // The starting room has no minutes since an earlier one, so this test leaves it out.
            // The rows belong to a temporary list and can be moved from.
            if (std::isfinite(r.minutesSince)) byRoom[r.room].push_back(std::move(r));
        }
    }
    if (byRoom.empty()) return;
    md += "## Rooms across the runs\n\n";
    md += "| Room | Designed minutes | Designed at | Opened in | Earliest | Latest | Lowest ratio | "
          "Highest ratio | Off the curve |\n";
    md += "|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const auto& [room, rows] : byRoom) {
        double earliest = rows.front().unlockSeconds, latest = earliest;
        double lowest = kNaN, highest = kNaN;
        int off = 0;
        for (const RoomRow& r : rows) {
            earliest = std::min(earliest, r.unlockSeconds);
            latest = std::max(latest, r.unlockSeconds);
            if (std::isfinite(r.ratio)) {
                // The first real ratio has to replace the NaN outright, since std::min would
                // return the NaN it was given first.
                lowest = std::isfinite(lowest) ? std::min(lowest, r.ratio) : r.ratio;
                highest = std::isfinite(highest) ? std::max(highest, r.ratio) : r.ratio;
            }
            off += OffCurve(r.ratio);
        }
        // The "of" figure shows how many runs reached the room, so a narrow spread drawn from few
        // runs can be told from one that covers them all.
        md += "| " + std::to_string(room) + " | " + Fixed(DesignedMinutesForRoom(room), 1) + " | " +
              Clock(DesignedBetween(0, room) * 60) + " | " + std::to_string(rows.size()) + " of " +
              std::to_string(runs.size()) + " | " + Clock(earliest) + " | " + Clock(latest) + " | " +
              Fixed(lowest, 2) + " | " + Fixed(highest, 2) + " | " + std::to_string(off) + " |\n";
    }
    md += "\n";
}

void RoomsSection(std::string& md, const RunRecord& run) {
    md += "### Rooms\n\n";
    md += "| Room | Kind | Unlocked at | Minutes since the room before | Designed minutes | Ratio | Check | "
          "Designed at | Unlocked / designed at | Price | Coins/s while newest |\n";
    md += "|---:|---|---:|---:|---:|---:|---|---:|---:|---:|---:|\n";
    std::vector<int> off;
    for (const RoomRow& r : RoomRows(run)) {
        const std::string flag = RatioFlag(r.ratio);
        if (OffCurve(r.ratio)) off.push_back(r.room);
        // The ratio judges one room's own wait, while this one judges the total time so far. A
        // room can be on time for itself and still sit late on the curve because of delays before
        // it.
        const double curve = r.designedAtSeconds > 0 ? r.unlockSeconds / r.designedAtSeconds : kNaN;
        // Both conditions are needed, because an unlock recorded for room 0 would have its minutes
        // set and should print them.
        const bool first = r.room == 0 && !std::isfinite(r.minutesSince);
        md += "| " + std::to_string(r.room) + " | " + (first ? std::string("(the first)") : Cell(r.kind)) +
              " | " + Clock(r.unlockSeconds) + " | " + (first ? "" : Fixed(r.minutesSince, 1)) + " | " +
              (first ? "" : Fixed(r.designedMinutes, 1)) + " | " + (first ? "" : Fixed(r.ratio, 2)) +
              " | " + flag + " | " + (first ? "" : Clock(r.designedAtSeconds)) + " | " +
              (first ? "" : Fixed(curve, 2)) + " | " + (first ? "" : Coins(r.price)) + " | " +
              Coins(r.coinsPerSecond) + " |\n";
    }
    md += "\n";
    if (off.empty()) {
        md += "Every room within 0.5× to 2× of its designed time.\n\n";
    } else {
        md += "Rooms outside 0.5× to 2× of their designed time:";
        for (std::size_t i = 0; i < off.size(); ++i) md += (i ? ", " : " ") + std::to_string(off[i]);
        md += ".\n\n";
    }
}

// How many, how long in all, and the longest of them (the first of equals).
template <class T>
struct Tally {
    int count = 0;
    double total = 0;
    double longestSeconds = 0;
    // Points at the caller's item without owning it, so the run's vector has to outlive the tally
    // and must not grow meanwhile.
    const T* longest = nullptr;
    void Add(const T& item, double seconds) {
        ++count;
        total += seconds;
        // The null check takes the first item even at 0 s, which the comparison with the initial 0
        // would refuse.
        if (!longest || seconds > longestSeconds) {
            longest = &item;
            longestSeconds = seconds;
        }
    }
};

void UpgradesSection(std::string& md, const RunRecord& run) {
    md += "### Time in each upgrade\n\n";
    if (run.upgrades.empty()) {
        md += "No timed upgrades.\n\n";
        return;
    }
    std::map<std::string, Tally<UpgradeSpan>> roles;
    // The loop variable must stay a reference: Add stores its address, and a copy would be gone
    // after the iteration.
    for (const UpgradeSpan& u : run.upgrades) roles[u.role].Add(u, u.seconds);
    // The rooms' own roles first, in the order a room shows them; anything else after, by name.
    static const char* const kOrder[] = {"manager", "vet", "truck", "food"};
    std::vector<std::string> names;
    for (const char* n : kOrder) {
        if (roles.count(n)) names.emplace_back(n);
    }
    for (const auto& [name, role] : roles) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    md += "| Role | Upgrades | Total | Mean | Longest | Longest was |\n";
    md += "|---|---:|---:|---:|---:|---|\n";
    for (const std::string& name : names) {
        // The names come from the map's own keys, so this lookup adds no entry, and each tally
        // holds at least one span. That makes the division by count and the use of longest below
        // valid.
        const Tally<UpgradeSpan>& r = roles[name];
        md += "| " + Cell(name) + " | " + std::to_string(r.count) + " | " + Clock(r.total) + " | " +
              Clock(r.total / r.count) + " | " + Clock(r.longestSeconds) + " | room " +
              std::to_string(r.longest->room) + " to level " + std::to_string(r.longest->toLevel) +
              ", from " + Clock(r.longest->startSeconds) + " |\n";
    }
    md += "\n";
}

void WaitsSection(std::string& md, const RunRecord& run) {
    md += "### What the player waited for\n\n";
    if (!run.purchases.empty()) {
        std::map<std::string, Tally<Purchase>> groups;
        for (const Purchase& p : run.purchases) {
            // Purchases with no stated reason share one group, so their waits still show up in the
            // table.
            groups[p.waitedFor.empty() ? "(not said)" : p.waitedFor].Add(p, p.waitSeconds);
        }
        // Copied out of the map because a map cannot be ordered by its values. Groups with equal
        // totals stay in name order, which keeps the output the same from run to run.
        std::vector<std::pair<std::string, Tally<Purchase>>> sorted(groups.begin(), groups.end());
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.second.total > b.second.total; });
        md += "| Waited for | Purchases | Total wait | Longest wait | Before | At |\n";
        md += "|---|---:|---:|---:|---|---:|\n";
        for (const auto& [name, g] : sorted) {
            md += "| " + Cell(name) + " | " + std::to_string(g.count) + " | " + Clock(g.total) + " | " +
                  Clock(g.longestSeconds) + " | " + Cell(g.longest->what) + " | " +
                  Clock(g.longest->gameSeconds) + " |\n";
        }
        md += "\n";
    } else {
        md += "No purchases.\n\n";
    }
    const WaitChecks w = CheckWaits(run);
    // The part inside the first hour is what gets printed, but the time after "at" is when the
    // whole wait ended, which can lie beyond that hour.
    md += "- Longest wait in the first game hour: " + Clock(w.firstHour.seconds) + " (bound " +
          Clock(kFirstHourBound) + "): " + BoundFlag(w.firstHour.seconds, kFirstHourBound) + "; " +
          Cell(w.firstHour.what) + ", at " + Clock(w.firstHour.at) + "\n";
    if (w.anyLater) {
        md += "- Longest wait after the first hour: " + Clock(w.later.seconds) + " (bound " +
              Clock(kLaterBound) + "): " + BoundFlag(w.later.seconds, kLaterBound) + "; " +
              Cell(w.later.what) + ", at " + Clock(w.later.at) + "\n";
    } else {
        md += "- The run ended within the first hour.\n";
    }
    md += "- From the last purchase to the end of the run: " + Clock(w.open.seconds) + "\n\n";
    md += "A wait counts in the first hour for its part before " + Clock(kFirstHour) +
          "; a wait ending later counts whole against the later bound.\n\n";
}

void AbsencesSection(std::string& md, const RunRecord& run) {
    md += "### Absences\n\n";
    if (run.absences.empty()) {
        md += "No absences.\n\n";
        return;
    }
    md += "| Away from | For | Paid on return | The same time played at the last 5 minutes' rate | Ratio | |\n";
    md += "|---:|---:|---:|---:|---:|---|\n";
    for (const Absence& a : run.absences) {
        // Paid and played amounts are shown in the short game notation, while the ratio comes from
        // the full values, so dividing the printed figures may give a slightly different number.
        md += "| " + Clock(a.startSeconds) + " | " + Clock(a.seconds) + " | " + Coins(a.paid) + " | " +
              Coins(a.playedSameTime) + " | " + Fixed(AbsenceRatio(a), 2) + " | " + AbsenceFlag(a) + " |\n";
    }
    md += "\nBounds: an absence pays between 0.2× and 3× what the same time would earn played at the rate of the "
          "last 5 minutes of play before it.\n\n";
}

std::string ReportMarkdown(const std::vector<RunRecord>& runs) {
    std::string md = "# Simulated play\n\n";
    // The formula is plain text here and is computed in DesignedMinutesForRoom; the two have to be
    // changed together.
    md += "Designed time for room n once the room before is open: 15 min × 12^((n − 1) / 23) of play; "
          "a room is flagged when it took under 0.5× or over 2× that. Charts: progress.svg (coins "
          "and rooms over game time), waits.svg (the wait before each purchase); every room in "
          "rooms.csv.\n\n";
    Overview(md, runs);
    md += "\n";
    // With a single run this table would repeat that run's own Rooms section.
    if (runs.size() > 1) RoomsAcrossRuns(md, runs);
    for (const RunRecord& run : runs) {
        md += "## " + Cell(RunName(run)) + "\n\n";
        md += "Strategy " + Cell(run.strategy) + ", seed " + std::to_string(run.seed) + ": " +
              Clock(run.gameSeconds) + " of game time (" + Fixed(run.gameSeconds / 3600, 1) + " h), " +
              std::to_string(RoomsUnlocked(run)) + " rooms unlocked (" + std::to_string(run.unlocks.size()) +
              " bought in the run).\n\n";
        RoomsSection(md, run);
        UpgradesSection(md, run);
        WaitsSection(md, run);
        AbsencesSection(md, run);
    }
    return md;
}

// ---- rooms.csv ----

std::string RoomsCsv(const std::vector<RunRecord>& runs) {
    // The column names must stay in the order in which the loop below appends the values.
    std::string csv =
        "label,strategy,seed,room,kind,unlock_seconds,minutes_since_previous,designed_minutes,ratio,"
        "coins_per_second\n";
    for (const RunRecord& run : runs) {
        for (const RoomRow& r : RoomRows(run)) {
            // The starting room gets a row as well, with an empty kind and blank minutes, designed
            // minutes and ratio.
            csv += CsvField(RunName(run)) + "," + CsvField(run.strategy) + "," + std::to_string(run.seed) +
                   "," + std::to_string(r.room) + "," + CsvField(r.kind) + "," + Exact(r.unlockSeconds) +
                   "," + Exact(r.minutesSince) + "," + Exact(r.designedMinutes) + "," + Exact(r.ratio) +
                   "," + Exact(r.coinsPerSecond) + "\n";
        }
    }
    return csv;
}

// ---- the charts ----

const char* const kColors[] = {"#1f6fb4", "#e8741a", "#2c9a3c", "#c8282d", "#8a5cb8",
                               "#8c564b", "#d45fb0", "#6f6f6f", "#a6a21c", "#17a6b8"};
const char* const kDashes[] = {"", "8 4", "2 3"};

void Style(svg::Series& s, std::size_t run) {
    constexpr std::size_t colors = sizeof kColors / sizeof kColors[0];
    // The colours are used up before the dash changes, so ten colours and three dashes give 30
    // distinct looks. Run 12 takes the third colour with the second dash, and run 30 looks like
    // run 0 again.
    s.color = kColors[run % colors];
    s.dash = kDashes[run / colors % 3];
}

double LastHour(const std::vector<RunRecord>& runs) {
    double end = 0;
    for (const RunRecord& run : runs) {
        if (std::isfinite(run.gameSeconds)) end = std::max(end, run.gameSeconds);
        for (const SimSample& s : run.samples) {
            if (std::isfinite(s.gameSeconds)) end = std::max(end, s.gameSeconds);
        }
    }
    // At least one minute, so an empty or very short run does not give an axis of no width, which
    // would also make WaitsSvg divide by zero.
    return std::max(end / 3600, 1.0 / 60);
}

svg::Axis HoursAxis(double hours) {
    svg::Axis a;
    a.lo = 0;
    a.hi = hours;
    a.title = "game time (hours)";
    a.ticks = svg::LinearTicks(0, hours, 8);
    return a;
}

double PowerOf1000(int n) { return std::pow(1000.0, n); }

// Coins on a log axis from a power of 1000 to a power of 1000, ticked in the game's notation.
svg::Axis CoinsAxis(const std::vector<RunRecord>& runs) {
    double lowest = kNaN, highest = 0;
    for (const RunRecord& run : runs) {
        for (const SimSample& s : run.samples) {
            // Amounts below 1 are left out of the range: zero has no logarithm, and the axis
            // starts at 1 or higher.
            if (!std::isfinite(s.coins) || s.coins < 1) continue;
            lowest = std::isfinite(lowest) ? std::min(lowest, s.coins) : s.coins;
            highest = std::max(highest, s.coins);
        }
    }
    int lo = 0, hi = 1;
    if (std::isfinite(lowest)) {
        lo = static_cast<int>(std::floor(std::log10(lowest) / 3));
        // From 200 to 50 million coins this gives lo 0 and hi 3, an axis from 1 to 1000³. The
        // small subtraction keeps a highest value that is an exact power of 1000 from adding an
        // empty step above it.
        hi = std::max(lo + 1, static_cast<int>(std::ceil(std::log10(highest) / 3 - 1e-9)));
    }
    // At most about ten ticks, the top of the axis on one of them.
    const int step = std::max(1, (hi - lo + 9) / 10);
    // With lo 0 and hi 19 the step is 2 and hi is raised to 20, a whole number of steps, so the
    // last tick falls on the top.
    hi = lo + (hi - lo + step - 1) / step * step;
    svg::Axis a;
    a.log = true;
    a.lo = PowerOf1000(lo);
    a.hi = PowerOf1000(hi);
    a.title = "coins (log)";
    for (int n = lo; n <= hi; n += step) a.ticks.push_back({PowerOf1000(n), Coins(PowerOf1000(n))});
    return a;
}

svg::Series DesignedRooms(double hours) {
    svg::Series s;
    s.label = "designed";
    s.color = "#999999";
    s.dash = "5 4";
    s.width = 1.5;
    // Play starts with one room open, so the line begins at 1.
    s.points.push_back({0, 1});
    double at = 0;
    int rooms = 1;
    for (int room = 1; room <= 24; ++room) {
        at += DesignedMinutesForRoom(room) * 60;
        // Rooms designed to open beyond the right edge are dropped, and the closing point carries
        // the count reached flat to that edge.
        if (at / 3600 > hours) break;
        // Two points at the same time draw the vertical part of a step: at 0.25 h the line goes
        // from 1 room straight up to 2.
        s.points.push_back({at / 3600, static_cast<double>(rooms)});
        rooms = room + 1;
        s.points.push_back({at / 3600, static_cast<double>(rooms)});
    }
    s.points.push_back({hours, static_cast<double>(rooms)});
    return s;
}

// A panel over game time, `height` pixels from `top` down.
svg::Panel TimePanel(double top, double height, double hours, svg::Axis y) {
    svg::Panel p;
    p.top = top;
    p.height = height;
    p.x = HoursAxis(hours);
    p.y = std::move(y);
    return p;
}

std::string ProgressSvg(const std::vector<RunRecord>& runs) {
    const double hours = LastHour(runs);
    svg::Chart chart{.height = 780, .title = "Coins and rooms over game time", .panels = {}};
    svg::Panel coins = TimePanel(50, 380, hours, CoinsAxis(runs));
    svg::Panel rooms = TimePanel(510, 210, hours, {});
    // The designed line can reach 25 rooms, so the axis goes at least that far even if the runs
    // stop earlier.
    int mostRooms = 25;
    for (const RunRecord& run : runs) mostRooms = std::max(mostRooms, RoomsUnlocked(run));
    rooms.y.lo = 0;
    rooms.y.hi = mostRooms;
    rooms.y.title = "rooms unlocked";
    rooms.y.ticks = svg::LinearTicks(0, mostRooms, 5);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::vector<SimSample> samples = InTimeOrder(runs[i].samples);
        svg::Series c;
        c.label = RunName(runs[i]);
        Style(c, i);
        // Copied before any points are added, so both panels show the run with the same label,
        // colour and dash.
        svg::Series r = c;
        for (const SimSample& s : samples) c.points.push_back({s.gameSeconds / 3600, s.coins});
        // The rooms as steps: a count holds until the sample that first shows the next one.
        for (std::size_t k = 0; k < samples.size(); ++k) {
            const double t = samples[k].gameSeconds / 3600;
            const double now = samples[k].roomsUnlocked;
            // The old count is repeated at the new time, so the line stays flat and then rises
            // upright instead of sloping between samples.
            if (k > 0 && samples[k - 1].roomsUnlocked != samples[k].roomsUnlocked) {
                r.points.push_back({t, static_cast<double>(samples[k - 1].roomsUnlocked)});
            }
            // Testing k == 0 first keeps samples[k - 1] from being read before the start. Samples
            // that change nothing are left out, except the first and last, which hold the ends of
            // the line.
            if (k == 0 || k + 1 == samples.size() || samples[k - 1].roomsUnlocked != samples[k].roomsUnlocked) {
                r.points.push_back({t, now});
            }
        }
        coins.series.push_back(std::move(c));
        rooms.series.push_back(std::move(r));
    }
    rooms.series.push_back(DesignedRooms(hours));
    chart.panels = {std::move(coins), std::move(rooms)};
    return svg::Render(chart);
}

// Written for the marks in WaitAxis, which are whole seconds, minutes or hours in the unit chosen
// here; a mark such as 90 minutes would lose its half hour.
std::string DurationLabel(double seconds) {
    if (seconds < 60) return Fixed(seconds, 0) + " s";
    if (seconds < 3600) return Fixed(seconds / 60, 0) + " min";
    return Fixed(seconds / 3600, 0) + " h";
}

svg::Axis WaitAxis(const std::vector<RunRecord>& runs) {
    double longest = 0;
    for (const RunRecord& run : runs) {
        for (const Purchase& p : run.purchases) {
            if (std::isfinite(p.waitSeconds)) longest = std::max(longest, p.waitSeconds);
        }
    }
    static const double kMarks[] = {1,    10,   60,    300,   600,   1800,   3600,
                                    7200, 18000, 36000, 86400, 172800, 432000, 864000};
    svg::Axis a;
    a.log = true;
    a.lo = 1;
    // The two-hour minimum keeps both guide lines, at 5 and 30 minutes, inside the panel when the
    // waits are short.
    a.hi = std::max(longest, 2 * 3600.0);
    for (const double m : kMarks) {
        if (m >= a.hi) {
            // The top moves up to the next mark: a longest wait of 8000 s gives 18,000 s. Without
            // the break each later mark would raise it again. A wait beyond the last mark stays
            // the top itself.
            a.hi = m;
            break;
        }
    }
    for (const double m : kMarks) {
        if (m <= a.hi) a.ticks.push_back({m, DurationLabel(m)});
    }
    a.title = "wait before the purchase (log)";
    return a;
}

std::string WaitsSvg(const std::vector<RunRecord>& runs) {
    const double hours = LastHour(runs);
    svg::Chart chart{
        .height = 560,
        .title = "The wait before each purchase (dots), and the longest in each stretch of play (line)",
        .panels = {}};
    svg::Panel p = TimePanel(50, 440, hours, WaitAxis(runs));
    // On a run shorter than an hour the guide stops at the right edge, and the later guide is not
    // drawn.
    const double firstHourEnd = std::min(1.0, hours);
    p.guides.push_back({kFirstHourBound, 0, firstHourEnd, "5 min, first hour", "#c8282d"});
    if (hours > 1) p.guides.push_back({kLaterBound, 1, hours, "30 min, later", "#c8282d"});
    constexpr int kStretches = 120;
    std::vector<svg::Series> lines;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        svg::Series dots;
        Style(dots, i);
        dots.line = false;
        dots.markers = true;
        // Copied while it has no points, to share the run's colour. The dots stay unlabelled, as
        // the line carries the run's name.
        svg::Series longest = dots;
        longest.label = RunName(runs[i]);
        longest.line = true;
        longest.markers = false;
        longest.width = 1.5;
        longest.dash.clear();
        // Holds the longest wait of each stretch as a pointer into the run's purchases. A stretch
        // without a purchase stays null and adds no point, so the line goes straight across it.
        std::vector<const Purchase*> inStretch(kStretches, nullptr);
        for (const Purchase& p2 : runs[i].purchases) {
            if (!std::isfinite(p2.gameSeconds) || !std::isfinite(p2.waitSeconds)) continue;
            dots.points.push_back({p2.gameSeconds / 3600, p2.waitSeconds});
            // Over 10 hours a stretch is 5 minutes long, and a purchase at 2.52 h falls in stretch
            // 30. One at the very end works out as 120, which the clamp puts in the last stretch,
            // 119.
            const int k = std::clamp(static_cast<int>(p2.gameSeconds / 3600 / hours * kStretches), 0,
                                     kStretches - 1);
            if (!inStretch[k] || p2.waitSeconds > inStretch[k]->waitSeconds) inStretch[k] = &p2;
        }
        for (const Purchase* q : inStretch) {
            // The point sits at the purchase's own time and not mid-stretch, so the line passes
            // through the dot it stands for.
            if (q) longest.points.push_back({q->gameSeconds / 3600, q->waitSeconds});
        }
        p.series.push_back(std::move(dots));
        lines.push_back(std::move(longest));
    }
    // Every run's line over every run's dots, so no line is buried.
    for (svg::Series& s : lines) p.series.push_back(std::move(s));
    chart.panels = {std::move(p)};
    return svg::Render(chart);
}

}  // namespace

double DesignedMinutesForRoom(int room) {
    // The starting room takes no time, and a zero here lets DesignedBetween add up from room 0.
    if (room < 1) return 0;
    // Room 1 takes 15 minutes, room 12 about 49, and room 24 twelve times the first, 180 minutes.
    // Later numbers keep growing at the same rate per room.
    return 15.0 * std::pow(12.0, (room - 1) / 23.0);
}

engine::Status WriteSimReport(const std::vector<RunRecord>& runs, const std::string& dir) {
    // Refused before anything is built or any folder is created, so an earlier report in the
    // folder stays as it was.
    if (runs.empty()) return engine::Error{"no runs to report"};
    // Everything is made before anything is written, and report.md goes last: a folder with a
    // report.md from this call has the rest of it beside.
    const std::pair<const char*, std::string> files[] = {
        {"rooms.csv", RoomsCsv(runs)},
        {"progress.svg", ProgressSvg(runs)},
        {"waits.svg", WaitsSvg(runs)},
        {"report.md", ReportMarkdown(runs)},
    };
    const fs::path folder(dir);
    if (engine::Status s = engine::files::CreateFolders(folder); !s) {
        return engine::Error{"cannot write the report in " + dir + ": " + s.error()};
    }
    std::vector<fs::path> written;
    // Written in the order of the array, so moving report.md from the end would break what its
    // presence says about the other files.
    for (const auto& [name, bytes] : files) {
        const fs::path target = folder / name;
        if (engine::Status s = engine::files::WriteFileAtomic(target, bytes, engine::files::Durability::Rename);
            !s) {
            // Half a new report beside the old one's remains would read as one report.
            for (const fs::path& p : written) (void)engine::files::DeleteFile(p);
            return engine::Error{"cannot write the report in " + dir + ": " + s.error()};
        }
        written.push_back(target);
    }
    return engine::Status::Ok();
}

}  // namespace app
