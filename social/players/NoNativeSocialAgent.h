#pragma once
// The agent in place while no native social service is registered: it does nothing.
#include "social/players/NativeSocialAgent.h"

class NoNativeSocialAgent final : public NativeSocialAgent {
public:
    void ShowLeaderboard(const std::string&) override {}
    void ShowAchievements() override {}
    void SubmitAchievements(const std::map<std::string, double>&, bool) override {}
};
