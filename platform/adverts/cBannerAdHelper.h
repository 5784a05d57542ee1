#pragma once
// The maker's banner ad: from the pages on screen it decides whether the banner loads and shows,
// and at which edge, and tells the UI manager how much room it takes.
//
// A banner page is present from the start of its transition in to the end of its transition out,
// and fully in between the end of the one and the start of the other. The banner is wanted while
// a banner page is present, no blocking page is, and the player has not purchased; the last
// present banner page in table order gives the edge. Until the BUILD tutorial step is done a
// wanted banner is postponed, and it stays postponed until an update finds no banner page
// present. Requests of one frame run as one update at the frame's end.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/cPage.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/utilities/Subscription.h"
#include "platform/sdk/cAdvertisingMonitor.h"

class cBannerAdHelper {
public:
    struct sBannerPage {
        cPage::ePage m_Page = cPage::NOT_SET;
        bool m_BottomPosition = false;  // false: the top edge
        bool operator==(const sBannerPage&) const = default;
    };
    struct sBlockingPage {
        cPage::ePage m_Page = cPage::NOT_SET;
        bool operator==(const sBlockingPage&) const = default;
    };
    static constexpr std::uint8_t PRESENT = 1, FULLY_IN = 2;

    std::vector<sBannerPage> m_BannerPages;
    std::vector<sBlockingPage> m_BlockingPages;
    std::vector<std::uint8_t> m_BannerPageStatus;
    std::vector<std::uint8_t> m_BlockingPageStatus;
    int m_BannerPosition = 0;  // the edge last sent: 0 none yet, 1 bottom, -1 top
    int m_BannerHeight = 0;    // screen pixels, as the SDK reported last
    bool m_LoadingBanners = false;
    bool m_ShowingBanners = false;
    bool m_PostponingBannerDisplay = false;

    // Pauses the SDK's banner and follows the monitor's height changes and every purchase; the
    // deferred updates run as routines of `owner`.
    cBannerAdHelper(std::vector<sBannerPage> bannerPages, std::vector<sBlockingPage> blockingPages,
                    VmSDKResponse::cAdvertisingMonitor* adMonitor, engine::Component& owner);
    ~cBannerAdHelper();
    cBannerAdHelper(const cBannerAdHelper&) = delete;
    cBannerAdHelper& operator=(const cBannerAdHelper&) = delete;

    void PageTransitionInStarted(cPage::ePage page);
    void PageTransitionInEnded(cPage::ePage page);
    void PageTransitionOutStarted(cPage::ePage page);
    void PageTransitionOutEnded(cPage::ePage page);
    // Forgets every page and pending update, then pauses and hides.
    void GameWillBeWiped();

    void RequestUpdate();
    void UpdateNow();
    bool UpdatePending() const { return m_RefreshRequest.IsRunning(); }
    int FindBannerPage(cPage::ePage page) const;
    int FindBlockingPage(cPage::ePage page) const;
    // A tenth of the screen height.
    static int CalculateBannerHeight();

private:
    engine::Routine DeferredUpdate();
    void OnHeightChanged();
    void Hide();
    static bool PlayerHasPurchased();

    engine::ObjectRef<engine::Component> m_Owner;
    engine::ObjectRef<VmSDKResponse::cAdvertisingMonitor> m_Monitor;
    int m_HeightToken = 0;
    engine::Subscription m_PurchaseSubscription;
    engine::Coroutine m_RefreshRequest;
};

template <>
struct engine::JsonField<cBannerAdHelper::sBannerPage> {
    static bool Read(const nlohmann::json& j, cBannerAdHelper::sBannerPage& out, std::string& err);
};
template <>
struct engine::JsonField<cBannerAdHelper::sBlockingPage> {
    static bool Read(const nlohmann::json& j, cBannerAdHelper::sBlockingPage& out, std::string& err);
};
