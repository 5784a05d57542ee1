#pragma once
// The update banner of the adverts manager's banners: the page that announces a new version
// with an action link.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class cUpdateBannerHelper {
public:
    // The SDK's update banners (JSON objects, in its order) and the one in play (-1: none).
    std::vector<nlohmann::json> m_Definitions;
    int m_Index = -1;

    // The current banner's action link and how often it was shown.
    std::string m_ActionLink;
    int m_nImpressions = 0;
    int m_nActionsPerformed = 0;

    // Hides the update-banner page.
    void Close();
    // Opens the action link, resets the banner's impression count and hides the page.
    void PerformAction();
    // The SDK's configuration arrived or failed (the flag is not used): the banner list is read
    // again from the SDK; an empty answer keeps the old list. No banner is in play afterwards.
    void UpdateAvailable(bool downloadError);
    // Before the save data are wiped: no banner is in play.
    void GameWillBeWiped() { m_Index = -1; }
};
