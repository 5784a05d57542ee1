/*
 * Turns page transitions into a few SDK banner calls. The transition methods keep one status byte
 * per table entry, and most of them end in RequestUpdate, which schedules a single UpdateNow for
 * the end of the frame. UpdateNow compares what the bits, the save record and the purchase setting
 * ask for with m_LoadingBanners, m_ShowingBanners and m_BannerPosition, which mirror what the SDK
 * was last told, and sends only the differences. Both status vectors run parallel to their page
 * tables, so tables and statuses must keep the same size and order.
 */
#include "platform/adverts/cBannerAdHelper.h"

#include "core/Main.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/device/Screen.h"
#include "progression/store/cIAPHelper.h"
#include "platform/sdk/VmSDK.h"

cBannerAdHelper::cBannerAdHelper(std::vector<sBannerPage> bannerPages, std::vector<sBlockingPage> blockingPages,
                                 VmSDKResponse::cAdvertisingMonitor* adMonitor, engine::Component& owner)
    : m_BannerPages(std::move(bannerPages)),
      m_BlockingPages(std::move(blockingPages)),
      m_BannerPageStatus(m_BannerPages.size(), 0),
      m_BlockingPageStatus(m_BlockingPages.size(), 0),
      m_Owner(&owner),
      m_Monitor(adMonitor) {
    // Matches the initial m_LoadingBanners == false: UpdateNow calls resume or pause only on a
    // change, so the SDK has to start out paused.
    VmSDK::pauseBanner();
    // The callback captures this, so the token is kept for the destructor to unsubscribe. Without
    // a monitor the height stays 0 and the UI manager is told of no open banner.
    if (adMonitor) m_HeightToken = adMonitor->onBannerAdHeightChanged.Subscribe([this] { OnHeightChanged(); });
    m_PurchaseSubscription = cIAPHelper::OnAnyPurchaseSuccess.Scoped([this] { RequestUpdate(); });
}

cBannerAdHelper::~cBannerAdHelper() {
    // The monitor is held by reference, not owned, and may be gone by now, hence the test.
    if (VmSDKResponse::cAdvertisingMonitor* monitor = m_Monitor.get()) monitor->onBannerAdHeightChanged.Unsubscribe(m_HeightToken);
    // The routine runs on the owner and not on this object, so left alone it could resume
    // DeferredUpdate after the helper is destroyed.
    if (engine::Component* owner = m_Owner.get()) owner->StopCoroutine(m_RefreshRequest);
}

// The index returned serves both m_BannerPages and m_BannerPageStatus. The first match wins, so a
// page listed twice only ever sets the status of its first entry; -1 means the page is not in the
// table.
int cBannerAdHelper::FindBannerPage(cPage::ePage page) const {
    for (std::size_t i = 0; i < m_BannerPages.size(); ++i)
        if (m_BannerPages[i].m_Page == page) return static_cast<int>(i);
    return -1;
}

int cBannerAdHelper::FindBlockingPage(cPage::ePage page) const {
    for (std::size_t i = 0; i < m_BlockingPages.size(); ++i)
        if (m_BlockingPages[i].m_Page == page) return static_cast<int>(i);
    return -1;
}

// Integer division rounds down: a height of 1085 gives 108.
int cBannerAdHelper::CalculateBannerHeight() { return engine::Screen::height() / 10; }

bool cBannerAdHelper::PlayerHasPurchased() {
    const cSaveDataComponent_Player::cSaveDataPlayer* record = Main::SaveDataPlayer();
    // While there is no save record the player counts as not having purchased.
    return record && record->GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_PURCHASED);
}

void cBannerAdHelper::PageTransitionInStarted(cPage::ePage page) {
    // A purchase stops the banner page's request only: a blocking page keeps its bit.
    if (const int a = FindBannerPage(page); a >= 0) {
        m_BannerPageStatus[a] |= PRESENT;
        // If the banner is already loading, a second banner page changes just its bit here; a
        // different edge is picked up by the next update that runs.
        if (!PlayerHasPurchased() && !m_LoadingBanners) RequestUpdate();
    }
    if (const int b = FindBlockingPage(page); b >= 0) {
        m_BlockingPageStatus[b] |= PRESENT;
        RequestUpdate();
    }
}

void cBannerAdHelper::PageTransitionInEnded(cPage::ePage page) {
    // This second chance matters when the banner is not showing yet, for example because it is
    // postponed; once it shows, the end of the transition changes nothing.
    if (const int a = FindBannerPage(page); a >= 0) {
        m_BannerPageStatus[a] |= FULLY_IN;
        if (!PlayerHasPurchased() && !m_ShowingBanners) RequestUpdate();
    }
}

void cBannerAdHelper::PageTransitionOutStarted(cPage::ePage page) {
    if (const int a = FindBannerPage(page); a >= 0) {
        // Clears FULLY_IN and leaves PRESENT, so 3 becomes 1 and UpdateNow still counts the page
        // until its transition out ends. The cast is needed because ~ works on int.
        m_BannerPageStatus[a] &= static_cast<std::uint8_t>(~FULLY_IN);
        RequestUpdate();
    }
}

void cBannerAdHelper::PageTransitionOutEnded(cPage::ePage page) {
    if (const int a = FindBannerPage(page); a >= 0) {
        m_BannerPageStatus[a] &= static_cast<std::uint8_t>(~PRESENT);
        // A showing banner is also a loading one, so with neither flag set there is nothing to
        // stop. The postponed case must be included, since only an update that no longer wants the
        // banner clears that flag.
        if (m_LoadingBanners || m_PostponingBannerDisplay) RequestUpdate();
    }
    if (const int b = FindBlockingPage(page); b >= 0) {
        m_BlockingPageStatus[b] &= static_cast<std::uint8_t>(~PRESENT);
        RequestUpdate();
    }
}

void cBannerAdHelper::GameWillBeWiped() {
    std::fill(m_BannerPageStatus.begin(), m_BannerPageStatus.end(), std::uint8_t{0});
    std::fill(m_BlockingPageStatus.begin(), m_BlockingPageStatus.end(), std::uint8_t{0});
    // The pending routine is stopped and its handle emptied so that nothing runs later for the old
    // game. UpdateNow is then called directly rather than at the end of the frame; with the bits
    // at zero it pauses a loading banner, drops the postponement and hides.
    if (engine::Component* owner = m_Owner.get()) owner->StopCoroutine(m_RefreshRequest);
    m_RefreshRequest = {};
    UpdateNow();
}

void cBannerAdHelper::RequestUpdate() {
    // Later requests in the same frame join the pending one. They lose nothing, because UpdateNow
    // reads the state when it runs and not when it was asked for.
    if (m_RefreshRequest.IsRunning()) return;
    if (engine::Component* owner = m_Owner.get()) m_RefreshRequest = owner->StartCoroutine(DeferredUpdate());
}

engine::Routine cBannerAdHelper::DeferredUpdate() {
    co_await engine::EndOfFrame{};
    // Emptied before UpdateNow, so that a request raised during the update can start a new routine
    // instead of being taken for a duplicate.
    m_RefreshRequest = {};
    UpdateNow();
}

// Works in stages: decide whether a banner is wanted and where, hold it back if postponed, then
// align loading, edge and visibility in that order. Calling it again with unchanged state sends
// nothing to the SDK.
void cBannerAdHelper::UpdateNow() {
    bool wanted = false, bottom = false;
    bool blocked = false;
    for (std::uint8_t status : m_BlockingPageStatus) blocked = blocked || (status & PRESENT);
    if (!PlayerHasPurchased() && !blocked) {
        for (std::size_t i = 0; i < m_BannerPages.size(); ++i) {
            if (!(m_BannerPageStatus[i] & PRESENT)) continue;
            wanted = true;
            // No break, so later entries override earlier ones: with entry 0 at the top and entry
            // 2 at the bottom both present, the result is the bottom edge.
            bottom = m_BannerPages[i].m_BottomPosition;
        }
    }
    if (!wanted) {
        // A blocking page or a purchase ends the postponement too, since either leaves wanted
        // false.
        m_PostponingBannerDisplay = false;
    } else {
        const cSaveDataComponent_Player::cSaveDataPlayer* record = Main::SaveDataPlayer();
        const bool buildDone = record && record->IsFTUETypeComplete(Enums::eFTUETypes::BUILD);
        // The flag latches: if BUILD completes while a banner page is still up, the banner does
        // not appear in the middle of that page.
        if (m_PostponingBannerDisplay || !buildDone) {
            m_PostponingBannerDisplay = true;
            if (m_LoadingBanners) {
                VmSDK::pauseBanner();
                m_LoadingBanners = false;
            }
            Hide();
            return;
        }
    }
    if (m_LoadingBanners != wanted) {
        if (wanted)
            VmSDK::resumeBanner();
        else
            VmSDK::pauseBanner();
        m_LoadingBanners = wanted;
    }
    if (!wanted) {
        Hide();
        return;
    }
    cUIManager* ui = Main::UIManager.get();
    const int edge = bottom ? 1 : -1;
    // m_BannerPosition survives hiding, so showing again at the same edge skips the SDK call. Its
    // initial 0 matches neither 1 nor -1, which makes the first banner send its edge.
    if (m_BannerPosition != edge) {
        VmSDK::setBannerBottomPosition(bottom);
        m_BannerPosition = edge;
        // Only for a banner that is already visible; otherwise the show below reports the edge.
        if (m_ShowingBanners && ui) ui->OnBannerAdvertOpened(m_BannerHeight > 0, !bottom, m_BannerHeight);
    }
    if (!m_ShowingBanners) {
        VmSDK::showBannerAd();
        // The height may still be 0 here, which reports no open banner; OnHeightChanged reports
        // again once the SDK gives a height.
        if (ui) ui->OnBannerAdvertOpened(m_BannerHeight > 0, m_BannerPosition < 0, m_BannerHeight);
    }
    m_ShowingBanners = true;
}

void cBannerAdHelper::Hide() {
    // Lets UpdateNow call this freely: the SDK and the UI manager hear of a hide once per showing.
    if (!m_ShowingBanners) return;
    VmSDK::hideBannerAd();
    if (cUIManager* ui = Main::UIManager.get()) ui->OnBannerAdvertOpened(false, false, 0);
    m_ShowingBanners = false;
}

void cBannerAdHelper::OnHeightChanged() {
    // Stored even while hidden, so the next showing can pass the right height at once.
    m_BannerHeight = VmSDK::getBannerAdHeight();
    if (!m_ShowingBanners) return;
    if (cUIManager* ui = Main::UIManager.get()) ui->OnBannerAdvertOpened(m_BannerHeight > 0, m_BannerPosition < 0, m_BannerHeight);
}

// Members left out keep their defaults, so an empty object reads as NOT_SET at the top edge. An
// unknown member fails the read, and out is written only on success.
bool engine::JsonField<cBannerAdHelper::sBannerPage>::Read(const nlohmann::json& j, cBannerAdHelper::sBannerPage& out,
                                                          std::string& err) {
    if (!j.is_object()) {
        err = "expected {\"m_Page\": page, \"m_BottomPosition\": bool}";
        return false;
    }
    cBannerAdHelper::sBannerPage page;
    for (const auto& [key, value] : j.items()) {
        bool read = false;
        if (key == "m_Page") read = JsonField<cPage::ePage>::Read(value, page.m_Page, err);
        else if (key == "m_BottomPosition") read = JsonField<bool>::Read(value, page.m_BottomPosition, err);
        else err = "unknown member \"" + key + "\"";
        if (!read) return false;
    }
    out = page;
    return true;
}

// Same rules as for a banner page: strict about unknown members, and out stays untouched on
// failure.
bool engine::JsonField<cBannerAdHelper::sBlockingPage>::Read(const nlohmann::json& j, cBannerAdHelper::sBlockingPage& out,
                                                            std::string& err) {
    if (!j.is_object()) {
        err = "expected {\"m_Page\": page}";
        return false;
    }
    cBannerAdHelper::sBlockingPage page;
    for (const auto& [key, value] : j.items()) {
        bool read = false;
        if (key == "m_Page") read = JsonField<cPage::ePage>::Read(value, page.m_Page, err);
        else err = "unknown member \"" + key + "\"";
        if (!read) return false;
    }
    out = page;
    return true;
}
