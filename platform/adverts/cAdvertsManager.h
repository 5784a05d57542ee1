#pragma once
// Every advert of the maker's SDK: the interstitial that may follow a page change, the rewarded
// videos the screens offer for a reward, the cross-promotion news, and the banners (through the
// forwarder Banners). Registers itself in Main when created.
//
// Four 16-bit words say, per ad kind (bit = VmSDK::AdType; the news at bit 8 + CrossPromoType),
// what the SDK soft-pauses, what was asked for and is awaited, what is on screen and what is
// loading. While the soft-pause word is non-zero the game's time scale is 0 and the audio
// listener is paused. The manager is busy while something is awaited or on screen; the input
// manager keeps input blocked until then. An SDK that never answers a show request releases the
// game after 3 s of unscaled time.
//
// Rewarded videos are fetched ahead once the SDK's configuration is ready (again 0.1 s after a
// close or a failed show, 5 s after a failed load), offered within the caps of the group "rVC" of
// the application configuration (cRewardedVideoJournal), and their reward is paid once, after
// the video-loading page has gone.
//
// At every page change ShowInterstitial decides by the rules of the configuration ("iMC",
// "mRT"), the player's purchase, the pages on screen and the publisher's ad manager whether the
// publisher's interstitial, the real-name form or the maker's interstitial comes. The pages
// that carry a banner and those that forbid banners and publisher interstitials are set in the
// scene.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Enums.h"
#include "core/ui/cPage.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "platform/adverts/cBannerAdHelper.h"
#include "platform/adverts/cRewardedVideoJournal.h"
#include "platform/adverts/cUpdateBannerHelper.h"
#include "platform/sdk/VmSDK.h"

namespace VmSDKResponse {
class cAdvertisingMonitor;
class cCrossPromoMonitor;
}  // namespace VmSDKResponse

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
    enum class CrossPromoType : int { AUTO = 0, MANUAL = 1 };

    static constexpr const char* REWARDED_VIDEO_CAP_KEY = "rVC";
    static constexpr const char* INTERSTITIAL_MANAGER_KEY = "iMC";
    static constexpr float antiAddictionTimer = 30;

    // The banner ads and the update banners, told of every page transition.
    class cBanners {
    public:
        std::unique_ptr<cBannerAdHelper> m_BannerAds;
        std::unique_ptr<cUpdateBannerHelper> UpdateBanners;

        // Null before the adverts manager's creation.
        cUpdateBannerHelper* UpdateBanner() { return UpdateBanners.get(); }
        cBannerAdHelper* BannerAds() { return m_BannerAds.get(); }
        // A title page starts coming in: the update banners wake up.
        void PageTransitionInStarted(cPage::ePage page);
        // The update-banner page is in: the banner is on.
        void PageTransitionInEnded(cPage::ePage page);
        // A title page starts going out: the update banners sleep; the update-banner page leaves.
        void PageTransitionOutStarted(cPage::ePage page);
        // The update-banner page is out.
        void PageTransitionOutEnded(cPage::ePage page);
        // The SDK's configuration arrived (false) or failed (true): the update banners refresh.
        void UpdateAvailable(bool downloadError);
        // Before the save data are wiped.
        void GameWillBeWiped();
    };

    // Set in the scene.
    std::vector<cBannerAdHelper::sBannerPage> m_PagesWithBannerAds;
    std::vector<cBannerAdHelper::sBlockingPage> m_PagesBlockingBannerAds;
    cBanners Banners;
    std::array<bool, 4> m_AdReady{};
    std::array<float, 4> m_AdCacheTime{};
    std::unique_ptr<cRewardedVideoJournal> m_RewardedVideoJournal;
    VideoRewardItem m_VideoRewardItem = VideoRewardItem::CHEST_OPEN;
    bool m_VideoRewardActionSet = false;
    // The pending reward; empty is the no-op.
    std::function<void()> m_VideoRewardAction;
    std::uint16_t m_SoftPauseFlags = 0;
    std::uint16_t m_AnticipatingFlags = 0;
    std::uint16_t m_ShowingFlags = 0;
    std::uint16_t m_FetchingFlags = 0;
    float m_fTimeout = 0;
    bool m_HaveShowNewsFuture = false;
    VmSDK::BoolFuturePtr m_ShowManualNewsFuture;
    VmSDK::BoolFuturePtr m_ShowAutoNewsFuture;
    bool m_JustCompletedBuild = false;
    float m_ShowAdvertTimeout = 3;
    float m_OnSuccessRecacheTime = 0.1f;
    float m_OnFailRecacheTime = 5;
    bool m_IsOnTitleScreen = false;
    double currentGameTime = 0;

    static void DeclareFields(engine::FieldTable<cAdvertsManager>& f);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // True while an advert is on screen or awaited.
    bool IsBusy() const { return m_ShowingFlags != 0 || m_AnticipatingFlags != 0; }
    // Sets the input manager's AdFramework blocker, which it clears once this is not busy.
    void PrepareInputBlocking();
    void PrepareTimeout() { m_fTimeout = 0; }
    void advertisingLog(const std::string&) {}

    void ShowInterstitial(const std::string& transitionFrom, const std::string& transitionTo);
    bool IsAntiAddictionTimeOut();
    bool IsReadyToShowRewardedVideo(VideoRewardItem item) const;
    void ShowRewardedVideo(VideoRewardItem item);
    void OnVideoLoadingTransitionInComplete();
    void OnVideoLoadingTransitionOutComplete();
    void ReturningFromCompletedBuild() { m_JustCompletedBuild = true; }
    void ShowAutoNews();
    void ShowManualNews();

    // The item's cap key in "rVC" and its analytics name; none outside the items.
    static std::optional<std::string> getRewardedVideoCapKey(VideoRewardItem item);
    static std::optional<std::string> getRewardedVideoEventName(VideoRewardItem item);
    // The chest a main-open video gives for a draw r of 0..99.
    static Enums::eChestType VideoMainOpenChest(int r);

    // The rewards.
    void ChestOpenReward();
    void ChestUpgradeReward();
    void HouseUpgradeReward();
    void PropsUpgradeReward();
    void ChangeRaceType();
    void VideoMainOpen();
    void VideoShopOpen();

    // The SDK's advertising events.
    void onSoftPause(VmSDK::AdType type, bool paused);
    void onAdShowSuccess(VmSDK::AdType type);
    void onAdShowFail(VmSDK::AdType type);
    void onAdLoadSuccess(VmSDK::AdType type);
    void onAdLoadFail(VmSDK::AdType type, const VmSDK::Text& error);
    void onAdClosed(VmSDK::AdType type);
    void onRewardedVideoCompleted(const VmSDK::Text& providerId);
    // The cross-promotion events.
    void OnAutoNewsReady(bool ready);
    void OnShowNews(CrossPromoType type);
    void OnNewsEnded(CrossPromoType type);

    static bool testFlag(std::uint16_t word, int bit) { return (word >> bit) & 1u; }

private:
    void UpdateFetch(VmSDK::AdType type);
    void updateSoftPause();
    std::function<void()> RewardAction(VideoRewardItem item);
    void PollNewsFutures();

    engine::ObjectRef<VmSDKResponse::cAdvertisingMonitor> m_AdvertisingMonitor;
    engine::ObjectRef<VmSDKResponse::cCrossPromoMonitor> m_CrossPromoMonitor;
};
