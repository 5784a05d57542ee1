#pragma once
// The base of the native social service agents: their settings, the results they announce
// (static events, raised by the agent in place) and self-registration as the agent of
// cNativeSocial. Subscribers keep the token and unsubscribe when they go; a world reset
// drops every subscription.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Event.h"

namespace Brakken::BKSocial {

class cNativeSocialManager : public engine::Component {
public:
    enum class eLeaderboardStatus : int {
        STATE_IDLE = 0,
        STATE_REQUESTING = 1,         // a friends leaderboard request is running
        STATE_REQUESTING_GLOBAL = 2,  // a global leaderboard request is running
    };
    enum class eLeaderboardTimeScope : int { SCOPE_TODAY = 0, SCOPE_THIS_WEEK = 1, SCORE_ALL_TIME = 2 };
    enum class eLeaderboardPlayerScope : int { COLLECTION_FRIENDS_ONLY = 0, COLLECTION_GLOBAL = 1 };

    // ---- scene settings ----
    bool m_AutoGetFriends = true;                 // ask for the friends after a sign-in
    bool m_AutoGetScores = true;                  // queue every leaderboard after a sign-in
    bool m_ShowDefaultAchievementBanners = true;  // the service's own banners
    float m_TimeOutPeriod = 30;                   // seconds a leaderboard request may run
    float m_TimeOutTimer = 0;                     // restarts whenever the request state changes

    static inline engine::Event<> OnAuthenticatedSuccess;
    static inline engine::Event<> OnAuthenticatedFailed;
    static inline engine::Event<> OnFirstEverAuthenticatedSuccess;
    static inline engine::Event<> OnSubmitScoreSuccess;
    static inline engine::Event<> OnSubmitScoreFailed;
    static inline engine::Event<> OnAchievementProgressChanged;
    static inline engine::Event<> OnAchievementsResetSuccess;
    static inline engine::Event<> OnAchievementsResetFailed;

    // Registers this component as the agent (cNativeSocial::setAgent).
    void becomeAgent();

    template <class T>
    static void DeclareManagerFields(engine::FieldTable<T>& f) {
        f.Add("m_AutoGetFriends", &cNativeSocialManager::m_AutoGetFriends);
        f.Add("m_AutoGetScores", &cNativeSocialManager::m_AutoGetScores);
        f.Add("m_ShowDefaultAchievementBanners", &cNativeSocialManager::m_ShowDefaultAchievementBanners);
        f.Add("m_TimeOutPeriod", &cNativeSocialManager::m_TimeOutPeriod);
    }
};

}  // namespace Brakken::BKSocial
