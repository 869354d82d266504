/*
 * Converts between tick counts, calendar fields and wall time, and supplies the system and fake
 * clocks. A tick is 100 nanoseconds, counted from 0001-01-01, and a DateTime packs its ticks into
 * the low 62 bits of one integer with its kind in the top two. Calendar input is checked and then
 * turned into days and ticks; Fields reverses that path. Arithmetic saturates at the ends of the
 * range, so ticks never spill into the kind bits. The system clock starts from Unix seconds and
 * applies the zone's offset, while the fake one uses a fixed offset.
 */
#include "engine/platform/clock.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Equals kDaysTo1970 times the ticks in a day: 719,162 * 864,000,000,000. The two constants must
// agree.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00
constexpr std::int64_t kDaysTo1970 = 719'162;                      // from 0001-01-01

// Proleptic Gregorian calendar <-> days since 1970-01-01 (Hinnant's civil-date algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the year's end. For 2024-03-01, era is 5, yoe 24, doy 0 and doe 8766,
    // giving 730485 + 8766 - 719468 = 19783 days.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    // Division truncates toward zero, so negative day counts are shifted first to make the era
    // round down; doe then stays within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March as 0, so 10 and 11 are January and February, and the year below
    // moves on by one for them.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::int64_t ClampTicks(std::int64_t t) { return std::clamp<std::int64_t>(t, 0, DateTime::kMaxTicks); }

// A tick count from a double, clamped to a range that cannot overflow when added to any valid
// tick value (both sides stay below 2^62).
std::int64_t DeltaTicks(double units, double ticksPerUnit) {
    // NaN must go first, since clamp would let it through and llround has no meaningful result for
    // it. Infinities are handled by the clamp.
    if (std::isnan(units)) return 0;
    const double limit = 4.0e18;
    const double t = std::clamp(units * ticksPerUnit, -limit, limit);
    return std::llround(t);
}

// Ticks must lie between 0 and 2^62 - 1, or they would alter the kind bits.
std::uint64_t Pack(std::int64_t ticks, std::uint64_t kindBits) {
    return static_cast<std::uint64_t>(ticks) | (kindBits << 62);
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    if (std::isnan(seconds)) return TimeSpan();
    const double limit = 9.2e18;  // just inside int64
    return TimeSpan(std::llround(std::clamp(seconds * static_cast<double>(kTicksPerSecond), -limit, limit)));
}

double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks_) / static_cast<double>(kTicksPerSecond); }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks_) / static_cast<double>(kTicksPerMinute); }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks_) / static_cast<double>(kTicksPerHour); }
double TimeSpan::TotalDays() const { return static_cast<double>(ticks_) / static_cast<double>(kTicksPerDay); }
// The whole-unit parts truncate toward zero and carry the span's sign: minus 90 minutes gives
// Hours -1 and Minutes -30, while TotalHours gives -1.5.
std::int64_t TimeSpan::Days() const { return ticks_ / kTicksPerDay; }
int TimeSpan::Hours() const { return static_cast<int>((ticks_ / kTicksPerHour) % 24); }
int TimeSpan::Minutes() const { return static_cast<int>((ticks_ / kTicksPerMinute) % 60); }
int TimeSpan::Seconds() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }
int TimeSpan::Milliseconds() const { return static_cast<int>((ticks_ / 10'000) % 1000); }

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(Pack(ClampTicks(ticks), static_cast<std::uint64_t>(kind) & 3));
}

bool DateTime::IsValidBinary(std::uint64_t raw) {
    // Only the tick part is checked; the kind bits may hold any of their four values.
    return (raw & kTicksMask) <= static_cast<std::uint64_t>(kMaxTicks);
}

DateTime DateTime::FromBinary(std::uint64_t raw) {
    if (IsValidBinary(raw)) return DateTime(raw);
    // Ticks past the maximum become the maximum, and the stored kind is kept.
    return DateTime(Pack(kMaxTicks, raw >> 62));
}

std::optional<DateTime> DateTime::FromCalendar(const CalendarFields& f, DateTimeKind kind) {
    // Out-of-range fields are rejected rather than carried over, so 30 February gives no value
    // instead of a date in March. A second of 60 is refused too.
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > DaysInMonth(f.year, f.month) || f.hour < 0 || f.hour > 23 || f.minute < 0 ||
        f.minute > 59 || f.second < 0 || f.second > 59 || f.subsecondTicks < 0 ||
        f.subsecondTicks >= TimeSpan::kTicksPerSecond) {
        return std::nullopt;
    }
    const std::int64_t days = DaysFromCivil(f.year, f.month, f.day) + kDaysTo1970;
    const std::int64_t ticks = days * TimeSpan::kTicksPerDay + f.hour * TimeSpan::kTicksPerHour +
                               f.minute * TimeSpan::kTicksPerMinute + f.second * TimeSpan::kTicksPerSecond +
                               f.subsecondTicks;
    return FromTicks(ticks, kind);
}

std::optional<DateTime> DateTime::FromCalendar(int year, int month, int day, int hour, int minute,
                                               int second, DateTimeKind kind) {
    return FromCalendar(CalendarFields{year, month, day, hour, minute, second, 0}, kind);
}

DateTime DateTime::WithKind(DateTimeKind kind) const {
    return DateTime(Pack(Ticks(), static_cast<std::uint64_t>(kind) & 3));
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Saturating: a sum outside the range clamps to it. Compare before adding so nothing overflows.
    const std::int64_t t = Ticks();
    std::int64_t sum;
    if (ticks > 0 && ticks > kMaxTicks - t) {
        sum = kMaxTicks;
    } else if (ticks < 0 && ticks < -t) {
        sum = 0;
    } else {
        sum = t + ticks;
    }
    // The kind bits are copied unchanged, whatever the sum.
    return DateTime(Pack(sum, raw_ >> 62));
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(DeltaTicks(seconds, static_cast<double>(TimeSpan::kTicksPerSecond)));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(DeltaTicks(minutes, static_cast<double>(TimeSpan::kTicksPerMinute)));
}
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(DeltaTicks(hours, static_cast<double>(TimeSpan::kTicksPerHour)));
}
DateTime DateTime::AddDays(double days) const {
    return AddTicks(DeltaTicks(days, static_cast<double>(TimeSpan::kTicksPerDay)));
}

CalendarFields DateTime::Fields() const {
    const std::int64_t t = Ticks();
    CalendarFields f;
    // Ticks are never negative, so division and remainder split cleanly into a day and a time
    // within it. Tick 0 becomes day -719162, which is 0001-01-01.
    CivilFromDays(t / TimeSpan::kTicksPerDay - kDaysTo1970, f.year, f.month, f.day);
    const std::int64_t inDay = t % TimeSpan::kTicksPerDay;
    f.hour = static_cast<int>(inDay / TimeSpan::kTicksPerHour);
    f.minute = static_cast<int>(inDay / TimeSpan::kTicksPerMinute % 60);
    f.second = static_cast<int>(inDay / TimeSpan::kTicksPerSecond % 60);
    f.subsecondTicks = static_cast<int>(inDay % TimeSpan::kTicksPerSecond);
    return f;
}

int DateTime::Hour() const { return static_cast<int>(Ticks() % TimeSpan::kTicksPerDay / TimeSpan::kTicksPerHour); }
// No day remainder is needed, because a day holds a whole number of hours.
int DateTime::Minute() const { return static_cast<int>(Ticks() / TimeSpan::kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(Ticks() / TimeSpan::kTicksPerSecond % 60); }

std::string DateTime::ToString() const {
    const CalendarFields f = Fields();
    char buf[40];
    // Seven digits show a second's fraction down to the single tick. Only Utc gets a suffix; the
    // other kinds print alike.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%s", f.year, f.month, f.day, f.hour,
                  f.minute, f.second, f.subsecondTicks, Kind() == DateTimeKind::Utc ? "Z" : "");
    return buf;
}

// --- clocks -------------------------------------------------------------------------------

namespace {

DateTime UtcFromUnix(std::int64_t unixSeconds, std::int64_t subsecondTicks) {
    // Keeps the multiplication in range; anything outside clamps to the ends anyway.
    constexpr std::int64_t kMinUnix = -kUnixEpochTicks / TimeSpan::kTicksPerSecond - 1;
    // The extra second at each end leaves out-of-range input just outside the valid ticks, so
    // FromTicks clamps it to the exact end.
    constexpr std::int64_t kMaxUnix = (DateTime::kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond + 1;
    unixSeconds = std::clamp(unixSeconds, kMinUnix, kMaxUnix);
    subsecondTicks = std::clamp<std::int64_t>(subsecondTicks, 0, TimeSpan::kTicksPerSecond - 1);
    return DateTime::FromTicks(kUnixEpochTicks + unixSeconds * TimeSpan::kTicksPerSecond + subsecondTicks,
                               DateTimeKind::Utc);
}

// On failure the outputs are left untouched, so callers must test the result first. The offset is
// in seconds east of UTC, and an unknown daylight state counts as not daylight.
bool LocalOffset(std::time_t t, long& gmtoff, bool& isDst) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return false;
    gmtoff = tm.tm_gmtoff;
    isDst = tm.tm_isdst > 0;
    return true;
}

}  // namespace

DateTime SystemClock::LocalFromUnixSeconds(std::int64_t unixSeconds, std::int64_t subsecondTicks) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    long offset = 0;
    bool dst = false;
    if (!LocalOffset(t, offset, dst)) {
        // Without zone data the UTC wall time is returned, labelled Local.
        return UtcFromUnix(unixSeconds, subsecondTicks).WithKind(DateTimeKind::Local);
    }
    DateTimeKind kind = DateTimeKind::Local;
    if (dst) {
        // In daylight time, the wall time repeats if the clocks go back within the next
        // (offset drop) seconds. Look a few hours ahead to learn the drop, then check that the
        // change has happened by then: two extra conversions, only during daylight time.
        long later = 0;
        bool laterDst = false;
        if (LocalOffset(t + 3 * 3600, later, laterDst) && later < offset) {
            const long drop = offset - later;
            long atDrop = 0;
            bool atDropDst = false;
            // Say clocks go from UTC+2 to UTC+1 at 01:00 UTC, a drop of 3600 seconds. At 00:30
            // UTC, one drop later is 01:30, already on the smaller offset, so local 02:30 is
            // marked as repeating. At 23:30 UTC the check lands on 00:30, before the change, and
            // the kind stays Local. The second 02:30 is no longer daylight time, so it is plain
            // Local.
            if (LocalOffset(t + drop, atDrop, atDropDst) && atDrop < offset) {
                kind = DateTimeKind::LocalRepeatedHour;
            }
        }
    }
    // WithKind comes last because the value is still marked Utc after the offset is added.
    return UtcFromUnix(unixSeconds, subsecondTicks).AddTicks(offset * TimeSpan::kTicksPerSecond).WithKind(kind);
}

DateTime SystemClock::NowUtc() const {
    std::timespec ts{};
    std::timespec_get(&ts, TIME_UTC);
    // Dividing nanoseconds by 100 gives ticks.
    return UtcFromUnix(ts.tv_sec, ts.tv_nsec / 100);
}

DateTime SystemClock::NowLocal() const {
    std::timespec ts{};
    std::timespec_get(&ts, TIME_UTC);
    return LocalFromUnixSeconds(ts.tv_sec, ts.tv_nsec / 100);
}

FakeClock::FakeClock(DateTime utc, int localOffsetMinutes)
    : utc_(utc.WithKind(DateTimeKind::Utc)), offsetMinutes_(localOffsetMinutes) {}

void FakeClock::Set(DateTime utc) { utc_ = utc.WithKind(DateTimeKind::Utc); }

void FakeClock::Advance(double seconds) { utc_ = utc_.AddSeconds(seconds); }

DateTime FakeClock::NowLocal() const {
    // The offset is fixed, so this clock never reports a repeated hour.
    return utc_.AddMinutes(offsetMinutes_).WithKind(DateTimeKind::Local);
}

}  // namespace engine
