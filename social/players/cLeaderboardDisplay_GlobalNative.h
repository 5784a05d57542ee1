#pragma once
// The native service's global leaderboard as a list: the service's players in the service's
// order, the local player after them when the service did not list them (with the high score
// of m_GetMyHighscoreFromLeaderboardName), or the local player alone while they have no native
// account.
#include <string>

#include "social/players/cLeaderboardDisplay.h"

namespace Brakken::BKSocial {

class cLeaderboardDisplay_GlobalNative : public cLeaderboardDisplay {
public:
    bool m_bNeedToAddMeAtEnd = false;
    std::string m_GetMyHighscoreFromLeaderboardName = "Main";

    static void DeclareFields(engine::FieldTable<cLeaderboardDisplay_GlobalNative>& f);

    void RequestRefresh(bool force) override;
    void RefreshLeaderboard() override;
    void PopulateLeaderboard(int numDisplayItemsNeeded) override;
};

}  // namespace Brakken::BKSocial
