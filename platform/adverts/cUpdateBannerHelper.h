#pragma once
// The update banner of the adverts manager's banners: the page that announces a new version
// with an action link.
#include <string>

class cUpdateBannerHelper {
public:
    // The current banner's action link and how often it was shown.
    std::string m_ActionLink;
    int m_nImpressions = 0;
    int m_nActionsPerformed = 0;

    // Hides the update-banner page.
    void Close();
    // Opens the action link, resets the banner's impression count and hides the page.
    void PerformAction();
};
