/*
 * Throttles refreshes by comparing the UTC time of the last one with the leaderboard's interval,
 * both in ticks.
 */
#include "social/players/cNativeSocialLeaderboard.h"

#include "engine/utilities/Clock.h"

namespace Brakken::BKSocial {

bool cNativeSocialLeaderboard::CanLeaderboardBeRefreshed() const {
    if (!m_LastRefreshedTimestamp) return true;
    const std::int64_t elapsed = engine::Clock::UtcNow().Ticks() - m_LastRefreshedTimestamp->Ticks();
    // Widened to 64 bits before multiplying, so the tick count does not overflow an int. With an
    // interval of 120, exactly 120 seconds is still too early.
    return elapsed > static_cast<std::int64_t>(m_TimeBetweenRefreshes) * engine::DateTime::TicksPerSecond;
}

void cNativeSocialLeaderboard::LeaderboardHasRefreshed() {
    m_LastRefreshedTimestamp = engine::Clock::UtcNow();
    ++m_TimesRefreshed;
}

void cNativeSocialLeaderboard::ForceAllowRefresh() {
    m_LastRefreshedTimestamp = engine::DateTime::FromTicksClamped(
        engine::Clock::UtcNow().Ticks() - static_cast<std::int64_t>(m_TimeBetweenRefreshes) * engine::DateTime::TicksPerSecond,
        engine::DateTimeKind::Utc);
}

}  // namespace Brakken::BKSocial
