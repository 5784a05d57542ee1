#pragma once
// The wall clock: the device's date and time and its time-zone offset.
//
// By default it reads the system clock and the system time zone. Tests and
// deterministic runs switch to a fixed clock that only moves when the frame
// loop calls Advance with each frame's real duration.
#include <cstdint>

#include "engine/utilities/DateTime.h"

namespace engine {

class Clock {
public:
    static DateTime UtcNow();  // kind Utc
    static DateTime Now();     // local time: UtcNow + offset, kind Local
    // Local time minus universal time, in ticks (the system's current offset, or the one set).
    static std::int64_t TimeZoneOffsetTicks();

    // The real clock and the system time zone (also drops an offset set by SetTimeZoneOffsetMinutes).
    static void UseSystem();
    // A fixed clock at utcTicks (clamped into the date range) in a zone of tzOffsetMinutes.
    static void UseFixed(std::int64_t utcTicks, int tzOffsetMinutes);
    static bool IsFixed();
    // Moves a fixed clock on by seconds (rounded to ticks, clamped to the date range);
    // does nothing with the system clock or for a value that is not finite.
    static void Advance(double seconds);
    // Replaces the time-zone offset (system or fixed clock) until UseSystem or UseFixed;
    // clamped to within a day (-1439..1439 minutes).
    static void SetTimeZoneOffsetMinutes(int minutes);
};

}  // namespace engine
