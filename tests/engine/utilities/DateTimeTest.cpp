/*
 * Pins down a date value counted in ticks of 100 nanoseconds from 0001-01-01, together with the
 * clock that supplies the current time and the zone offset. Dates are built from parts, ticks,
 * text or binary data, where bad input gives an empty optional, while arithmetic on an existing
 * date clamps to the range instead. Local conversions, the binary form of local dates and zoned
 * text all read the offset held by the shared clock, so tests that depend on it first hold a fixed
 * clock. Equality looks at ticks only, which is why kinds are checked separately.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

// The literal does not fit a signed 64-bit integer, so it is written unsigned and cast, giving a
// negative value. Ticks need fewer than 62 bits, which leaves the top two bits of the binary form
// free for the kind.
constexpr std::int64_t kLocalBit = static_cast<std::int64_t>(0x8000'0000'0000'0000ULL);
constexpr std::int64_t kUtcBit = 0x4000'0000'0000'0000LL;
constexpr std::int64_t kTicks2020 = 637134336000000000;  // 2020-01-01 00:00:00

// A fixed clock for the test's lifetime.
class FixedClock {
public:
    // The clock is static state shared by all tests. The destructor puts the system clock back
    // even when a failed ASSERT leaves the test early. Instances do not nest: destroying an inner
    // one gives the system clock, not the outer fixed one.
    FixedClock(std::int64_t utcTicks, int offsetMinutes) { Clock::UseFixed(utcTicks, offsetMinutes); }
    ~FixedClock() { Clock::UseSystem(); }
};

// A failed build is recorded without stopping the test, because gtest's fatal assertions cannot be
// used in a function that returns a value. The caller then goes on with a default date, whose tick
// count is 0.
DateTime Make(int y, int mo, int d, int h, int mi, int s, int ms, DateTimeKind kind) {
    auto v = DateTime::FromParts(y, mo, d, h, mi, s, ms, kind);
    EXPECT_TRUE(v.has_value());
    return v.value_or(DateTime{});
}

}  // namespace

TEST(DateTime, TicksOfKnownDates) {
    EXPECT_EQ(Make(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Unspecified).Ticks(), 0);
    EXPECT_EQ(Make(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(Make(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks(), kTicks2020);
    EXPECT_EQ(Make(2024, 2, 29, 13, 45, 7, 123, DateTimeKind::Utc).Ticks(), 638448111071230000);
    // The greatest value is the last tick of 9999-12-31, so one tick more equals the start of that
    // day plus a whole day.
    EXPECT_EQ(DateTime::MaxValue().Ticks() + 1, Make(9999, 12, 31, 0, 0, 0, 0, DateTimeKind::Utc).Ticks() + DateTime::TicksPerDay);
}

TEST(DateTime, InvalidPartsAndTicksAreRejected) {
    struct Case { int y, mo, d, h, mi, s, ms; };
    // Each row breaks one limit by the smallest step, such as hour 24, second 60 or day 0. The
    // year 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and
    // is accepted below.
    const Case cases[] = {{0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
                          {1900, 2, 29, 0, 0, 0, 0}, {2020, 13, 1, 0, 0, 0, 0}, {2020, 4, 31, 0, 0, 0, 0},
                          {2020, 1, 1, 24, 0, 0, 0}, {2020, 1, 1, 0, 60, 0, 0}, {2020, 1, 1, 0, 0, 60, 0},
                          {2020, 1, 1, 0, 0, 0, 1000}, {2020, 1, 0, 0, 0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_FALSE(DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms)) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_TRUE(DateTime::FromParts(2000, 2, 29));
    EXPECT_FALSE(DateTime::FromTicks(-1));
    // Both ends of the range are inclusive: 0 and MaxTicks are dates, -1 and MaxTicks + 1 are not.
    EXPECT_FALSE(DateTime::FromTicks(DateTime::MaxTicks + 1));
    EXPECT_TRUE(DateTime::FromTicks(DateTime::MaxTicks));
}

TEST(DateTime, CalendarFields) {
    // The day of the year counts from 1, so a leap year ends on 366. The day of the week counts
    // from 0 for Sunday.
    struct Case { std::int64_t ticks; int y, mo, d, h, mi, s, ms, doy, dow; };
    // Fields are cut off, not rounded: one tick before 2020 is 23:59:59.9999999, which must read
    // as millisecond 999 of 2019 and not carry into the new year.
    const Case cases[] = {
        {0, 1, 1, 1, 0, 0, 0, 0, 1, 1},                                   // a Monday
        {638448111071230000, 2024, 2, 29, 13, 45, 7, 123, 60, 4},         // Thursday
        {kTicks2020 - 1, 2019, 12, 31, 23, 59, 59, 999, 365, 2},          // Tuesday
        {Make(2000, 12, 31, 0, 0, 0, 0, DateTimeKind::Utc).Ticks(), 2000, 12, 31, 0, 0, 0, 0, 366, 0},
        {DateTime::MaxTicks, 9999, 12, 31, 23, 59, 59, 999, 365, 5},
    };
    for (const Case& c : cases) {
        const DateTime t = *DateTime::FromTicks(c.ticks);
        EXPECT_EQ(t.Year(), c.y) << c.ticks;
        EXPECT_EQ(t.Month(), c.mo) << c.ticks;
        EXPECT_EQ(t.Day(), c.d) << c.ticks;
        EXPECT_EQ(t.Hour(), c.h) << c.ticks;
        EXPECT_EQ(t.Minute(), c.mi) << c.ticks;
        EXPECT_EQ(t.Second(), c.s) << c.ticks;
        EXPECT_EQ(t.Millisecond(), c.ms) << c.ticks;
        EXPECT_EQ(t.DayOfYear(), c.doy) << c.ticks;
        EXPECT_EQ(static_cast<int>(t.DayOfWeek()), c.dow) << c.ticks;
    }
}

// Expected values are those of the platform date type's binary form, for the same dates and offsets.
TEST(DateTime, BinaryFormMatchesKnownValues) {
    FixedClock clock(kTicks2020, 120);  // UTC+02:00
    EXPECT_EQ(Make(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToBinary(), 0x48D78E4D8B7C0000LL);
    EXPECT_EQ(Make(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToBinary(), kTicks2020 | kUtcBit);
    EXPECT_EQ(Make(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Unspecified).ToBinary(), 0x08D78E4D8B7C0000LL);
    // A local date is stored as universal time with the top bit set. Midnight at +02:00 loses
    // 72000000000 ticks, so the field holds 22:00 of the day before, and the same date gives other
    // data under another offset.
    EXPECT_EQ(static_cast<std::uint64_t>(Make(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Local).ToBinary()),
              0x88D78E3CC7F33000ULL);
    // Before the start of the range in universal time: wraps into the top of the tick field.
    EXPECT_EQ(static_cast<std::uint64_t>(Make(1, 1, 1, 0, 30, 0, 0, DateTimeKind::Local).ToBinary()), 0xBFFFFFF36D596400ULL);
    EXPECT_EQ(static_cast<std::uint64_t>(DateTime::MaxValue().WithKind(DateTimeKind::Local).ToBinary()),
              0xABCA286530AE6FFFULL);

    // Changes the zone of the fixed clock already in place. Noon at -05:00 is stored as 17:00
    // universal time.
    Clock::SetTimeZoneOffsetMinutes(-300);  // UTC-05:00
    EXPECT_EQ(static_cast<std::uint64_t>(Make(2020, 6, 15, 12, 0, 0, 0, DateTimeKind::Local).ToBinary()),
              0x88D8114D8A196800ULL);
}

TEST(DateTime, BinaryRoundTripsKeepTicksAndKind) {
    FixedClock clock(kTicks2020, 120);
    const DateTimeKind kinds[] = {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local};
    // The second value is 00:30 on the first day. As a local date at +02:00 it lies 54000000000
    // ticks before the range in universal time, so it is stored wrapped and must still come back
    // as 18000000000.
    const std::int64_t ticks[] = {0, 18000000000, kTicks2020, 638448111071230000, DateTime::MaxTicks - 72000000000};
    for (DateTimeKind kind : kinds) {
        for (std::int64_t t : ticks) {
            const DateTime d = DateTime::FromTicks(t, kind).value();
            auto back = DateTime::FromBinary(d.ToBinary());
            ASSERT_TRUE(back) << t;
            EXPECT_EQ(back->Ticks(), t);
            EXPECT_EQ(back->Kind(), kind);
        }
    }
}

TEST(DateTime, FromBinaryDecodesLocalValuesWithTheClockOffset) {
    // An empty tick count means that the data must be refused.
    struct Case { int offsetMinutes; std::int64_t data; std::optional<std::int64_t> ticks; };
    // Decoding adds the offset to the stored field. At -05:00 a field of 0 gives -180000000000,
    // and adding one day of 864000000000 ticks makes it 684000000000. A field of all ones reads as
    // -1 and so lands one tick lower. The rows with both top bits set still decode as local.
    const Case cases[] = {
        {120, kLocalBit | 0, 72000000000},                                  // 02:00 on the first day
        {-300, kLocalBit | 0, 684000000000},                                // -05:00 wraps to 19:00 on the first day
        {-300, kLocalBit | 0x3FFFFFFFFFFFFFFFLL, 683999999999},
        {-300, kLocalBit | DateTime::MaxTicks, 3155378795999999999},
        {120, kLocalBit | DateTime::MaxTicks, std::nullopt},               // past the end once made local
        {120, static_cast<std::int64_t>(0xC8D78E4D8B7C0000ULL), 637134408000000000},  // the ambiguous-local flag
        {-300, static_cast<std::int64_t>(0xC8D78E4D8B7C0000ULL), 637134156000000000},
    };
    for (const Case& c : cases) {
        // Built inside the loop so that each case's clock is gone before the next one is set.
        FixedClock clock(kTicks2020, c.offsetMinutes);
        auto d = DateTime::FromBinary(c.data);
        // Stops the test when only one side has a value, so the reads of both optionals below are
        // valid whenever the date is present.
        ASSERT_EQ(d.has_value(), c.ticks.has_value()) << std::hex << c.data;
        if (d) {
            EXPECT_EQ(d->Ticks(), *c.ticks);
            EXPECT_EQ(d->Kind(), DateTimeKind::Local);
        }
    }
}

TEST(DateTime, FromBinaryRejectsTicksBeyondTheRange) {
    // The all-ones field is refused here, for unspecified and universal data, although the same
    // field with the local bit is a wrapped time just before the first day.
    const std::int64_t bad[] = {DateTime::MaxTicks + 1, kUtcBit | (DateTime::MaxTicks + 1), 0x3FFFFFFFFFFFFFFFLL,
                                kUtcBit | 0x3FFFFFFFFFFFFFFFLL};
    for (std::int64_t b : bad) {
        EXPECT_FALSE(DateTime::FromBinary(b)) << b;
        // The message must quote the rejected data as a signed decimal number.
        EXPECT_NE(DateTime::BadBinaryMessage(b).find(std::to_string(b)), std::string::npos);
    }
}

TEST(DateTime, UnixSeconds) {
    EXPECT_EQ(DateTime::UnixEpoch().ToUnixSeconds(), 0.0);
    EXPECT_EQ(Make(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToUnixSeconds(), 1577836800.0);
    EXPECT_DOUBLE_EQ(Make(2020, 1, 1, 0, 0, 1, 500, DateTimeKind::Utc).ToUnixSeconds(), 1577836801.5);
    EXPECT_LT(Make(1969, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc).ToUnixSeconds(), 0.0);
    // A quarter of a second is exact in binary floating point, so the result can be compared to
    // the tick: 0.25 s is 2500000 ticks.
    EXPECT_EQ(DateTime::FromUnixSeconds(1577836800.25)->Ticks(), kTicks2020 + 2500000);
    EXPECT_EQ(DateTime::FromUnixSeconds(0)->Kind(), DateTimeKind::Utc);
    // The range must be checked before the conversion to an integer, since 1e300 seconds fits no
    // 64-bit tick count. The next value is finite and convertible but falls before year 1, and NaN
    // compares false with every limit.
    EXPECT_FALSE(DateTime::FromUnixSeconds(1e300));
    EXPECT_FALSE(DateTime::FromUnixSeconds(-1e11));
    EXPECT_FALSE(DateTime::FromUnixSeconds(std::numeric_limits<double>::quiet_NaN()));
}

TEST(DateTime, ArithmeticRoundsToMillisecondsAndClamps) {
    const DateTime base = *DateTime::FromTicks(kTicks2020, DateTimeKind::Local);
    EXPECT_EQ(base.AddSeconds(1.5).Ticks(), kTicks2020 + 15000000);
    EXPECT_EQ(base.AddSeconds(0.0004).Ticks(), kTicks2020);          // below half a millisecond
    EXPECT_EQ(base.AddSeconds(0.0005).Ticks(), kTicks2020 + 10000);  // half away from zero
    EXPECT_EQ(base.AddSeconds(-0.0005).Ticks(), kTicks2020 - 10000);
    // Adding NaN leaves the date as it was, as there is no direction in which to clamp.
    EXPECT_EQ(base.AddSeconds(std::numeric_limits<double>::quiet_NaN()).Ticks(), kTicks2020);
    EXPECT_EQ(base.AddDays(1).Ticks(), kTicks2020 + DateTime::TicksPerDay);
    // Whole ticks are added as they are; only amounts given as floating point are rounded to the
    // millisecond.
    EXPECT_EQ(base.AddTicks(7).Ticks(), kTicks2020 + 7);
    EXPECT_EQ(base.AddSeconds(1.5).Kind(), DateTimeKind::Local);
    EXPECT_EQ(base.AddSeconds(1e30).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(base.AddDays(-1e9).Ticks(), DateTime::MinTicks);
    // The plain sum would overflow a signed 64-bit integer, which is undefined behaviour, so the
    // clamp has to be decided before adding.
    EXPECT_EQ(DateTime::MaxValue().AddTicks(INT64_MAX).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MinValue().AddTicks(INT64_MIN).Ticks(), DateTime::MinTicks);
    EXPECT_DOUBLE_EQ(base.AddSeconds(90.25).SecondsSince(base), 90.25);
    EXPECT_DOUBLE_EQ(base.SecondsSince(base.AddSeconds(90.25)), -90.25);
}

TEST(DateTime, DateAndMidnight) {
    const DateTime t = Make(2024, 2, 29, 13, 45, 7, 123, DateTimeKind::Local);
    EXPECT_EQ(t.Date(), Make(2024, 2, 29, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(t.NextMidnight(), Make(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(t.NextMidnight().Kind(), DateTimeKind::Local);
    // The next midnight is strictly later: from a midnight it moves on a whole day. At the end of
    // the range there is none, and the last tick is returned.
    EXPECT_EQ(t.Date().NextMidnight(), Make(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(DateTime::MaxValue().NextMidnight().Ticks(), DateTime::MaxTicks);
}

TEST(DateTime, ComparisonsUseTicksAlone) {
    const DateTime a = *DateTime::FromTicks(100, DateTimeKind::Utc);
    const DateTime b = *DateTime::FromTicks(100, DateTimeKind::Local);
    const DateTime c = *DateTime::FromTicks(101, DateTimeKind::Unspecified);
    // Equal ticks make equal dates even when one is universal and the other local, and so may name
    // different instants. Convert both to one kind before comparing instants.
    EXPECT_EQ(a, b);
    EXPECT_LT(a, c);
    EXPECT_GT(c, b);
    EXPECT_LE(a, b);
}

TEST(DateTime, LocalAndUniversalConversions) {
    FixedClock clock(kTicks2020, 330);  // +05:30
    const DateTime utc = *DateTime::FromTicks(kTicks2020, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Ticks(), kTicks2020 + 330 * DateTime::TicksPerMinute);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), kTicks2020);
    // The kind decides whether the offset is applied, so converting a date that already has the
    // wanted kind must not shift it a second time.
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), kTicks2020);
}

TEST(DateTime, TextForms) {
    FixedClock clock(kTicks2020, 120);
    const DateTime t = Make(2024, 2, 29, 13, 45, 7, 123, DateTimeKind::Utc);
    EXPECT_EQ(t.ToString(), "2024-02-29 13:45:07");
    EXPECT_EQ(t.ToIsoString(), "2024-02-29T13:45:07.1230000Z");
    // WithKind only relabels: the clock reading stays 13:45:07 and the suffix alone changes. Seven
    // fraction digits are needed to show a single tick.
    EXPECT_EQ(t.WithKind(DateTimeKind::Local).ToIsoString(), "2024-02-29T13:45:07.1230000+02:00");
    EXPECT_EQ(t.WithKind(DateTimeKind::Unspecified).ToIsoString(), "2024-02-29T13:45:07.1230000");
    EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
    Clock::SetTimeZoneOffsetMinutes(-570);
    // The minutes are written without a sign of their own: -570 is nine hours and thirty minutes
    // behind, hence -09:30.
    EXPECT_EQ(t.WithKind(DateTimeKind::Local).ToIsoString(), "2024-02-29T13:45:07.1230000-09:30");
}

TEST(DateTime, IsoTextRoundTrips) {
    const int offsets[] = {0, 120, -300, 345};
    // Tick 0 as a local date at +02:00 lies before the range in universal time, yet its text must
    // parse, because bringing it back to the clock's zone lands on 0 again. The values ending in
    // 4567 and 1 catch any loss below a millisecond.
    const std::int64_t ticks[] = {0, 638448111071234567, DateTime::MaxTicks - DateTime::TicksPerDay, kTicks2020 + 1};
    const DateTimeKind kinds[] = {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local};
    for (int offset : offsets) {
        FixedClock clock(kTicks2020, offset);
        for (std::int64_t t : ticks) {
            for (DateTimeKind kind : kinds) {
                const DateTime d = *DateTime::FromTicks(t, kind);
                auto back = DateTime::Parse(d.ToIsoString());
                ASSERT_TRUE(back) << d.ToIsoString();
                EXPECT_EQ(back->Ticks(), t) << d.ToIsoString();
                EXPECT_EQ(back->Kind(), kind) << d.ToIsoString();
            }
        }
    }
}

TEST(DateTime, ParseAcceptsCommonForms) {
    // The zone matters for the rows with an explicit offset: they are converted to universal time
    // and then to this clock's +01:00, and become local. Thus 13:45 at -0100 is 14:45 universal
    // time and 15:45 here. Text ending in Z stays universal.
    FixedClock clock(kTicks2020, 60);
    struct Case { const char* text; std::int64_t ticks; DateTimeKind kind; };
    const std::int64_t day = Make(2024, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc).Ticks();
    const std::int64_t h = DateTime::TicksPerHour, m = DateTime::TicksPerMinute, s = DateTime::TicksPerSecond;
    const Case cases[] = {
        {"2024-02-29", day, DateTimeKind::Unspecified},
        {"  2024-02-29 13:45:07  ", day + 13 * h + 45 * m + 7 * s, DateTimeKind::Unspecified},
        {"2024-2-9 3:05", Make(2024, 2, 9, 3, 5, 0, 0, DateTimeKind::Utc).Ticks(), DateTimeKind::Unspecified},
        {"2024-02-29T13:45:07.5", day + 13 * h + 45 * m + 7 * s + 5000000, DateTimeKind::Unspecified},
        {"2024-02-29T13:45:07Z", day + 13 * h + 45 * m + 7 * s, DateTimeKind::Utc},
        {"2024-02-29T13:45:07+03:00", day + 11 * h + 45 * m + 7 * s, DateTimeKind::Local},  // 10:45 UTC, +01:00 here
        {"2024-02-29T13:45:07 -0100", day + 15 * h + 45 * m + 7 * s, DateTimeKind::Local},
    };
    for (const Case& c : cases) {
        auto d = DateTime::Parse(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->Ticks(), c.ticks) << c.text;
        EXPECT_EQ(d->Kind(), c.kind) << c.text;
    }
}

TEST(DateTime, ParseOfGarbageGivesNothing) {
    // Held as std::string so that the row with an embedded zero byte keeps its full length of 11;
    // as a C string it would end early and read as a valid date.
    const std::string bad[] = {"",
                               "   ",
                               "garbage",
                               "2024",
                               "2024-02",
                               "24-02-29",
                               "20240-02-29",
                               "2024-02-30",
                               "2024-13-01",
                               "2024-02-29 25:00",
                               "2024-02-29 12:60",
                               "2024-02-29 12:00:61",
                               "2024-02-29 12",
                               "2024-02-29T12:00:00.12345678",
                               "2024-02-29T12:00:00.",
                               "2024-02-29T12:00:00ZZ",
                               "2024-02-29T12:00:00+15:00",
                               "2024-02-29T12:00:00+1:00",
                               "2024-02-29x",
                               "2024-02-29 12:00 junk",
                               "0000-01-01",
                               "0001-01-01T00:00:00+01:00",  // before the first date in universal time
                               "9999-12-31T23:59:59-01:00",  // after the last one
                               std::string("2024-02-29\0", 11),
                               "\xff\xfe\x01"};
    // The two rows at the edges of the range rely on this zero offset. At +01:00 the text
    // 0001-01-01T00:00:00+01:00 would come back to tick 0.
    FixedClock clock(kTicks2020, 0);
    for (const std::string& text : bad) EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(Clock, FixedClockAdvancesAndKeepsItsZone) {
    FixedClock clock(kTicks2020, 90);
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_EQ(Clock::UtcNow().Ticks(), kTicks2020);
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Clock::Now().Ticks(), kTicks2020 + 90 * DateTime::TicksPerMinute);
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Clock::TimeZoneOffsetTicks(), 90 * DateTime::TicksPerMinute);
    Clock::Advance(0.25);
    // An infinite step is ignored, so only the quarter second shows below, whereas the finite
    // 1e300 further down moves the clock to the end of the range.
    Clock::Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(Clock::UtcNow().Ticks(), kTicks2020 + 2500000);
    Clock::Advance(1e300);
    EXPECT_EQ(Clock::UtcNow().Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(Clock::Now().Ticks(), DateTime::MaxTicks);  // clamped, not past the end
    Clock::SetTimeZoneOffsetMinutes(-60);
    // Sets the time anew on a clock that stands at the end of the range; local time is then 23:00
    // on the last day of 2019.
    Clock::UseFixed(kTicks2020, -60);
    EXPECT_EQ(Clock::Now().Ticks(), kTicks2020 - DateTime::TicksPerHour);
}

TEST(Clock, SystemClockIsNearTheRealTime) {
    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsFixed());
    const std::int64_t before = Clock::UtcNow().Ticks();
    // An hour is far more than the 60 seconds allowed between the two readings, so a step that
    // took effect would fail the test.
    Clock::Advance(3600);  // no effect on the system clock
    const std::int64_t after = Clock::UtcNow().Ticks();
    EXPECT_GE(after, before);
    EXPECT_LT(after - before, 60 * DateTime::TicksPerSecond);
    EXPECT_GT(Clock::UtcNow().Year(), 2020);
    // Now and UtcNow read the clock at slightly different moments, so their difference matches the
    // offset only to within a small tolerance.
    const std::int64_t drift = Clock::Now().Ticks() - Clock::UtcNow().Ticks() - Clock::TimeZoneOffsetTicks();
    EXPECT_LT(drift < 0 ? -drift : drift, DateTime::TicksPerSecond);
}
