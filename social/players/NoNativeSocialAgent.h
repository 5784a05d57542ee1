#pragma once
// The agent in place while no native social service is registered: it answers false, null or
// "(null)" and ignores every command, so callers need no check for a missing service.
#include "social/players/NativeSocialAgent.h"

class NoNativeSocialAgent : public NativeSocialAgent {
public:
    std::string SocialName() const override { return "(null)"; }
    bool IsLoggedIn() override { return false; }
    bool IsBusy() override { return false; }
    void DoLogInButtonAction() override {}
    void DoLogOutButtonAction() override {}
    void ShowGame() override {}
    void ShowLeaderboard(const std::string&) override {}
    void ShowAchievements() override {}
    void ClearAllLoadedLeaderboards() override {}
    void ClearGlobalLoadedLeaderboards() override {}
    void ClearLoadedLeaderboard(const std::string&, bool) override {}
    std::shared_ptr<cNativeSocialLeaderboard> GetLeaderboardWithName(const std::string&, bool,
                                                                     eLeaderboardPlayerScope) override {
        return nullptr;
    }
    void GetLeaderboardScores(const std::shared_ptr<cNativeSocialLeaderboard>&) override {}
    void SubmitScore(const std::string&, int, int) override {}
    void SubmitAchievement(const std::string&, double, bool) override {}
    void SubmitAchievements(const std::map<std::string, double>&, bool) override {}
    void ResetAchievements() override {}
};
