/*
 * Converts tick counts to and from calendar fields, the binary form and text, and moves them
 * between time zones. Calendar work passes through a day number counted from 0001-01-01, which
 * FromParts builds and CivilFromDays takes apart. Arithmetic goes through AddClamped and stops at
 * the ends of the range, while building and decoding refuse values outside it. Local values depend
 * on the clock's offset at the moment of the call, so a changed offset between ToBinary and
 * FromBinary gives different local ticks.
 */
#include "engine/utilities/DateTime.h"

#include <cmath>
#include <cstdio>

#include "engine/utilities/Clock.h"

namespace engine {
namespace {

// The low 62 bits hold the ticks, and MaxTicks fits below them. The ceiling is one past that field
// and serves as the modulus for wrapping negative counts; it has the same bit pattern as the Utc
// flag but another use.
constexpr std::int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFLL;
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;
constexpr std::uint64_t kKindUtcBit = 0x4000'0000'0000'0000ULL;
constexpr std::uint64_t kKindLocalBit = 0x8000'0000'0000'0000ULL;

// Leap days included: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;

// Row 1 is for leap years. Month m has table[m] - table[m - 1] days, so February has 59 - 31 = 28
// or 60 - 31 = 29; the thirteenth entry lets December follow the same rule.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Counts the leap days of the finished years only. Year 5 gives 4 * 365 + 1 = 1461, and year 1
// gives 0.
std::int64_t DaysBeforeYear(int year) {
    const std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

struct Civil {
    int year;
    int month;
    int day;
    int dayOfYear;  // 1-based
};

// Takes off whole 400, 100, 4 and 1 year spans in turn. Day 719162 leaves 134774 after 4 cycles,
// 25202 after 3 centuries, 365 after 17 four-year spans and 0 after 1 year: 1600 + 300 + 68 + 1 +
// 1 = 1970, January 1.
Civil CivilFromDays(std::int64_t days) {
    int n = static_cast<int>(days);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // The fourth century of a cycle is one day longer, so day 146096 divides to 4 and would land
    // in year 401 instead of on the last day of 400. The year step below has the same case.
    if (y100 == 4) y100 = 3;  // last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / 365;
    if (y1 == 4) y1 = 3;  // last day of a leap year
    n -= y1 * 365;
    Civil c{};
    c.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    c.dayOfYear = n + 1;
    const int* table = kDaysBeforeMonth[IsLeapYear(c.year) ? 1 : 0];
    // n is the zero-based day of the year and stays below table[12], so the search ends by
    // December. An n of 59 is March 1 in a common year and February 29 in a leap year.
    int m = 1;
    while (n >= table[m]) ++m;
    c.month = m;
    c.day = n - table[m - 1] + 1;
    return c;
}

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

// ticks + delta without overflow, clamped into the date range.
std::int64_t AddClamped(std::int64_t ticks, std::int64_t delta) {
    // Compares delta with the room left, because the sum itself could overflow. This relies on
    // ticks already being in range.
    if (delta > DateTime::MaxTicks - ticks) return DateTime::MaxTicks;
    if (delta < DateTime::MinTicks - ticks) return DateTime::MinTicks;
    return ticks + delta;
}

// A count of milliseconds (scaled by `scale`) rounded half away from zero, as ticks.
std::int64_t RoundedMillisTicks(double value, double scale) {
    // The cast below cuts towards zero, so adding a half with the value's sign rounds it: 2.5
    // becomes 3 and -2.5 becomes -3.
    const double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    // Tested as a double, since casting a value too large for the integer type is undefined.
    // Infinities end here too, and AddClamped turns the result into an end of the range.
    const double limit = static_cast<double>(DateTime::MaxTicks / DateTime::TicksPerMillisecond);
    if (millis >= limit) return DateTime::MaxTicks;
    if (millis <= -limit) return -DateTime::MaxTicks;
    return static_cast<std::int64_t>(millis) * DateTime::TicksPerMillisecond;
}

// ---- parsing -------------------------------------------------------------------------------

struct Cursor {
    std::string_view s;
    std::size_t i = 0;
    bool AtEnd() const { return i >= s.size(); }
    char Peek() const { return AtEnd() ? '\0' : s[i]; }
    bool Eat(char c) {
        // Peek gives '\0' at the end, so AtEnd is tested as well; otherwise a request for that
        // character could step past the text.
        if (Peek() != c || AtEnd()) return false;
        ++i;
        return true;
    }
    // minDigits..maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& out, int* digitsRead = nullptr) {
        // Digits read stay consumed even when there are too few, so a caller has to give up on
        // failure. Nothing here guards against overflow; maxDigits must stay small enough for an
        // int.
        int value = 0;
        int n = 0;
        while (n < maxDigits && !AtEnd() && s[i] >= '0' && s[i] <= '9') {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (digitsRead) *digitsRead = n;
        out = value;
        return n >= minDigits;
    }
    bool NextIsDigit() const { return !AtEnd() && s[i] >= '0' && s[i] <= '9'; }
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromTicksClamped(std::int64_t ticks, DateTimeKind kind) { return DateTime(Clamp(ticks), kind); }

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const int* table = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    if (day > table[month] - table[month - 1]) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    // Day 1 of a month adds nothing, hence the - 1: 2000-03-01 gives 730119 + 60 + 1 - 1 = 730179.
    const std::int64_t days = DaysBeforeYear(year) + table[month - 1] + day - 1;
    const std::int64_t ticks = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                               second * TicksPerSecond + millisecond * TicksPerMillisecond;
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    // Whole seconds and the fraction apart: a double holds today's tick counts only to about 0.3 us.
    constexpr double kLimit = static_cast<double>(MaxTicks / TicksPerSecond) + 1.0;
    // A coarse limit that keeps the cast and the multiplication below from overflowing; FromTicks
    // does the exact range check.
    if (!std::isfinite(seconds) || seconds > kLimit || seconds < -kLimit) return std::nullopt;
    // floor keeps the fraction non-negative before 1970 as well: -0.25 splits into -1 and 0.75, or
    // -10,000,000 + 7,500,000 ticks. A fraction that rounds up to a full second simply carries
    // over in the sum.
    const double whole = std::floor(seconds);
    const double fractionTicks = std::round((seconds - whole) * static_cast<double>(TicksPerSecond));
    const std::int64_t fraction = static_cast<std::int64_t>(fractionTicks);
    const std::int64_t ticks = UnixEpochTicks + static_cast<std::int64_t>(whole) * TicksPerSecond + fraction;
    return FromTicks(ticks, kind);
}

std::int64_t DateTime::ToBinary() const {
    if (m_Kind == DateTimeKind::Local) {
        // The universal instant; one before the start of the range wraps into the top of the tick field.
        std::int64_t stored = m_Ticks - Clock::TimeZoneOffsetTicks();
        // With an offset of +2 h, 01:00 on the first day is stored as -1 h. Left negative, its
        // sign bits would spill into the kind bits.
        if (stored < 0) stored += kTicksCeiling;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | kKindLocalBit);
    }
    if (m_Kind == DateTimeKind::Utc)
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(m_Ticks) | kKindUtcBit);
    return m_Ticks;
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data) {
    std::int64_t ticks = data & kTicksMask;
    // The local bit is tested first, so data with both kind bits set is read as local.
    if ((static_cast<std::uint64_t>(data) & kKindLocalBit) != 0) {
        // Values near the ceiling are universal instants just before 0001-01-01.
        if (ticks > kTicksCeiling - TicksPerDay) ticks -= kTicksCeiling;
        // Undoes the subtraction in ToBinary: a stored -1 h with an offset of +2 h is 01:00 again.
        ticks += Clock::TimeZoneOffsetTicks();
        // A small negative result is kept as a time of day on the first day.
        if (ticks < 0) ticks += TicksPerDay;
        if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
        return DateTime(ticks, DateTimeKind::Local);
    }
    if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
    const bool utc = (static_cast<std::uint64_t>(data) & kKindUtcBit) != 0;
    return DateTime(ticks, utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::BadBinaryMessage(std::int64_t data) {
    return "The binary date value " + std::to_string(data) +
           " does not give a date between 0001-01-01 00:00:00 and 9999-12-31 23:59:59.9999999.";
}

DateTime DateTime::ToLocalTime() const {
    if (m_Kind == DateTimeKind::Local) return *this;
    // A value near an end of the range may be clamped here, and converting it back then does not
    // restore the original ticks.
    return DateTime(AddClamped(m_Ticks, Clock::TimeZoneOffsetTicks()), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_Kind == DateTimeKind::Utc) return *this;
    return DateTime(AddClamped(m_Ticks, -Clock::TimeZoneOffsetTicks()), DateTimeKind::Utc);
}

int DateTime::Year() const { return CivilFromDays(m_Ticks / TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(m_Ticks / TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(m_Ticks / TicksPerDay).day; }
int DateTime::DayOfYear() const { return CivilFromDays(m_Ticks / TicksPerDay).dayOfYear; }

// On 9999-12-31 the result is MaxTicks, the last tick of that same day, and not a midnight.
DateTime DateTime::NextMidnight() const { return DateTime(AddClamped(Date().m_Ticks, TicksPerDay), m_Kind); }

DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(AddClamped(m_Ticks, ticks), m_Kind); }

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN fails both limit tests in RoundedMillisTicks and would reach its integer cast, so it is
    // stopped here.
    if (std::isnan(seconds)) return *this;
    return AddTicks(RoundedMillisTicks(seconds, 1000.0));
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    if (std::isnan(milliseconds)) return *this;
    return AddTicks(RoundedMillisTicks(milliseconds, 1.0));
}

DateTime DateTime::AddDays(double days) const {
    if (std::isnan(days)) return *this;
    return AddTicks(RoundedMillisTicks(days, 86'400'000.0));
}

std::string DateTime::ToString() const {
    // One conversion serves all three fields; Year, Month and Day would each repeat it. The part
    // below a second is cut off, not rounded.
    const Civil c = CivilFromDays(m_Ticks / TicksPerDay);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(), Second());
    return buf;
}

std::string DateTime::ToIsoString() const {
    const Civil c = CivilFromDays(m_Ticks / TicksPerDay);
    char buf[48];
    // The fraction is a tick count padded to seven digits: 500,000 ticks print as .0500000, which
    // is 0.05 s.
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", c.year, c.month, c.day, Hour(), Minute(),
                          Second(), static_cast<int>(m_Ticks % TicksPerSecond));
    std::string out(buf, static_cast<std::size_t>(n));
    if (m_Kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (m_Kind == DateTimeKind::Local) {
        const std::int64_t offsetMinutes = Clock::TimeZoneOffsetTicks() / TicksPerMinute;
        // The sign is written apart from the digits. For -30 minutes the hour part is 0, so a
        // signed division would lose the minus.
        const std::int64_t a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', static_cast<int>(a / 60),
                      static_cast<int>(a % 60));
        out += buf;
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Cursor c{Trim(text)};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    // The year needs exactly four digits, but month and day may have one, so 2024-3-5 is accepted.
    if (!c.Number(4, 4, year) || c.NextIsDigit() || !c.Eat('-') || !c.Number(1, 2, month) || !c.Eat('-') ||
        !c.Number(1, 2, day))
        return std::nullopt;
    if (!c.AtEnd()) {
        if (c.Peek() == 'T' || c.Peek() == 't') {
            c.Eat(c.Peek());
        } else if (IsBlank(c.Peek())) {
            while (IsBlank(c.Peek()) && !c.AtEnd()) c.Eat(c.Peek());
        } else {
            return std::nullopt;
        }
        // Once a separator follows the date, hour and minute are required. A zone is therefore
        // accepted only after a time.
        if (!c.Number(1, 2, hour) || !c.Eat(':') || !c.Number(1, 2, minute)) return std::nullopt;
        if (c.Eat(':')) {
            if (!c.Number(1, 2, second)) return std::nullopt;
            if (c.Eat('.')) {
                int digits = 0;
                int value = 0;
                if (!c.Number(1, 7, value, &digits) || c.NextIsDigit()) return std::nullopt;
                fraction = value;
                // Scales the digits to ticks: ".25" reads 25 from two digits and is multiplied by
                // ten five times, giving 2,500,000.
                for (int k = digits; k < 7; ++k) fraction *= 10;
            }
        }
    }
    // Catches a third digit that the two-digit limit left unread, as in 10:30:455.
    if (c.NextIsDigit()) return std::nullopt;
    auto base = FromParts(year, month, day, hour, minute, second, 0);
    if (!base) return std::nullopt;
    // The fraction is added to the ticks directly because FromParts takes nothing finer than
    // milliseconds.
    std::int64_t ticks = base->m_Ticks + fraction;
    while (IsBlank(c.Peek()) && !c.AtEnd()) c.Eat(c.Peek());
    if (c.AtEnd()) return FromTicks(ticks, DateTimeKind::Unspecified);
    if (c.Eat('Z') || c.Eat('z')) {
        if (!c.AtEnd()) return std::nullopt;
        return FromTicks(ticks, DateTimeKind::Utc);
    }
    const char sign = c.Peek();
    if (sign != '+' && sign != '-') return std::nullopt;
    c.Eat(sign);
    int oh = 0, om = 0, digits = 0;
    if (!c.Number(2, 2, oh)) return std::nullopt;
    // The minutes may follow with or without a colon or be left out: +02:30, +0230 and +02 are all
    // read.
    if (c.Eat(':')) {
        if (!c.Number(2, 2, om)) return std::nullopt;
    } else if (c.NextIsDigit()) {
        if (!c.Number(2, 2, om, &digits)) return std::nullopt;
    }
    if (!c.AtEnd() || oh > 14 || om > 59) return std::nullopt;
    // For 12:00+02:00 and a clock at -5 h, this gives 12 - 2 - 5 = 05:00 local. FromTicks refuses
    // a result that the move has pushed out of range.
    const std::int64_t offset = (oh * 60 + om) * TicksPerMinute * (sign == '-' ? -1 : 1);
    // The written local time moved from the written zone to the clock's zone.
    return FromTicks(ticks - offset + Clock::TimeZoneOffsetTicks(), DateTimeKind::Local);
}

}  // namespace engine
