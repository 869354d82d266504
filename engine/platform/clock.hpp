#pragma once
// Wall-clock time as save files carry it: 100-ns ticks since 0001-01-01 00:00 plus a two-bit
// kind, packed into one 64-bit value (ticks in bits 0-61, kind in bits 62-63). The raw value
// read from a file comes back out unchanged, including kind 3 (local time in the repeated hour
// at the end of daylight saving, first occurrence), which counts as Local everywhere else.
// Arithmetic never fails: results clamp to [MinValue, MaxValue] and the kind bits are kept.
// Comparisons look at the ticks only, so a Local and a Utc value of equal ticks compare equal.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind : std::uint8_t {
    Unspecified = 0,
    Utc = 1,
    Local = 2,
    LocalRepeatedHour = 3,  // Local, inside the repeated hour, daylight (first) occurrence
};

// A signed duration in ticks. Components follow the sign of the whole span
// (-1 h 30 min has Hours() == -1 and Minutes() == -30).
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr std::int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr std::int64_t kTicksPerDay = kTicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Rounds to the nearest tick; NaN gives zero, out-of-range values clamp.
    static TimeSpan FromSeconds(double seconds);

    constexpr std::int64_t Ticks() const { return ticks_; }
    double TotalSeconds() const;
    double TotalMinutes() const;
    double TotalHours() const;
    double TotalDays() const;
    std::int64_t Days() const;
    int Hours() const;         // -23..23
    int Minutes() const;       // -59..59
    int Seconds() const;       // -59..59
    int Milliseconds() const;  // -999..999

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

struct CalendarFields {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int subsecondTicks = 0;  // 0..9'999'999
};

class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;

    // The zero date-time: 0001-01-01 00:00, Unspecified (eight zero bytes on disk).
    constexpr DateTime() = default;

    // Ticks outside [0, kMaxTicks] clamp.
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Keeps all 64 bits when the ticks are in range, so ToBinary gives them back; ticks beyond
    // kMaxTicks (no valid writer produces them) clamp to kMaxTicks with the kind bits kept.
    static DateTime FromBinary(std::uint64_t raw);
    static bool IsValidBinary(std::uint64_t raw);
    // nullopt when a field is out of range (month 13, 30 February, hour 24, ...).
    static std::optional<DateTime> FromCalendar(const CalendarFields& f,
                                                DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> FromCalendar(int year, int month, int day, int hour = 0,
                                                int minute = 0, int second = 0,
                                                DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(kMaxTicks); }

    std::int64_t Ticks() const { return static_cast<std::int64_t>(raw_ & kTicksMask); }
    DateTimeKind Kind() const { return static_cast<DateTimeKind>(raw_ >> 62); }
    // Local or LocalRepeatedHour.
    bool IsLocal() const { return (raw_ >> 63) != 0; }
    std::uint64_t ToBinary() const { return raw_; }
    bool IsZero() const { return Ticks() == 0; }
    DateTime WithKind(DateTimeKind kind) const;

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    CalendarFields Fields() const;
    int Year() const { return Fields().year; }
    int Month() const { return Fields().month; }
    int Day() const { return Fields().day; }
    int Hour() const;
    int Minute() const;
    int Second() const;

    // "2024-03-15T18:42:07.1234567", with "Z" after a Utc value.
    std::string ToString() const;

    friend TimeSpan operator-(const DateTime& a, const DateTime& b) {
        return TimeSpan(a.Ticks() - b.Ticks());
    }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks() == b.Ticks(); }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.Ticks() <=> b.Ticks();
    }

private:
    explicit constexpr DateTime(std::uint64_t raw) : raw_(raw) {}
    std::uint64_t raw_ = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

// The device's clock. NowLocal is local wall time (kind Local, or LocalRepeatedHour), not UTC.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime NowLocal() const = 0;
    virtual DateTime NowUtc() const = 0;
};

// The real clock; local time follows the C library's time zone (TZ).
class SystemClock final : public WallClock {
public:
    DateTime NowLocal() const override;
    DateTime NowUtc() const override;
    // The conversion NowLocal uses, exposed so it can be checked at chosen instants.
    static DateTime LocalFromUnixSeconds(std::int64_t unixSeconds, std::int64_t subsecondTicks = 0);
};

// Where repeatable runs start their fake clock (seeded runs, tests): early January 2024, UTC.
inline constexpr std::int64_t kFixedStartTicks = 638'400'000'000'000'000;

// A clock that moves only when told: tests and the headless simulator. Local time is UTC plus a
// fixed offset, kind Local.
class FakeClock final : public WallClock {
public:
    explicit FakeClock(DateTime utc = DateTime(), int localOffsetMinutes = 0);
    void Set(DateTime utc);
    void SetLocalOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }
    int LocalOffsetMinutes() const { return offsetMinutes_; }
    void Advance(double seconds);
    DateTime NowLocal() const override;
    DateTime NowUtc() const override { return utc_; }

private:
    DateTime utc_;
    int offsetMinutes_ = 0;
};

}  // namespace engine
