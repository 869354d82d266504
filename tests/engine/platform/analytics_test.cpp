// The analytics sink: one line per event with the local time, the name and its values, cut to a
// safe alphabet; the file kept under its cap by dropping its oldest half; nothing else written.
#include "engine/platform/analytics.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/clock.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/services.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace engine {
namespace {

using testing_support::ReadRaw;
using testing_support::TempDir;
using testing_support::WriteRaw;

// An empty token fails, so a missing name or value never passes for a good one. The alphabet
// leaves out the space, '=' and line breaks, since those are what separate tokens, pairs and
// lines.
bool Safe(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        // std::isalnum is undefined for negative values, and a byte of a non-ASCII letter is
        // negative where char is signed, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == ':' || c == '-';
    });
}

// Nothing but the stamp "yyyy-mm-dd hh:mm:ss", the name and key=value pairs of the safe alphabet.
bool WellFormed(std::string_view line) {
    // Each 'd' stands for a digit and the other characters for themselves. The closing space
    // counts too, which makes the stamp 20 characters long.
    constexpr std::string_view kStamp = "dddd-dd-dd dd:dd:dd ";
    // Equal length is refused as well: a bare stamp with its space has no name after it. It also
    // keeps line[i] below within bounds.
    if (line.size() <= kStamp.size()) return false;
    for (std::size_t i = 0; i < kStamp.size(); ++i) {
        if (kStamp[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != kStamp[i]) return false;
    }
    std::string_view rest = line.substr(kStamp.size());
    // The first token is the name and the later ones are pairs. The loop ends at the break after
    // the last token, because rest is never empty when a turn begins.
    for (bool first = true; !rest.empty(); first = false) {
        const std::size_t space = rest.find(' ');
        const std::string_view token = rest.substr(0, space);
        if (first) {
            if (!Safe(token)) return false;
        } else {
            const std::size_t eq = token.find('=');
            // Splitting at the first '=' puts a second one into the value, where Safe refuses it:
            // "k=a=b" gives "k" and "a=b". Two spaces in a row make an empty token, which has no
            // '=' and fails too.
            if (eq == std::string_view::npos || !Safe(token.substr(0, eq)) || !Safe(token.substr(eq + 1))) return false;
        }
        if (space == std::string_view::npos) break;
        rest = rest.substr(space + 1);
        if (rest.empty()) return false;  // a trailing space
    }
    return true;
}

// std::getline drops the line break, and a final break adds no empty line: "a\nb\n" gives two
// entries.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The log and the clock are declared before the services that point to them, so they are destroyed
// after them. With the offset of 120 minutes, 18:42:07 UTC becomes the 20:42:07 seen in the
// expected lines.
class AnalyticsTest : public ::testing::Test {
protected:
    // 2024-03-15 18:42:07 UTC; local time two hours ahead.
    FakeClock clock{*DateTime::FromCalendar(2024, 3, 15, 18, 42, 7, DateTimeKind::Utc), 120};
    MemoryLog log;
    Services services{&log, &clock};
    ScopedServices scope{services};
    TempDir dir;
};

TEST_F(AnalyticsTest, ALineIsTheLocalTimeTheNameAndItsValues) {
    MemoryAnalytics sink;
    sink.LogEvent("FieldUnlock");
    const std::array<AnalyticsValue, 2> values{{{"room", "Cat"}, {"level", "3"}}};
    sink.LogEvent("FieldUpgrade", values);
    ASSERT_EQ(sink.Lines().size(), 2u);
    EXPECT_EQ(sink.Lines()[0], "2024-03-15 20:42:07 FieldUnlock");
    EXPECT_EQ(sink.Lines()[1], "2024-03-15 20:42:07 FieldUpgrade room=Cat level=3");
    EXPECT_EQ(sink.Count("FieldUnlock"), 1);
    // Count compares whole names: "Field" begins both events but matches neither.
    EXPECT_EQ(sink.Count("Field"), 0);
}

TEST_F(AnalyticsTest, NamesAndValuesCannotSplitOrForgeALine) {
    struct Case {
        std::string name;
        std::string value;
        std::string line;
    } cases[] = {
        {"Test_SuccessFul", "a-b.c:d", "2024-03-15 20:42:07 Test_SuccessFul k=a-b.c:d"},
        {"Bad\nName", "x\r\ny", "2024-03-15 20:42:07 Bad_Name k=x__y"},
        {"Two words", "1 2", "2024-03-15 20:42:07 Two_words k=1_2"},
        {"", "", "2024-03-15 20:42:07 _ k=_"},
        {std::string(100, 'n'), std::string(100, 'v'), "2024-03-15 20:42:07 " + std::string(64, 'n') + " k=" + std::string(64, 'v')},
        {"Ünïcode", "=", "2024-03-15 20:42:07 __n__code k=_"},  // each byte of a non-ASCII letter
    };
    // Each refused byte becomes one '_', so "x\r\ny" turns into "x__y". An empty text becomes a
    // single '_', which keeps the token in place, and 100 characters are cut to 64.
    for (const Case& c : cases) {
        const std::array<AnalyticsValue, 1> v{{{"k", c.value}}};
        const std::string line = AnalyticsLine(clock.NowLocal(), c.name, v);
        EXPECT_EQ(line, c.line);
        EXPECT_TRUE(WellFormed(line)) << line;
    }
    // What the check refuses: a split name, a forged value, a broken stamp, a trailing space.
    for (const char* forged : {"2024-03-15 20:42:07 Bad Name", "2024-03-15 20:42:07 A k=v\nB", "2024-3-15 20:42:07 A",
                               "2024-03-15 20:42:07 A ", "2024-03-15 20:42:07 A k=", "2024-03-15 20:42:07 "}) {
        // This tests the checker itself: if WellFormed accepted everything, the checks in the
        // other tests would prove nothing.
        EXPECT_FALSE(WellFormed(forged)) << forged;
    }
}

TEST_F(AnalyticsTest, TheFileGetsOneWholeLinePerEventAndNothingElse) {
    FileAnalytics sink(dir / "analytics.log");
    sink.LogEvent("GameOpen");
    // 65 seconds carry into the minute: 20:42:07 becomes 20:43:12.
    clock.Advance(65);
    sink.LogEvent("MapOpen");
    // The sink is still alive here, so the lines must have reached the file by the time LogEvent
    // returned, not only when the sink is destroyed.
    const auto text = ReadRaw(dir / "analytics.log");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "2024-03-15 20:42:07 GameOpen\n2024-03-15 20:43:12 MapOpen\n");
}

// The oldest half goes once the next line would pass the cap; lines stay whole and the newest
// is always last.
TEST_F(AnalyticsTest, PastItsCapTheFileDropsItsOldestHalf) {
    // A small cap forces many drops within a few events; the second is the sink's own constant,
    // run at full size.
    for (const std::size_t cap : {std::size_t{300}, FileAnalytics::kMaxBytes}) {
        SCOPED_TRACE(cap);
        // The cap is part of the file name, so the second round does not start from the first
        // round's file.
        const auto path = dir / ("capped" + std::to_string(cap) + ".log");
        FileAnalytics sink(path, cap);
        std::size_t largest = 0;
        int drops = 0;
        std::size_t last = 0;
        // A line here takes at least 43 bytes with its line break, so cap / 30 events write about
        // 1.4 times the cap and force a drop. With the cap of 300, six lines fill 258 bytes and
        // the seventh would reach 301.
        const int events = cap < 1000 ? 40 : static_cast<int>(cap / 30);
        for (int i = 0; i < events; ++i) {
            const std::string value = std::to_string(i);
            const std::array<AnalyticsValue, 1> v{{{"n", value}}};
            sink.LogEvent("WarehouseAnimalBuy", v);
            const auto size = std::filesystem::file_size(path);
            // Between drops the file only grows, so a smaller size than after the previous event
            // marks a drop.
            if (size < last) {
                ++drops;
                EXPECT_LE(size, cap / 2 + 64);  // about half is left, plus the new line
            }
            largest = std::max<std::size_t>(largest, size);
            last = size;
        }
        EXPECT_LE(largest, cap);
        EXPECT_GE(drops, 1);
        const std::vector<std::string> lines = Lines(*ReadRaw(path));
        ASSERT_FALSE(lines.empty());
        for (const std::string& l : lines) EXPECT_TRUE(WellFormed(l)) << l;
        EXPECT_EQ(lines.back(), "2024-03-15 20:42:07 WarehouseAnimalBuy n=" + std::to_string(events - 1));
        // What is kept runs on without a gap up to the newest.
        const std::string first = lines.front().substr(lines.front().rfind('=') + 1);
        // The clock stands still, so the counter alone tells the lines apart. If the first kept
        // line were n=35 of 40 events, exactly five lines, 35 to 39, would have to remain.
        EXPECT_EQ(std::stoi(first) + static_cast<int>(lines.size()), events);
    }
}

TEST_F(AnalyticsTest, AFileGrownPastTheCapByHandIsCutOnTheNextEvent) {
    const auto path = dir / "analytics.log";
    std::string huge;
    // These lines come to 2890 bytes. Half of that would still be far above the cap of 400 used
    // below, so the cut has to be measured by the cap and not by the file's size.
    for (int i = 0; i < 100; ++i) huge += "2024-01-01 00:00:00 Old n=" + std::to_string(i) + "\n";
    WriteRaw(path, huge);
    FileAnalytics sink(path, 400);
    sink.LogEvent("New");
    const std::vector<std::string> lines = Lines(*ReadRaw(path));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "2024-03-15 20:42:07 New");
    EXPECT_LE(std::filesystem::file_size(path), 400u);
}

TEST_F(AnalyticsTest, AnUnwritableFileIsWarnedOfOnceAndTheGameGoesOn) {
    // A folder standing at the path cannot be opened for writing, even by root, whom permission
    // bits would not stop.
    std::filesystem::create_directories(dir / "a-folder");
    FileAnalytics sink(dir / "a-folder");
    sink.LogEvent("One");
    sink.LogEvent("Two");
    int warnings = 0;
    // The comparison adds 1 for a warning and 0 for other levels. Two failed events must leave one
    // warning, so the sink has to remember that it has warned.
    for (const auto& e : log.Entries()) warnings += e.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace engine
