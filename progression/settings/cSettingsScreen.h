#pragma once
// The settings page and gift-code redemption. Registers itself in Main when created. The page's
// toggles are kept in its fields.
#include <string>

#include "engine/objects/Component.h"

class cSettingsScreen : public engine::Component {
public:
    // Toggles that only change their look.
    bool m_bFacebookToggleOn = false;
    bool m_bRemindersToggleOn = true;
    bool m_bQualityToggleOn = true;
    bool m_bAdsToggleOn = true;
    bool m_bNotificationsSubscribed = true;
    bool m_bLoggedIn = false;
    // The last link or web view opened ("contact", "eula", "privacy"), and the typed gift code
    // sent last.
    std::string m_LastLinkOpened;
    std::string m_LastGiftCodeSent;
    std::string m_GiftCode;

    // Set while the page moves in.
    bool m_bTransitioningIn = false;

    void Awake() override;
    // The page has moved in: clears the transitioning-in flag.
    void OnTransitionInEnded() { m_bTransitioningIn = false; }

    // Flip the matching player setting, apply it and save the player record.
    void ToggleMusic();
    void ToggleSound();
    void ToggleFPS();
    void ToggleSplitRendering();
    // Flip the toggle's look only.
    void ToggleFacebook();
    void ToggleReminders();
    void ToggleQuality();
    // Flips the ads toggle and tells the SDK to enable or disable ad tracking accordingly.
    void ToggleAds();
    // Offline: the no-connection page; else subscribes to or unsubscribes from push.
    void ToggleNotifications();
    // Logs in to or out of the native social service.
    void Login();
    // The configured contact address when online, else the no-connection page.
    void ShowContact();
    void ShowEULA();
    void ShowPrivacyPolicy();
    // Gift-code redemption of the typed code (offline: the no-connection page).
    void ShowConvert();
};
