#pragma once
// Interstitials, rewarded videos, banners and cross-promotion news. Registers itself in Main when
// created. Which adverts were asked for is kept in the fields.
#include <memory>
#include <optional>
#include <string>

#include "core/ui/cPage.h"
#include "engine/objects/Component.h"
#include "platform/adverts/cUpdateBannerHelper.h"

class cAdvertsManager : public engine::Component {
public:
    enum class VideoRewardItem : int {
        CHEST_OPEN = 0,
        CHEST_UPGRADE = 1,
        VIDEO_BUILD_HOUSE = 2,
        VIDEO_BUILD_PROPS = 3,
        CHANGE_RACE_TYPE = 4,
        VIDEO_MAIN_OPEN = 5,
        VIDEO_SHOP_OPEN = 6,
    };

    // The banners: the update banner.
    class cBanners {
    public:
        cUpdateBannerHelper* UpdateBanner() { return &m_UpdateBanner; }
        // The SDK's configuration arrived (false) or failed (true): the update banners refresh.
        void UpdateAvailable(bool downloadError) { m_UpdateBanner.UpdateAvailable(downloadError); }
        // Before the save data are wiped.
        void GameWillBeWiped() { m_UpdateBanner.GameWillBeWiped(); }
        // Every page transition, for the banners that follow the title and update-banner pages.
        // No banner reacts to them: the calls have no effect.
        void PageTransitionInStarted(cPage::ePage page) {}
        void PageTransitionInEnded(cPage::ePage page) {}
        void PageTransitionOutStarted(cPage::ePage page) {}
        void PageTransitionOutEnded(cPage::ePage page) {}

    private:
        cUpdateBannerHelper m_UpdateBanner;
    };
    cBanners Banners;

    bool m_bShowingAdvert = false;
    bool m_bAnticipatingAdvert = false;
    // The rewarded video asked for last, and how often the manual news were shown.
    std::optional<VideoRewardItem> m_PendingVideoReward;
    int m_nManualNewsShown = 0;
    // Rewarded adverts shown, and the reward whose action ran last.
    int m_nRewardedVideosShown = 0;
    std::optional<VideoRewardItem> m_LastRewardGranted;
    int m_nRewardActionsRun = 0;

    void Awake() override;

    // True while an advert is showing or anticipated (being prepared).
    bool IsBusy() const { return m_bShowingAdvert || m_bAnticipatingAdvert; }
    // An advert is about to be prepared: sets the input manager's AdFramework blocker, which
    // the input manager clears by itself once this manager is no longer busy.
    void PrepareInputBlocking();
    // Starts a rewarded video for the item and shows the video-loading page.
    void ShowRewardedVideo(VideoRewardItem rewardItem);
    // Whether a rewarded video can be offered for the item: the SDK has one loaded. The
    // stand-in SDK loads none, so none is ready unless m_bRewardedVideoReady says so.
    bool IsReadyToShowRewardedVideo(VideoRewardItem rewardItem) const { return m_bRewardedVideoReady; }
    bool m_bRewardedVideoReady = false;
    // The rewards of the two chest videos: the free chest opens while the chests page is shown,
    // the won chest is upgraded while the chest reward page is shown.
    void ChestOpenReward();
    void ChestUpgradeReward();
    // Shows the manual cross-promotion news.
    void ShowManualNews();
    // A full-screen page change (page names): the moment an interstitial or the auto news may be
    // shown. No advert is shown on this platform, so the change is only counted.
    void ShowInterstitial(const std::string& transitionFrom, const std::string& transitionTo) { ++m_nScreenChanges; }
    int m_nScreenChanges = 0;
    // The video-loading page is in: blocks input and shows the rewarded advert (which, without
    // the SDK's advert player, ends at once: the loading page is hidden).
    void OnVideoLoadingTransitionInComplete();
    // The video-loading page has left: runs the pending reward action once.
    void OnVideoLoadingTransitionOutComplete();
};
