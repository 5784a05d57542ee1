#pragma once
// One leaderboard of the native service as the game defines it: its id at the service, the
// social layer's leaderboard it feeds, its scopes, and the refresh throttle.
#include <optional>
#include <string>

#include "engine/utilities/DateTime.h"
#include "social/players/cNativeSocialManager.h"

namespace Brakken::BKSocial {

class cNativeSocialLeaderboard {
public:
    using eLeaderboardPlayerScope = cNativeSocialManager::eLeaderboardPlayerScope;
    using eLeaderboardTimeScope = cNativeSocialManager::eLeaderboardTimeScope;

    virtual ~cNativeSocialLeaderboard() = default;

    std::string m_Name;                   // the id at the native service
    std::string m_LinkToLeaderboardName;  // the social layer's leaderboard (a cLeaderboardModes name)
    eLeaderboardPlayerScope m_PlayerScope = eLeaderboardPlayerScope::COLLECTION_FRIENDS_ONLY;
    eLeaderboardTimeScope m_TimeScope = eLeaderboardTimeScope::SCOPE_TODAY;
    int m_TimeBetweenRefreshes = 120;     // seconds
    int m_TimesRefreshed = 0;
    std::optional<engine::DateTime> m_LastRefreshedTimestamp;  // UTC; none before the first refresh

    // Never refreshed, or more than m_TimeBetweenRefreshes seconds (strictly) since the last refresh.
    bool CanLeaderboardBeRefreshed() const;
    // Now, and one refresh more.
    void LeaderboardHasRefreshed();
    // Dates the last refresh back by the interval: refreshable once any further time has passed.
    void ForceAllowRefresh();
};

// A leaderboard of the platform's game service.
class cGameCenterLeaderboard : public cNativeSocialLeaderboard {};

}  // namespace Brakken::BKSocial
