#pragma once
// The device's native social service as the game reaches it: one registered agent
// (cNativeSocial::Agent) implements this interface.
#include <map>
#include <string>

class NativeSocialAgent {
public:
    virtual ~NativeSocialAgent() = default;
    // Opens the native view of that leaderboard.
    virtual void ShowLeaderboard(const std::string& leaderboard) = 0;
    // Opens the native achievements view.
    virtual void ShowAchievements() = 0;
    // Hands achievement progress (percent per platform id) to the service.
    virtual void SubmitAchievements(const std::map<std::string, double>& achievementProgress,
                                    bool showNotification) = 0;
};
