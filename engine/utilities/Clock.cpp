/*
 * Gives the time in ticks from the system or from a fixed value that moves only when told to.
 * Local time is universal time plus an offset, which can be overridden separately from the clock.
 * Both choices live in process-wide atomics, each a flag with its value. Their relaxed order keeps
 * single reads whole but promises nothing about two of them together.
 */
#include "engine/utilities/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

std::atomic<bool> g_Fixed{false};
std::atomic<std::int64_t> g_FixedUtcTicks{DateTime::UnixEpochTicks};
// A separate flag, since 0 is itself a valid offset.
std::atomic<bool> g_OffsetSet{false};
std::atomic<std::int64_t> g_OffsetTicks{0};

// Keeps ticks within what DateTime can hold.
std::int64_t ClampTicks(std::int64_t ticks) {
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

std::int64_t SystemUtcTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // One tick is 100 nanoseconds; the system clock's own unit varies by platform, hence the cast.
    const auto hundreds = std::chrono::duration_cast<Ticks>(since);
    return ClampTicks(DateTime::UnixEpochTicks + hundreds.count());
}

std::int64_t SystemOffsetTicks() {
    std::time_t now = std::time(nullptr);
    // Asked anew at each call, so a switch to or from summer time shows without a restart.
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) return 0;
    // tm_gmtoff counts seconds east of universal time, summer time included, so zones to the west
    // are negative.
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

}  // namespace

DateTime Clock::UtcNow() {
    const std::int64_t ticks = g_Fixed.load(std::memory_order_relaxed) ? g_FixedUtcTicks.load(std::memory_order_relaxed)
                                                                        : SystemUtcTicks();
    // Clamped rather than refused, as adding an offset near either end of the range, in Now, could
    // pass it.
    return DateTime::FromTicksClamped(ticks, DateTimeKind::Utc);
}

DateTime Clock::Now() {
    return DateTime::FromTicksClamped(UtcNow().Ticks() + TimeZoneOffsetTicks(), DateTimeKind::Local);
}

std::int64_t Clock::TimeZoneOffsetTicks() {
    if (g_OffsetSet.load(std::memory_order_relaxed)) return g_OffsetTicks.load(std::memory_order_relaxed);
    return SystemOffsetTicks();
}

// Drops the offset override as well, even one set without a fixed clock.
void Clock::UseSystem() {
    g_Fixed.store(false, std::memory_order_relaxed);
    g_OffsetSet.store(false, std::memory_order_relaxed);
}

void Clock::UseFixed(std::int64_t utcTicks, int tzOffsetMinutes) {
    g_FixedUtcTicks.store(ClampTicks(utcTicks), std::memory_order_relaxed);
    g_Fixed.store(true, std::memory_order_relaxed);
    // Fixes the zone along with the time, so local results don't depend on the machine.
    SetTimeZoneOffsetMinutes(tzOffsetMinutes);
}

bool Clock::IsFixed() { return g_Fixed.load(std::memory_order_relaxed); }

void Clock::Advance(double seconds) {
    // Does nothing on the system clock. NaN and infinity are ignored, as they have no tick count.
    if (!g_Fixed.load(std::memory_order_relaxed) || !std::isfinite(seconds)) return;
    // Rounded because a decimal fraction may fall just below a whole tick; 1.5 seconds are
    // 15,000,000 ticks. Negative seconds move the clock back.
    const double ticks = std::round(seconds * static_cast<double>(DateTime::TicksPerSecond));
    const double limit = static_cast<double>(DateTime::MaxTicks);
    // Limited while still a double: converting one that doesn't fit an int64 is undefined.
    const std::int64_t delta =
        ticks > limit ? DateTime::MaxTicks : (ticks < -limit ? -DateTime::MaxTicks : static_cast<std::int64_t>(ticks));
    const std::int64_t now = g_FixedUtcTicks.load(std::memory_order_relaxed);
    g_FixedUtcTicks.store(ClampTicks(now + delta), std::memory_order_relaxed);
}

void Clock::SetTimeZoneOffsetMinutes(int minutes) {
    // Real zones lie within a day of universal time.
    minutes = minutes < -1439 ? -1439 : (minutes > 1439 ? 1439 : minutes);
    g_OffsetTicks.store(static_cast<std::int64_t>(minutes) * DateTime::TicksPerMinute, std::memory_order_relaxed);
    g_OffsetSet.store(true, std::memory_order_relaxed);
}

}  // namespace engine
