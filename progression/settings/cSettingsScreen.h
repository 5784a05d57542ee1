#pragma once
// The settings page: the player's switches, the links to the contact, terms and privacy pages,
// and the gift-code panel. Registers itself in Main when created.
//
// The switch marks are kept in the page's fields and rebuilt each time the page is shown; only
// the quality mark is applied when the page closes. A gift code is sent signed, over https
// only, to the gift endpoint of "Configurations/WebLinks" (cWebLinks); a successful answer
// puts a GIFT chest in SLOT_FREE_2 and opens it, a refused one shows why on the gift code
// error page.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
class HttpRequest;
class Material;
}

class cSettingsScreen : public engine::Component {
public:
    // The request body's members in their written order.
    struct GiftToJsonClass {
        std::string cp_open_id;
        std::string gift_code;
        std::int32_t app_id = 9;
        std::int64_t event_time_client = 0;
        std::string signature;
    };

    // The switch marks: true means the switch is on.
    bool m_bMusicOn = true;
    bool m_bSoundOn = true;
    bool m_bFPSOn = true;
    bool m_bSplitRenderingOn = false;
    bool m_bQualityOn = true;
    bool m_bAdsOn = false;
    bool m_bNotificationsOn = false;
    bool m_bFacebookOn = false;
    bool m_bRemindersOn = true;
    // The rows that are shown (the rest are hidden by the page's set-up).
    bool m_bGDPRConsentRowShown = false;
    bool m_bChangeNameRowShown = false;
    bool m_bCountryRowShown = false;
    bool m_bGiftPanelShown = false;

    // The gift code as typed in the panel's input field.
    std::string m_GiftCode;
    // The addresses, read from the web-link settings when the page is created.
    std::string m_GiftURL;
    std::string m_ContactURL;
    std::string m_EULAURL;

    // The page's rows (found on the settings page by name when it is first shown; a row that is
    // missing is left alone) and their group (the page's vertical layout group), whose visible
    // rows alternate the two backgrounds.
    static constexpr const char* PANEL_MATERIAL_ODDS = "SettingsPanelOdd";
    static constexpr const char* PANEL_MATERIAL_EVENS = "SettingsPanelEven";
    static constexpr const char* GIFT_PANEL = "Present";
    static constexpr const char* LEGAL_NOTICE_HOLDER = "CopyrightHolder";
    engine::ObjectRef<engine::GameObject> m_AdsPanel, m_GDPRConsentPanel, m_CountryPanel, m_ChangeNamePanel,
        m_RestorePurchases, m_CouponPanel, m_FPSPanel, m_SplitRenderingPanel, m_GiftCodeGameOjbect;
    engine::ObjectRef<engine::GameObject> m_PanelGroup;
    std::shared_ptr<engine::Material> m_PanelMaterialOdds, m_PanelMaterialEvens;
    bool m_bPageSetUp = false;

    // Set while the page moves in: the scroll view is held at its top.
    bool m_bTransitioningIn = false;
    float m_ScrollPosition = 1.0f;  // 1 = top

    // The endpoint's limits: the whole exchange and the answer's size.
    static constexpr int kGiftTimeoutSeconds = 15;
    static constexpr std::size_t kGiftMaxAnswerBytes = 64 * 1024;

    void Awake() override;
    // The page is shown: the rows and marks rebuilt (also when the component is enabled).
    void Shown();
    // The page is hidden: the quality applied, the gift jetski cleared, the game saved.
    void Hidden();
    void OnEnable() override { Shown(); }
    void OnDisable() override { Hidden(); }
    // The visible rows of the group get the odd and the even background in turn.
    void RefreshPanelShading();
    void Update() override;
    // The page has moved in: clears the transitioning-in flag.
    void OnTransitionInEnded() { m_bTransitioningIn = false; }

    void ToggleMusic();
    void ToggleSound();
    void ToggleFPS();
    void ToggleSplitRendering();
    // Look-only marks; the quality mark is applied when the page closes.
    void ToggleFacebook() { m_bFacebookOn = !m_bFacebookOn; }
    void ToggleReminders() { m_bRemindersOn = !m_bRemindersOn; }
    void ToggleQuality() { m_bQualityOn = !m_bQualityOn; }
    // An enabled mark means ad tracking is disabled.
    void ToggleAds();
    // Offline: the no-connection page; else subscribes to or unsubscribes from push. The mark
    // follows the subscription event (OnSubscribedToPushNotifications).
    void ToggleNotifications();
    void OnSubscribedToPushNotifications(bool subscribed) { m_bNotificationsOn = subscribed; }
    // Logs in to or out of the native social service.
    void Login();

    // The contact page in the browser when online, else the no-connection page.
    void ShowContact();
    void ShowEULA();
    void ShowPrivacyPolicy();

    // Gift code: offline the no-connection page, else the signed request. A press while a
    // request runs is ignored.
    void ShowConvert();
    bool GiftRequestRunning() const;

    // The compact JSON body, members in declaration order.
    static std::string GiftToJson(const GiftToJsonClass& gift);
    // Unix seconds (UTC) now.
    static std::int64_t GetTimestamp();
    // Base64(HMAC-SHA1) over "name=value&..." of the payload's members sorted by name, leaving
    // out "sign", "sign_type" and the empty name; the empty text for a payload that is not an
    // object.
    static std::string Sign(std::string_view payload, std::string_view appKey);
    static std::string ToBase64hmac(std::string_view text, std::string_view key);

    // Reads the answer of the gift endpoint (also called by the request's completion).
    void OnGiftAnswer(std::string_view answer);
    void OnGiftNetworkError(std::string_view error);

private:
    // Once the settings page exists: finds the rows, hides the objects this edition leaves out,
    // places the gift-code panel and disables the legal notice's buttons.
    void SetUpPage();
    // Shows each row as the page's switches say.
    void ApplyRows();
    void DoDownload(const std::string& address);
    void PostUrl(const std::string& url, std::string postData);
    void GrantGift(int coins, int gems, int jetskiType, int jetskiCards);
    void ShowGiftError(std::string text);

    std::shared_ptr<engine::HttpRequest> m_GiftRequest;
};
