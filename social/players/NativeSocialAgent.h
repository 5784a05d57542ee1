#pragma once
// The device's native social service as the game reaches it: one registered agent
// (cNativeSocial::Agent) implements this interface. Operations in slot order.
#include <map>
#include <memory>
#include <string>

#include "social/players/cNativeSocialLeaderboard.h"

class NativeSocialAgent {
public:
    using cNativeSocialLeaderboard = Brakken::BKSocial::cNativeSocialLeaderboard;
    using eLeaderboardPlayerScope = Brakken::BKSocial::cNativeSocialManager::eLeaderboardPlayerScope;

    virtual ~NativeSocialAgent() = default;
    virtual std::string SocialName() const = 0;
    virtual bool IsLoggedIn() = 0;
    // A leaderboard request is running.
    virtual bool IsBusy() = 0;
    virtual void DoLogInButtonAction() = 0;
    virtual void DoLogOutButtonAction() = 0;
    // Opens the service's page of the game.
    virtual void ShowGame() = 0;
    // Opens the native view of that leaderboard.
    virtual void ShowLeaderboard(const std::string& leaderboard) = 0;
    // Opens the native achievements view.
    virtual void ShowAchievements() = 0;
    virtual void ClearAllLoadedLeaderboards() = 0;
    virtual void ClearGlobalLoadedLeaderboards() = 0;
    virtual void ClearLoadedLeaderboard(const std::string& name, bool reload) = 0;
    // The leaderboard defined under that service id or social name (and scope, with the
    // filter); null when none.
    virtual std::shared_ptr<cNativeSocialLeaderboard> GetLeaderboardWithName(const std::string& name,
                                                                             bool useScopeFilter,
                                                                             eLeaderboardPlayerScope scopeFilter) = 0;
    // Asks the service for the leaderboard's scores; they come back as a message.
    virtual void GetLeaderboardScores(const std::shared_ptr<cNativeSocialLeaderboard>& leaderboard) = 0;
    virtual void SubmitScore(const std::string& name, int score, int additionalData) = 0;
    virtual void SubmitAchievement(const std::string& achievementId, double percentageComplete,
                                   bool showNotification) = 0;
    // Hands achievement progress (percent per platform id) to the service.
    virtual void SubmitAchievements(const std::map<std::string, double>& achievementProgress,
                                    bool showNotification) = 0;
    virtual void ResetAchievements() = 0;
};
