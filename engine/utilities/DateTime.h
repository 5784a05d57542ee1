#pragma once
// A calendar date and time: 100-ns ticks since 0001-01-01 00:00:00 plus a kind
// (unspecified, universal or local). The 64-bit binary form is the one stored
// in save data: the kind in the top two bits and the ticks below; a local date
// is written as its universal instant and read back as local time, using the
// current time-zone offset of engine::Clock.
//
// Every value is within 0001-01-01 .. 9999-12-31 23:59:59.9999999. Arithmetic
// that would leave the range clamps to the nearest end; decoding or building
// from out-of-range input gives std::nullopt. Nothing throws.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// Sunday 0 .. Saturday 6.
enum class DayOfWeek : std::uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    // 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;

    // Ticks outside MinTicks..MaxTicks give nullopt.
    static std::optional<DateTime> FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Ticks clamped into the range.
    static DateTime FromTicksClamped(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // An invalid calendar date or time of day gives nullopt.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    // Seconds since 1970-01-01 UTC, rounded to whole ticks; nullopt when not finite or out of range.
    static std::optional<DateTime> FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);

    static constexpr DateTime MinValue() { return DateTime(MinTicks, DateTimeKind::Unspecified); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }
    static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    // The stored binary form (kind in bits 62..63, ticks in bits 0..61).
    std::int64_t ToBinary() const;
    // Decodes ToBinary's form; nullopt when the ticks (after the local-time conversion) fall outside the range.
    static std::optional<DateTime> FromBinary(std::int64_t data);
    // The text that explains why FromBinary(data) failed.
    static std::string BadBinaryMessage(std::int64_t data);

    constexpr std::int64_t Ticks() const { return m_Ticks; }
    constexpr DateTimeKind Kind() const { return m_Kind; }
    DateTime WithKind(DateTimeKind kind) const { return DateTime(m_Ticks, kind); }

    // Conversions with the clock's current time-zone offset. A local value stays as it is in
    // ToLocalTime, a universal one in ToUniversalTime; an unspecified value is taken as the other kind.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // Seconds since 1970-01-01 of this tick count (no time-zone conversion).
    double ToUnixSeconds() const {
        return static_cast<double>(m_Ticks - UnixEpochTicks) / static_cast<double>(TicksPerSecond);
    }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((m_Ticks / TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((m_Ticks / TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((m_Ticks / TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((m_Ticks / TicksPerMillisecond) % 1000); }
    int DayOfYear() const;  // 1..366
    engine::DayOfWeek DayOfWeek() const { return static_cast<engine::DayOfWeek>((m_Ticks / TicksPerDay + 1) % 7); }
    std::int64_t TimeOfDayTicks() const { return m_Ticks % TicksPerDay; }

    // Midnight at the start of this day, same kind.
    DateTime Date() const { return DateTime(m_Ticks - m_Ticks % TicksPerDay, m_Kind); }
    // Midnight at the start of the next day (clamped at the end of the range).
    DateTime NextMidnight() const;

    DateTime AddTicks(std::int64_t ticks) const;
    // Seconds and days are rounded to whole milliseconds (half away from zero); NaN adds nothing.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddDays(double days) const;

    // (this - other) in seconds, ticks alone (kinds are not compared).
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(m_Ticks - other.m_Ticks) / static_cast<double>(TicksPerSecond);
    }

    // Comparisons use the ticks alone.
    constexpr bool operator==(const DateTime& o) const { return m_Ticks == o.m_Ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& o) const { return m_Ticks <=> o.m_Ticks; }

    // "yyyy-MM-dd HH:mm:ss", culture-free.
    std::string ToString() const;
    // "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for a universal value, the current offset
    // ("+hh:mm") for a local one and nothing for an unspecified one. Parse reads it back exactly.
    std::string ToIsoString() const;

    // Reads "yyyy-MM-dd", optionally followed by " " or "T" and "HH:mm", "HH:mm:ss" or
    // "HH:mm:ss.f" (1..7 fraction digits), optionally followed by "Z" (universal) or an offset
    // "+hh:mm"/"-hh:mm"/"+hhmm" (the time moved from that zone to the clock's, kind Local).
    // Surrounding blanks are allowed. Anything else, or a date outside the range, gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : m_Ticks(ticks), m_Kind(kind) {}

    std::int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

}  // namespace engine
