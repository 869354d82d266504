/*
 * Tests the date value kept in save files and the clocks that supply it. A date counts ticks of
 * 100 nanoseconds from the start of year 1 in the low 62 bits of a word, and the top two bits hold
 * its kind. The tests go from raw words through calendar fields, arithmetic and text to local time
 * in a zone with daylight saving, and end with the real and the fake clock. Throughout, results
 * outside the years 1 to 9999 clamp to the nearest end, and the kind survives.
 */
#include "engine/platform/clock.hpp"

#include <climits>
#include <cmath>
#include <ctime>
#include <limits>

#include <gtest/gtest.h>

#include "temp_dir.hpp"

namespace engine {
namespace {

// Builds the dates the tests compare with. Impossible fields fail the running test and give the
// zero date, so an empty optional is never read. The sub argument counts ticks within the second,
// from 0 to 9'999'999.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int sub = 0,
            DateTimeKind kind = DateTimeKind::Unspecified) {
    auto dt = DateTime::FromCalendar(CalendarFields{y, mo, d, h, mi, s, sub}, kind);
    EXPECT_TRUE(dt.has_value()) << y << "-" << mo << "-" << d;
    return dt.value_or(DateTime());
}

// Values taken from real save files.
TEST(DateTimeTest, MatchesStoredTickValues) {
    const DateTime closed = At(2024, 3, 15, 18, 42, 7, 1234567, DateTimeKind::Local);
    EXPECT_EQ(closed.Ticks(), 0x08DC451F9DAA0007);
    // Local is kind 2, and 2 << 62 sets the highest bit: the leading 0x08 of the ticks becomes
    // 0x88 and the rest stays as it was.
    EXPECT_EQ(closed.ToBinary(), 0x88DC451F9DAA0007u);

    EXPECT_EQ(At(2023, 10, 29, 2, 30).Ticks(), 0x08DBD826F2FBC400);
    EXPECT_EQ(DateTime::MaxValue().ToBinary(), 0x2BCA2875F4373FFFu);  // ff 3f 37 f4 75 28 ca 2b
    EXPECT_EQ(At(1970, 1, 1).Ticks(), 621'355'968'000'000'000);       // the Unix epoch
    EXPECT_EQ(DateTime().ToBinary(), 0u);
    EXPECT_TRUE(DateTime().IsZero());
}

TEST(DateTimeTest, BinaryRoundTripKeepsAllFourKinds) {
    const std::uint64_t ticks = 0x08DBD826F2FBC400;
    struct Case {
        std::uint64_t bits;
        DateTimeKind kind;
        bool local;
    } cases[] = {{0, DateTimeKind::Unspecified, false},
                 {1, DateTimeKind::Utc, false},
                 {2, DateTimeKind::Local, true},
                 {3, DateTimeKind::LocalRepeatedHour, true}};
    for (const Case& c : cases) {
        // The ticks stay below bit 62, so the kind can simply be or-ed in. Kind 3 turns the
        // leading 0x08 into 0xC8.
        const std::uint64_t raw = ticks | (c.bits << 62);
        const DateTime dt = DateTime::FromBinary(raw);
        EXPECT_EQ(dt.ToBinary(), raw) << c.bits;
        EXPECT_EQ(dt.Kind(), c.kind) << c.bits;
        // Both local kinds count as local; the repeated hour is only a finer mark on a local time.
        EXPECT_EQ(dt.IsLocal(), c.local) << c.bits;
        EXPECT_EQ(dt.Ticks(), static_cast<std::int64_t>(ticks)) << c.bits;
        // Arithmetic keeps the kind bits: a date read from a file and moved on is still that kind.
        EXPECT_EQ(dt.AddHours(1).Kind(), c.kind) << c.bits;
        // A billion days back is far before year 1, so this clamps to zero ticks. The kind has to
        // survive the clamp as well as a plain addition.
        EXPECT_EQ(dt.AddDays(-1e9).Kind(), c.kind) << c.bits;
    }
}

TEST(DateTimeTest, BinaryWithTicksBeyondTheRangeClampsButKeepsTheKind) {
    // With all the tick bits set, the count lies above kMaxTicks although it fits its field. A
    // damaged file can hold such a word.
    const std::uint64_t raw = (std::uint64_t{2} << 62) | DateTime::kTicksMask;
    EXPECT_FALSE(DateTime::IsValidBinary(raw));
    // FromBinary does not fail on such a word, so a caller that wants to refuse it must ask
    // IsValidBinary first.
    const DateTime dt = DateTime::FromBinary(raw);
    EXPECT_EQ(dt.Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(dt.Kind(), DateTimeKind::Local);
    // The limit is inclusive: the very last tick is still valid.
    EXPECT_TRUE(DateTime::IsValidBinary(DateTime::MaxValue().ToBinary()));
}

TEST(DateTimeTest, CalendarFieldsRoundTrip) {
    const CalendarFields cases[] = {
        {1, 1, 1, 0, 0, 0, 0},           {9999, 12, 31, 23, 59, 59, 9'999'999},
        {2000, 2, 29, 12, 0, 0, 0},      {1900, 2, 28, 23, 59, 59, 1},
        {2024, 12, 31, 0, 0, 1, 5000000}, {1970, 1, 1, 0, 0, 0, 0},
        {1600, 3, 1, 6, 7, 8, 9},
    };
    // The cases take in both ends of the calendar, a leap day in 2000 and the last second of
    // February 1900, which had none. Hour, Minute and Second are checked beside Fields so that the
    // two ways of reading a date cannot drift apart.
    for (const CalendarFields& f : cases) {
        const DateTime dt = At(f.year, f.month, f.day, f.hour, f.minute, f.second, f.subsecondTicks);
        const CalendarFields g = dt.Fields();
        EXPECT_EQ(g.year, f.year);
        EXPECT_EQ(g.month, f.month);
        EXPECT_EQ(g.day, f.day);
        EXPECT_EQ(g.hour, f.hour);
        EXPECT_EQ(dt.Hour(), f.hour);
        EXPECT_EQ(g.minute, f.minute);
        EXPECT_EQ(dt.Minute(), f.minute);
        EXPECT_EQ(g.second, f.second);
        EXPECT_EQ(dt.Second(), f.second);
        EXPECT_EQ(g.subsecondTicks, f.subsecondTicks);
    }
    // The last tick of 9999 is also the largest tick count, so calendar and ticks end at the same
    // point.
    EXPECT_EQ(At(9999, 12, 31, 23, 59, 59, 9'999'999).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeTest, RejectsImpossibleCalendarFields) {
    const CalendarFields bad[] = {
        {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0, 0},  {2024, 13, 1, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},
        {2024, 1, 32, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0},
        {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 10'000'000}, {2024, 1, 1, -1, 0, 0, 0},
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},
    };
    // Bad fields are refused, not rolled over: 24:00 does not become the next day, and second 60
    // is no leap second. 1900 has no 29 February because a century year is leap only when 400
    // divides it.
    for (const CalendarFields& f : bad) {
        EXPECT_FALSE(DateTime::FromCalendar(f).has_value())
            << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":" << f.second;
    }
}

TEST(DateTimeTest, AddsAcrossMonthYearAndLeapDays) {
    enum Unit { Seconds, Minutes, Hours, Days };
    struct Case {
        CalendarFields from;
        Unit unit;
        double amount;
        CalendarFields to;
    } cases[] = {
        {{2024, 1, 31, 23, 59, 59, 0}, Seconds, 1, {2024, 2, 1, 0, 0, 0, 0}},
        {{2024, 2, 28, 10, 0, 0, 0}, Days, 1, {2024, 2, 29, 10, 0, 0, 0}},
        {{2023, 2, 28, 10, 0, 0, 0}, Days, 1, {2023, 3, 1, 10, 0, 0, 0}},
        {{2100, 2, 28, 0, 0, 0, 0}, Days, 1, {2100, 3, 1, 0, 0, 0, 0}},
        {{2000, 2, 28, 0, 0, 0, 0}, Days, 1, {2000, 2, 29, 0, 0, 0, 0}},
        {{2024, 3, 1, 0, 0, 0, 0}, Days, -1, {2024, 2, 29, 0, 0, 0, 0}},
        {{2024, 12, 31, 23, 30, 0, 0}, Minutes, 60, {2025, 1, 1, 0, 30, 0, 0}},
        {{2025, 1, 1, 0, 10, 0, 0}, Minutes, -30, {2024, 12, 31, 23, 40, 0, 0}},
        {{2024, 6, 30, 22, 0, 0, 0}, Hours, 1.5, {2024, 6, 30, 23, 30, 0, 0}},
        {{2024, 6, 30, 22, 0, 0, 0}, Hours, 26, {2024, 7, 2, 0, 0, 0, 0}},
        {{2024, 1, 1, 0, 0, 0, 0}, Days, 366, {2025, 1, 1, 0, 0, 0, 0}},
        {{2023, 1, 1, 0, 0, 0, 0}, Days, 365, {2024, 1, 1, 0, 0, 0, 0}},
        {{2024, 5, 5, 5, 5, 5, 0}, Seconds, 0.0000001, {2024, 5, 5, 5, 5, 5, 1}},
        {{2024, 5, 5, 5, 5, 5, 0}, Seconds, -0.5, {2024, 5, 5, 5, 5, 4, 5'000'000}},
        {{2024, 5, 5, 5, 5, 5, 0}, Days, 0.25, {2024, 5, 5, 11, 5, 5, 0}},
    };
    for (const Case& c : cases) {
        // The cases cross month and year ends in both directions. Fractions count too: 0.25 days
        // is 6 hours, and half a second back from 05:05:05 borrows from the second, leaving 4
        // seconds and 5'000'000 ticks.
        const DateTime from = At(c.from.year, c.from.month, c.from.day, c.from.hour, c.from.minute,
                                 c.from.second, c.from.subsecondTicks);
        const DateTime expected = At(c.to.year, c.to.month, c.to.day, c.to.hour, c.to.minute, c.to.second,
                                     c.to.subsecondTicks);
        DateTime got;
        switch (c.unit) {
            case Seconds: got = from.AddSeconds(c.amount); break;
            case Minutes: got = from.AddMinutes(c.amount); break;
            case Hours: got = from.AddHours(c.amount); break;
            case Days: got = from.AddDays(c.amount); break;
        }
        // Text is compared because a failure then shows readable dates. ToString writes all seven
        // fraction digits, so even an error of one tick shows.
        EXPECT_EQ(got.ToString(), expected.ToString()) << from.ToString() << " + " << c.amount << " unit " << c.unit;
    }
}

TEST(DateTimeTest, ArithmeticSaturatesAtBothEnds) {
    // WithKind changes the kind and leaves the ticks alone, so these are the two ends of the range
    // with a kind that a careless clamp would lose.
    const DateTime zeroLocal = DateTime().WithKind(DateTimeKind::Local);
    const DateTime maxUtc = DateTime::MaxValue().WithKind(DateTimeKind::Utc);
    // A date in the middle of the range, with the kind that uses both top bits, so the huge steps
    // below can leave the range on either side.
    const DateTime mid = At(2024, 3, 15, 0, 0, 0, 0, DateTimeKind::LocalRepeatedHour);
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        DateTime got;
        std::int64_t ticks;
        DateTimeKind kind;
    } cases[] = {
        {"zero minus 30 minutes", zeroLocal.AddMinutes(-30), 0, DateTimeKind::Local},
        {"zero minus a tick", zeroLocal.AddTicks(-1), 0, DateTimeKind::Local},
        {"max plus a second", maxUtc.AddSeconds(1), DateTime::kMaxTicks, DateTimeKind::Utc},
        {"max plus a tick", maxUtc.AddTicks(1), DateTime::kMaxTicks, DateTimeKind::Utc},
        {"huge days", mid.AddDays(1e300), DateTime::kMaxTicks, DateTimeKind::LocalRepeatedHour},
        {"minus infinity", mid.AddSeconds(-inf), 0, DateTimeKind::LocalRepeatedHour},
        {"plus infinity", mid.AddHours(inf), DateTime::kMaxTicks, DateTimeKind::LocalRepeatedHour},
        {"NaN leaves it", mid.AddSeconds(std::nan("")), mid.Ticks(), DateTimeKind::LocalRepeatedHour},
        {"int64 max ticks", mid.AddTicks(INT64_MAX), DateTime::kMaxTicks, DateTimeKind::LocalRepeatedHour},
        {"int64 min ticks", mid.AddTicks(INT64_MIN), 0, DateTimeKind::LocalRepeatedHour},
        {"ticks below zero", DateTime::FromTicks(-5), 0, DateTimeKind::Unspecified},
        {"ticks above max", DateTime::FromTicks(INT64_MAX, DateTimeKind::Utc), DateTime::kMaxTicks,
         DateTimeKind::Utc},
    };
    // Adding INT64_MAX to a positive tick count would overflow a signed integer, which is
    // undefined in C++, so the range must be checked before the sum is made. Infinities go to the
    // matching end, while NaN has no direction and leaves the date where it is.
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.Ticks(), c.ticks) << c.name;
        EXPECT_EQ(c.got.Kind(), c.kind) << c.name;
    }
}

TEST(DateTimeTest, DifferencesAndComponents) {
    const DateTime a = At(2024, 2, 28, 22, 0, 0);
    const DateTime b = At(2024, 3, 1, 23, 3, 4, 5'000'000);
    const TimeSpan span = b - a;  // 2 days 1 h 3 min 4.5 s, through 29 February
    // Days, Hours and the rest are the whole parts left over after the larger unit. The Total
    // functions below give the entire span in one unit, with its fraction.
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    // This comes to 176584.5 seconds, from which the other totals are derived.
    const double seconds = 2 * 86400 + 3600 + 3 * 60 + 4.5;
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), seconds);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), seconds / 60);
    EXPECT_DOUBLE_EQ(span.TotalHours(), seconds / 3600);
    EXPECT_DOUBLE_EQ(span.TotalDays(), seconds / 86400);

    const TimeSpan back = a - b;
    // A negative span is cut towards zero and each part carries the sign: -2 days, -1 hour and so
    // on. Rounding down would give -3 days and positive remainders.
    EXPECT_EQ(back.Days(), -2);
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Minutes(), -3);
    EXPECT_EQ(back.Seconds(), -4);
    EXPECT_DOUBLE_EQ(back.TotalSeconds(), -seconds);
    // Adding the difference to the earlier date must give back the later one exactly.
    EXPECT_EQ(a.Add(span), b);

    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    // NaN becomes an empty span, in line with a date that NaN does not move.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
    EXPECT_GT(TimeSpan::FromSeconds(1e300).Ticks(), 0);  // clamps instead of wrapping
    EXPECT_LT(TimeSpan::FromSeconds(-1e300).Ticks(), 0);
    // The full range fits a span without overflow.
    EXPECT_EQ((DateTime::MaxValue() - DateTime()).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeTest, ComparesByTicksWhateverTheKind) {
    const DateTime local = At(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Local);
    const DateTime utc = local.WithKind(DateTimeKind::Utc);
    // Comparison looks at the ticks alone and converts no zone, so a local and a UTC date showing
    // the same hour are equal even where they are different instants. Where the kind matters,
    // compare ToBinary, as the next check does.
    EXPECT_EQ(local, utc);
    EXPECT_NE(local.ToBinary(), utc.ToBinary());
    EXPECT_LT(local, local.AddTicks(1));
    EXPECT_GT(local, local.AddSeconds(-1));
    EXPECT_LE(utc, local);
}

TEST(DateTimeTest, ReadableText) {
    EXPECT_EQ(At(2024, 3, 15, 18, 42, 7, 1234567, DateTimeKind::Local).ToString(), "2024-03-15T18:42:07.1234567");
    // Only UTC is marked, with a 'Z'; a local date prints like one of no kind. Years are padded to
    // four digits, and the fraction is written even when it is zero.
    EXPECT_EQ(At(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToString(), "0001-01-01T00:00:00.0000000Z");
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31T23:59:59.9999999");
}

TEST(CalendarTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2024, 4), 30);
    EXPECT_EQ(DaysInMonth(2024, 12), 31);
    // A month outside the year has zero days, so no day number from 1 up can fit in it.
    EXPECT_EQ(DaysInMonth(2024, 13), 0);
}

// Local time under a zone with daylight saving: central Europe as a POSIX rule, so the test
// needs no time-zone database.
class LocalTimeTest : public ::testing::Test {
protected:
    // The members are built before SetUp runs, so TZ is already set; tzset makes the C library
    // read it.
    void SetUp() override { tzset(); }
    void TearDown() override {
        // TZ has to be restored before tzset runs. In the other order the library would keep the
        // European rule for the tests that follow.
        env_.reset();
        tzset();
    }
    // Takes calendar fields in UTC and counts seconds from 1970 by plain tick arithmetic.
    // std::mktime would apply the very zone under test.
    static std::int64_t UnixSeconds(int y, int mo, int d, int h, int mi) {
        return (At(y, mo, d, h, mi).Ticks() - At(1970, 1, 1).Ticks()) / TimeSpan::kTicksPerSecond;
    }
    // An optional lets TearDown end the setting early. POSIX counts offsets westwards, so CET-1 is
    // one hour ahead of UTC. Summer time runs from the last Sunday of March to the last Sunday of
    // October, when clocks go back at 03:00; in 2023 those days are 26 March and 29 October.
    std::optional<testing_support::ScopedEnv> env_{std::in_place, "TZ", "CET-1CEST,M3.5.0,M10.5.0/3"};
};

TEST_F(LocalTimeTest, MarksTheDaylightOccurrenceOfTheRepeatedHour) {
    struct Case {
        int utcMonth, utcDay, utcHour, utcMinute;
        CalendarFields local;
        DateTimeKind kind;
    } cases[] = {
        {10, 29, 0, 30, {2023, 10, 29, 2, 30, 0, 0}, DateTimeKind::LocalRepeatedHour},  // 02:30+02:00
        {10, 28, 23, 59, {2023, 10, 29, 1, 59, 0, 0}, DateTimeKind::Local},           // before the hour
        {10, 29, 0, 0, {2023, 10, 29, 2, 0, 0, 0}, DateTimeKind::LocalRepeatedHour},   // its first instant
        {10, 29, 0, 59, {2023, 10, 29, 2, 59, 0, 0}, DateTimeKind::LocalRepeatedHour},
        {10, 29, 1, 30, {2023, 10, 29, 2, 30, 0, 0}, DateTimeKind::Local},             // 02:30+01:00
        {7, 1, 12, 0, {2023, 7, 1, 14, 0, 0, 0}, DateTimeKind::Local},                 // summer
        {1, 15, 12, 0, {2023, 1, 15, 13, 0, 0, 0}, DateTimeKind::Local},               // winter
        {3, 26, 1, 30, {2023, 3, 26, 3, 30, 0, 0}, DateTimeKind::Local},               // after spring-forward
    };
    // 00:30 and 01:30 UTC on 29 October both read 02:30 locally, the first at two hours ahead and
    // the second at one. Only the kind tells them apart: the earlier pass is LocalRepeatedHour,
    // the later one plain Local.
    for (const Case& c : cases) {
        // 42 is a count of ticks within the second and must come through the conversion unchanged.
        const DateTime got =
            SystemClock::LocalFromUnixSeconds(UnixSeconds(2023, c.utcMonth, c.utcDay, c.utcHour, c.utcMinute), 42);
        const DateTime want = At(c.local.year, c.local.month, c.local.day, c.local.hour, c.local.minute, 0, 42, c.kind);
        // The binary forms are compared because == ignores the kind, which is the point of this
        // test.
        EXPECT_EQ(got.ToBinary(), want.ToBinary()) << got.ToString() << " kind " << static_cast<int>(got.Kind());
    }
    // Instants outside the calendar clamp to its ends instead of overflowing.
    EXPECT_EQ(SystemClock::LocalFromUnixSeconds(INT64_MAX).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(SystemClock::LocalFromUnixSeconds(INT64_MIN).Ticks(), 0);
    // The very value a save file holds for 02:30 in the daylight occurrence.
    EXPECT_EQ(SystemClock::LocalFromUnixSeconds(UnixSeconds(2023, 10, 29, 0, 30)).ToBinary(), 0xC8DBD826F2FBC400u);
}

TEST(SystemClockTest, ReadsTheRealClock) {
    SystemClock clock;
    // Reading the system time before and after brackets the clock's answer without assuming how
    // long the call takes. The ticks are divided down to whole seconds, so both ends are
    // inclusive.
    const std::time_t before = std::time(nullptr);
    const DateTime utc = clock.NowUtc();
    const std::time_t after = std::time(nullptr);
    const auto unix = (utc.Ticks() - At(1970, 1, 1).Ticks()) / TimeSpan::kTicksPerSecond;
    EXPECT_GE(unix, before);
    EXPECT_LE(unix, after);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    // The exact kind is not checked, since a run during the repeated hour could rightly give the
    // other local kind.
    EXPECT_TRUE(clock.NowLocal().IsLocal());
}

TEST(FakeClockTest, MovesOnlyWhenTold) {
    // The starting date has no kind; the clock gives its readings their own, UTC or local.
    FakeClock clock(At(2024, 12, 31, 23, 0, 0), 90);
    EXPECT_EQ(clock.NowUtc().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock.NowLocal().Kind(), DateTimeKind::Local);
    // 23:00 plus 90 minutes is 00:30 on the next day, which here is also the next year.
    EXPECT_EQ(clock.NowLocal().ToString(), "2025-01-01T00:30:00.0000000");
    EXPECT_EQ(clock.NowUtc(), clock.NowUtc());

    // Advance takes seconds and keeps the fraction.
    clock.Advance(1.5);
    EXPECT_EQ(clock.NowUtc().ToString(), "2024-12-31T23:00:01.5000000Z");
    // The offset touches only the local reading: 23:00:01.5 less five hours is 18:00:01.5, while
    // the UTC time stays where it was.
    clock.SetLocalOffsetMinutes(-300);
    EXPECT_EQ(clock.NowLocal().ToString(), "2024-12-31T18:00:01.5000000");

    clock.Set(DateTime::MaxValue());
    clock.SetLocalOffsetMinutes(60);
    clock.Advance(3600);
    EXPECT_EQ(clock.NowUtc().Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(clock.NowLocal().Ticks(), DateTime::kMaxTicks);  // the offset saturates too
    clock.Set(DateTime());
    // Going back from the zero date stays at zero, just as going forward from the maximum stayed
    // there.
    clock.Advance(-10);
    EXPECT_TRUE(clock.NowUtc().IsZero());
}

}  // namespace
}  // namespace engine
