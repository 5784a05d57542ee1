#pragma once
// A countdown to a stored local date. Built from the 64-bit date values of the
// save data (the kind in the top two bits, the ticks below). "Now" is the
// device's local time; comparisons use the tick counts alone. Second values
// are rounded to whole milliseconds.
#include <cstdint>

#include "engine/utilities/DateTime.h"

struct sTimer {
    engine::DateTime m_TargetDate;

    sTimer() = default;
    // A value outside the representable dates logs an error and counts down from now.
    explicit sTimer(std::int64_t date);

    // (target - now) in seconds; negative once the date has passed.
    float TimeLeftSeconds() const;
    engine::DateTime GetTargetDate() const { return m_TargetDate; }
    void DecreaseTimeLeft(float seconds);
    void AddSeconds(float seconds);
    void SetTimeLeft(float seconds);
    // Takes a stored date value. A value outside the representable dates leaves the target as it
    // is, logs an error and returns false.
    bool SetTargetDate(std::int64_t date);
    bool IsActive() const;
};
