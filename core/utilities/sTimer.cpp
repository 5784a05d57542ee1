/*
 * Keeps a countdown as one absolute target date and works out the time left and the active state
 * from the clock at each query, so nothing has to tick between calls.
 */
#include "core/utilities/sTimer.h"

#include <string>

#include "engine/utilities/Clock.h"
#include "engine/utilities/Log.h"

namespace {

void LogBadTimestamp(std::int64_t date) {
    engine::Log::Error(std::string("Unable to parse local save data timestamp. ") + "\n" +
                       engine::DateTime::BadBinaryMessage(date));
}

}  // namespace

sTimer::sTimer(std::int64_t date) {
    if (auto decoded = engine::DateTime::FromBinary(date)) {
        m_TargetDate = *decoded;
    } else {
        // The target becomes the current moment, so IsActive, which needs a target strictly later
        // than the clock, reports the timer as run out.
        m_TargetDate = engine::Clock::Now();
        LogBadTimestamp(date);
    }
}

float sTimer::TimeLeftSeconds() const {
    return static_cast<float>(m_TargetDate.SecondsSince(engine::Clock::Now()));
}

// Shifts the stored target without reading the clock: with 10 s left, 4 leaves about 6.
void sTimer::DecreaseTimeLeft(float seconds) { m_TargetDate = m_TargetDate.AddSeconds(-static_cast<double>(seconds)); }

void sTimer::AddSeconds(float seconds) { m_TargetDate = m_TargetDate.AddSeconds(static_cast<double>(seconds)); }

void sTimer::SetTimeLeft(float seconds) { m_TargetDate = engine::Clock::Now().AddSeconds(static_cast<double>(seconds)); }

bool sTimer::SetTargetDate(std::int64_t date) {
    auto decoded = engine::DateTime::FromBinary(date);
    if (!decoded) {
        LogBadTimestamp(date);
        return false;
    }
    m_TargetDate = *decoded;
    return true;
}

bool sTimer::IsActive() const { return m_TargetDate > engine::Clock::Now(); }
