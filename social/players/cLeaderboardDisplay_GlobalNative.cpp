/*
 * Builds the list from the global native players held by the social player manager. RequestRefresh
 * empties the list, queues a refresh and asks the native agent for new scores. RefreshLeaderboard
 * then sizes the pool, lets PopulateLeaderboard bind one player to each item, and places the
 * items.
 */
#include "social/players/cLeaderboardDisplay_GlobalNative.h"

#include <algorithm>

#include "engine/objects/ComponentType.h"
#include "social/players/cNativeSocial.h"
#include "social/players/cSocialPlayerManager.h"

namespace Brakken::BKSocial {

void cLeaderboardDisplay_GlobalNative::DeclareFields(engine::FieldTable<cLeaderboardDisplay_GlobalNative>& f) {
    DeclareListFields(f);
    f.Add("m_GetMyHighscoreFromLeaderboardName", &cLeaderboardDisplay_GlobalNative::m_GetMyHighscoreFromLeaderboardName);
}

void cLeaderboardDisplay_GlobalNative::RequestRefresh(bool force) {
    ResetLeaderboardItems();
    ShowRefreshDisplay(true);
    if (force) m_InitalRefreshRequestTimer = m_TimeBetweenInitialRefreshRequests;
    m_RefreshQueued = true;
    NativeSocialAgent& agent = cNativeSocial::Agent();
    const auto leaderboard = agent.GetLeaderboardWithName(
        m_LeaderboardName, false, cNativeSocialManager::eLeaderboardPlayerScope::COLLECTION_FRIENDS_ONLY);
    // The refresh is already queued, so without a matching leaderboard it still goes ahead with
    // the players the manager holds. They are cleared only when a new score request follows.
    if (!leaderboard) return;
    if (cSocialPlayerManager* manager = Manager()) manager->ClearGlobalNativePlayers();
    // Must come before the score request: a leaderboard refreshed within its interval does not
    // count as refreshable.
    leaderboard->ForceAllowRefresh();
    agent.GetLeaderboardScores(leaderboard);
}

void cLeaderboardDisplay_GlobalNative::RefreshLeaderboard() {
    const cSocialPlayerManager* manager = Manager();
    if (!manager) {
        ResetLeaderboardItems();
        return;
    }
    // A count of 0 becomes 1, which PopulateLeaderboard takes as the local player alone; a count
    // of 3 stays 3 and fills items 0 to 2.
    const int n = std::max(manager->GetNumberOfGlobalNativeSocialPlayers(m_bNeedToAddMeAtEnd), 1);
    // Grown before filling, because PopulateLeaderboard stops at the pool's end and would leave
    // out the players beyond it.
    GrowPool(n);
    ResetLeaderboardItems();
    PopulateLeaderboard(n);
    PositionLeaderboardItems();
    ShowGameCenterLoginIncentive(true);
    AfterRefresh();
}

void cLeaderboardDisplay_GlobalNative::PopulateLeaderboard(int numDisplayItemsNeeded) {
    m_NumActiveItems = 0;
    cSocialPlayerManager* manager = Manager();
    if (!manager) return;
    const std::shared_ptr<cSocialPlayer>& me = manager->GetMe();
    for (int i = 0; i < numDisplayItemsNeeded && i < static_cast<int>(m_LeaderboardItems.size()); ++i) {
        cAvatarDisplay* item = m_LeaderboardItems[static_cast<size_t>(i)].get();
        if (!item) continue;
        if (numDisplayItemsNeeded == 1) {
            item->SetVisible(true);
            item->ChangeSocialPlayer(me, eSocialType::SOCIAL_SELF, 1, m_DisplayType,
                                     m_GetMyHighscoreFromLeaderboardName, 0);
            ++m_NumActiveItems;
            continue;
        }
        const std::shared_ptr<cSocialPlayer> player = manager->GetPlayerAtIndexForGlobalNativeService(i);
        // A missing player leaves this item as the reset left it and uncounted, so
        // m_NumActiveItems can be lower than the number asked for.
        if (!player) continue;
        int rank = player->GetRank(m_LeaderboardName, 0);
        if (player == me) {
            // Copies the local player's high score from the other leaderboard into this one before
            // the item is bound, as the item is given m_LeaderboardName. An empty name keeps the
            // score as it is.
            if (!m_GetMyHighscoreFromLeaderboardName.empty())
                player->SetScoreFromExternalSource(player->GetHighscore(m_GetMyHighscoreFromLeaderboardName),
                                                   m_LeaderboardName, 0, -1, -1, true, false);
            rank = manager->GetMyGlobalRank();
        }
        item->SetVisible(true);
        item->ChangeSocialPlayer(player, eSocialType::SOCIAL_NATIVE, rank, m_DisplayType, m_LeaderboardName, 0);
        ++m_NumActiveItems;
    }
}

JETRACE_COMPONENT(cLeaderboardDisplay_GlobalNative)

}  // namespace Brakken::BKSocial
