/*
 * Checks a countdown that stores a target date and derives the time left from the current clock,
 * so it runs down without being updated. The date is loaded from its 64-bit binary form, which
 * also carries whether it is local or UTC. A bad value is logged: the constructor then falls back
 * to now, while the setter keeps the old target. The clock is fixed in every test so that exact
 * dates can be compared.
 */
#include <gtest/gtest.h>

#include "core/utilities/sTimer.h"
#include "engine/utilities/Clock.h"
#include "tests/support/LogCapture.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

constexpr std::int64_t kTicks2020 = 637134336000000000;

class FixedClock {
public:
    FixedClock() { engine::Clock::UseFixed(kTicks2020, 120); }
    ~FixedClock() { engine::Clock::UseSystem(); }
};

}  // namespace

TEST(sTimer, OutOfRangeValueLogsAndCountsDownFromNow) {
    FixedClock clock;
    // The first is one tick past the largest date. The last is in range as stored, but it is
    // marked local, and the two-hour offset pushes it past the end.
    const std::int64_t bad[] = {DateTime::MaxTicks + 1, 0x3FFFFFFFFFFFFFFFLL,
                                static_cast<std::int64_t>(0x8000000000000000ULL) | DateTime::MaxTicks};  // local, +02:00
    for (std::int64_t value : bad) {
        // A new capture for each value keeps the expected count at one error.
        testing_support::LogCapture log;
        sTimer t(value);
        ASSERT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
        const std::string line = log.Lines(engine::LogType::Error)[0];
        EXPECT_EQ(line.rfind("Unable to parse local save data timestamp. \n", 0), 0u) << line;
        EXPECT_GT(line.size(), std::string("Unable to parse local save data timestamp. \n").size());
        EXPECT_FALSE(t.IsActive());
        // The target equals the present moment, so nothing is left, and a timer with exactly 0
        // seconds is not active.
        EXPECT_EQ(t.TimeLeftSeconds(), 0.0f);
        EXPECT_EQ(t.GetTargetDate(), engine::Clock::Now());
    }
}

TEST(sTimer, StoredLocalDateCountsDown) {
    FixedClock clock;
    const DateTime target = engine::Clock::Now().AddSeconds(90);
    testing_support::LogCapture log;
    sTimer t(target.ToBinary());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(t.GetTargetDate().Ticks(), target.Ticks());
    EXPECT_EQ(t.GetTargetDate().Kind(), DateTimeKind::Local);
    EXPECT_FLOAT_EQ(t.TimeLeftSeconds(), 90.0f);
    EXPECT_TRUE(t.IsActive());
    engine::Clock::Advance(100);
    // The time left goes below zero after expiry: 90 - 100 = -10.
    EXPECT_FLOAT_EQ(t.TimeLeftSeconds(), -10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST(sTimer, SetTimeLeftAndDecrease) {
    FixedClock clock;
    sTimer t;
    EXPECT_FALSE(t.IsActive());  // 0001-01-01
    t.SetTimeLeft(10);
    EXPECT_FLOAT_EQ(t.TimeLeftSeconds(), 10.0f);
    EXPECT_TRUE(t.IsActive());
    engine::Clock::Advance(0.001);
    EXPECT_LT(t.TimeLeftSeconds(), 10.0f);  // just under 10
    // The target returns to the starting moment, now one millisecond in the past, so the timer is
    // already inactive.
    t.DecreaseTimeLeft(10);
    EXPECT_NEAR(t.TimeLeftSeconds(), 0.0f, 0.01f);
    EXPECT_FALSE(t.IsActive());
    t.AddSeconds(5.0004f);  // whole milliseconds
    // The clock is 10000 ticks past the target, so those are taken off first. The 5.0004 seconds
    // become 5000 milliseconds, or 50000000 ticks.
    EXPECT_EQ(t.GetTargetDate().Ticks(), engine::Clock::Now().Ticks() - 10000 + 50000000);
}

TEST(sTimer, SetTargetDateRejectsOutOfRangeValuesAndKeepsTheTarget) {
    FixedClock clock;
    sTimer t;
    // A UTC date is used so that the test can show its kind survives the round trip.
    const DateTime when = *DateTime::FromTicks(kTicks2020 + DateTime::TicksPerHour, DateTimeKind::Utc);
    EXPECT_TRUE(t.SetTargetDate(when.ToBinary()));
    EXPECT_EQ(t.GetTargetDate().Ticks(), when.Ticks());
    EXPECT_EQ(t.GetTargetDate().Kind(), DateTimeKind::Utc);
    testing_support::LogCapture log;
    EXPECT_FALSE(t.SetTargetDate(DateTime::MaxTicks + 5));
    // The rejected value must leave the earlier target untouched.
    EXPECT_EQ(t.GetTargetDate().Ticks(), when.Ticks());
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
}

TEST(sTimer, ExtremeSecondsClampInsteadOfOverflowing) {
    FixedClock clock;
    sTimer t;
    // Far more seconds than the date range can hold, so the target stops at the last valid date,
    // and the same decrease takes it to the first.
    t.SetTimeLeft(3.0e38f);
    EXPECT_EQ(t.GetTargetDate().Ticks(), DateTime::MaxTicks);
    t.DecreaseTimeLeft(3.0e38f);
    EXPECT_EQ(t.GetTargetDate().Ticks(), DateTime::MinTicks);
}
