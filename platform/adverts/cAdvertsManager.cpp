/*
 * Turns page changes, SDK events and frame ticks into changes of four flag words, and from those
 * words works out the pause, the busy state and the next fetch. A rewarded video runs through
 * several callbacks: ShowRewardedVideo opens the loading page, the end of its way in asks the SDK
 * for the video, the show event hides the page, and the completion event picks the reward, which
 * waits for the page to be gone if it is still up. Awake has to run first, since it creates the
 * journal and the banner helpers and subscribes the handlers. Interstitials are decided in one
 * pass of ShowInterstitial, where the order of the checks is the priority of the adverts. News
 * shares the same words through bits of its own, so it counts as showing just as an advert does.
 */
#include "platform/adverts/cAdvertsManager.h"

#include <limits>

#include "core/Main.h"
#include "core/input/cInputManager.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cPage.h"
#include "core/eChestSource.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "platform/sdk/cAdvertisingMonitor.h"
#include "platform/sdk/cCrossPromoMonitor.h"
#include "platform/sdk/cSDKManager.h"
#include "progression/chests/cChestRewardScreen.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/islands/cIslandManager.h"
#include "progression/title/cTitleScreen.h"
#include "publisher/ads/TessarADManager.h"
#include "publisher/channel/ChannelInfo.h"
#include "publisher/common/Zo_DebugTest.h"
#include "race/types/cRaceTypeScreen.h"

using AdType = VmSDK::AdType;
using Item = cAdvertsManager::VideoRewardItem;

namespace {

constexpr const char* kWho = "cAdvertsManager";

int Bit(AdType type) { return static_cast<int>(type); }
// The offset keeps news bits apart from advert bits in the same word: MANUAL is 8 + 1 = bit 9,
// mask 512.
int Bit(cAdvertsManager::CrossPromoType type) { return 8 + static_cast<int>(type); }
void Set(std::uint16_t& word, int bit) { word = static_cast<std::uint16_t>(word | (1u << bit)); }
void Clear(std::uint16_t& word, int bit) { word = static_cast<std::uint16_t>(word & ~(1u << bit)); }

// Ties an item to its cap key, its analytics name and the member function that pays it, so a new
// item needs one row here. An item without a row has no cap key, sends no event and pays nothing.
struct RewardRow {
    Item item;
    const char* capKey;
    const char* eventName;
    void (cAdvertsManager::*action)();
};
// Items with the same cap key are recorded under the same key: house and props videos both use
// "vBC", so watching one uses up the allowance of the other.
constexpr RewardRow kRewards[] = {
    {Item::CHEST_OPEN, "cOC", "open-chest", &cAdvertsManager::ChestOpenReward},
    {Item::CHEST_UPGRADE, "cUC", "upgrade-chest", &cAdvertsManager::ChestUpgradeReward},
    {Item::VIDEO_BUILD_HOUSE, "vBC", "upgrade-house", &cAdvertsManager::HouseUpgradeReward},
    {Item::VIDEO_BUILD_PROPS, "vBC", "upgrade-props", &cAdvertsManager::PropsUpgradeReward},
    {Item::CHANGE_RACE_TYPE, "cRT", "change-race-type", &cAdvertsManager::ChangeRaceType},
    {Item::VIDEO_MAIN_OPEN, "vCO", "video-main-open", &cAdvertsManager::VideoMainOpen},
    {Item::VIDEO_SHOP_OPEN, "vCO", "video-shop-open", &cAdvertsManager::VideoShopOpen},
};
const RewardRow* Row(Item item) {
    for (const RewardRow& row : kRewards)
        if (row.item == item) return &row;
    // Callers test for null, which covers an integer cast to an item that is not in the table.
    return nullptr;
}

// A group of the application configuration; a missing group, or one that is not an object,
// reads as an empty one.
const nlohmann::json& Group(const nlohmann::json& config, const char* key) {
    // Static, so the returned reference stays valid when the group is missing. A reference to a
    // found group lives only as long as the configuration passed in.
    static const nlohmann::json empty = nlohmann::json::object();
    if (!config.is_object()) return empty;
    const auto it = config.find(key);
    return it != config.end() && it->is_object() ? *it : empty;
}

cSDKManager* Sdk() { return Main::SDKManager.get(); }
// False also when there is no SDK manager, so code that has seen true may use Sdk() without
// testing it again.
bool ConfigurationReady() {
    const cSDKManager* sdk = Sdk();
    return sdk && sdk->BackendConfigurationReady();
}
bool Active(cPage::ePage page) {
    cUIManager* ui = Main::UIManager.get();
    return ui && ui->IsPageActive(page);
}
bool AnyActive(std::initializer_list<cPage::ePage> pages) {
    for (cPage::ePage page : pages)
        if (Active(page)) return true;
    return false;
}
MC Channel() { return ChannelInfo::INSTANCE().MChannel(); }

}  // namespace

void cAdvertsManager::DeclareFields(engine::FieldTable<cAdvertsManager>& f) {
    f.Add("m_PagesWithBannerAds", &cAdvertsManager::m_PagesWithBannerAds);
    f.Add("m_PagesBlockingBannerAds", &cAdvertsManager::m_PagesBlockingBannerAds);
}

// ---- the banners' forwarder ----

void cAdvertsManager::cBanners::PageTransitionInStarted(cPage::ePage page) {
    // Both helpers are tested for null because this forwarder exists before Awake creates them and
    // after OnDestroy releases them; a page event at such a time does nothing.
    if (m_BannerAds) m_BannerAds->PageTransitionInStarted(page);
    if (UpdateBanners && (page == cPage::TITLE_FTUE_SCREEN || page == cPage::TITLE_SCREEN)) UpdateBanners->WakeUp();
}
void cAdvertsManager::cBanners::PageTransitionInEnded(cPage::ePage page) {
    if (m_BannerAds) m_BannerAds->PageTransitionInEnded(page);
    if (UpdateBanners && page == cPage::UPDATE_BANNER_SCREEN) UpdateBanners->BannerIsOn();
}
void cAdvertsManager::cBanners::PageTransitionOutStarted(cPage::ePage page) {
    if (m_BannerAds) m_BannerAds->PageTransitionOutStarted(page);
    if (!UpdateBanners) return;
    if (page == cPage::TITLE_SCREEN || page == cPage::TITLE_FTUE_SCREEN) UpdateBanners->Sleep();
    else if (page == cPage::UPDATE_BANNER_SCREEN) UpdateBanners->BannerIsLeaving();
}
void cAdvertsManager::cBanners::PageTransitionOutEnded(cPage::ePage page) {
    if (m_BannerAds) m_BannerAds->PageTransitionOutEnded(page);
    if (UpdateBanners && page == cPage::UPDATE_BANNER_SCREEN) UpdateBanners->BannerIsOff();
}
void cAdvertsManager::cBanners::UpdateAvailable(bool downloadError) {
    if (UpdateBanners) UpdateBanners->UpdateAvailable(downloadError);
}
void cAdvertsManager::cBanners::GameWillBeWiped() {
    if (m_BannerAds) m_BannerAds->GameWillBeWiped();
    if (UpdateBanners) UpdateBanners->GameWillBeWiped();
}

// ---- creation ----

void cAdvertsManager::Awake() {
    Main::AdvertsManager = this;
    Main::ClassInitialised(this);
    // Made before the subscriptions below, because onAdShowSuccess uses the journal without a null
    // test.
    m_RewardedVideoJournal = std::make_unique<cRewardedVideoJournal>();

    auto* adverts = gameObject().AddComponent<VmSDKResponse::cAdvertisingMonitor>();
    m_AdvertisingMonitor = adverts;
    // The handlers capture this manager by raw pointer. The monitor is added to the same game
    // object.
    adverts->onSoftPause.Subscribe([this](AdType type, bool paused) { onSoftPause(type, paused); });
    adverts->onAdShowSuccess.Subscribe([this](AdType type) { onAdShowSuccess(type); });
    adverts->onAdShowFail.Subscribe([this](AdType type) { onAdShowFail(type); });
    adverts->onAdLoadSuccess.Subscribe([this](AdType type) { onAdLoadSuccess(type); });
    adverts->onAdLoadFail.Subscribe([this](AdType type, const VmSDK::Text& error) { onAdLoadFail(type, error); });
    adverts->onAdClosed.Subscribe([this](AdType type) { onAdClosed(type); });
    adverts->onRewardedVideoCompleted.Subscribe([this](const VmSDK::Text& id) { onRewardedVideoCompleted(id); });

    auto* news = gameObject().AddComponent<VmSDKResponse::cCrossPromoMonitor>();
    m_CrossPromoMonitor = news;
    news->onAutoNewsReady.Subscribe([this](bool ready) {
        engine::Log::Info(std::string("[CROSSPROMO] onAutoNewsReady ") + (ready ? "true" : "false"));
        OnAutoNewsReady(ready);
    });
    news->onManualNewsReady.Subscribe(
        [](bool ready) { engine::Log::Info(std::string("[CROSSPROMO] onManualNewsReady ") + (ready ? "true" : "false")); });
    news->onAutoNewsClosed.Subscribe([this] {
        engine::Log::Info("[CROSSPROMO] onAutoNewsClosed");
        OnNewsEnded(CrossPromoType::AUTO);
    });
    news->onManualNewsClosed.Subscribe([this] { OnNewsEnded(CrossPromoType::MANUAL); });

    // On this channel the second banner page entry replaces the first, so both slots hold the same
    // entry. It has to happen before the helper below is given the list, and a list with fewer
    // than two entries stays as it is.
    if (Channel() == MC::M_baidu && m_PagesWithBannerAds.size() >= 2) m_PagesWithBannerAds[0] = m_PagesWithBannerAds[1];

    Banners.m_BannerAds = std::make_unique<cBannerAdHelper>(m_PagesWithBannerAds, m_PagesBlockingBannerAds, adverts, *this);
    Banners.UpdateBanners = std::make_unique<cUpdateBannerHelper>(*this);
}

void cAdvertsManager::OnDestroy() {
    // Both helpers were given a reference to this manager, so they are released when it is
    // destroyed.
    Banners.m_BannerAds.reset();
    Banners.UpdateBanners.reset();
}

void cAdvertsManager::PrepareInputBlocking() {
    if (cInputManager* input = Main::InputManager.get()) input->SetInputBlockerActive(cInputManager::AdFramework, true);
}

// ---- every frame ----

void cAdvertsManager::Update() {
    if (m_AnticipatingFlags != 0) {
        // Unscaled time is needed here: a soft pause sets the time scale to 0, and a scaled clock
        // would then never reach the limit.
        m_fTimeout += engine::Time::unscaledDeltaTime();
        // The comparison is strict. With a limit of 3 s and frames of 0.5 s, the sixth frame
        // reaches 3.0 and still waits, and the seventh reaches 3.5 and gives up.
        if (m_fTimeout > m_ShowAdvertTimeout) {
            if (testFlag(m_AnticipatingFlags, Bit(AdType::REWARDED))) PageCalls::Hide(kWho, cPage::VIDEO_LOADING_SCREEN);
            m_AnticipatingFlags = 0;
        }
    }
    // Comes after the timeout check, so the frame that gives up waiting can already start counting
    // towards the next fetch.
    if (m_ShowingFlags == 0 && m_AnticipatingFlags == 0) UpdateFetch(AdType::REWARDED);
    if (m_HaveShowNewsFuture) PollNewsFutures();
}

// Counts down to the next load of an advert kind and starts it. Nothing is counted while the kind
// is loaded, on screen or loading, so the delay set by a close or a failure runs only once the
// kind is idle.
void cAdvertsManager::UpdateFetch(AdType type) {
    const int bit = Bit(type);
    if (!ConfigurationReady() || m_AdReady[bit] || testFlag(m_ShowingFlags, bit) || testFlag(m_FetchingFlags, bit)) return;
    const float dt = engine::Time::unscaledDeltaTime();
    // The wait starts at 0, so the first eligible frame fetches at once. After a failed load the
    // wait is 5 s: with frames of 0.5 s, nine frames bring it down to 0.5, and the tenth finds 0.5
    // >= 0.5 and fetches.
    if (dt >= m_AdCacheTime[bit]) {
        m_AdCacheTime[bit] = 0;
        // Set before the SDK call and cleared by the load events, so later frames do not ask again
        // while a load is running.
        Set(m_FetchingFlags, bit);
        if (type == AdType::REWARDED) VmSDK::fetchRewardedVideoAd();
    } else {
        m_AdCacheTime[bit] -= dt;
    }
}

void cAdvertsManager::PollNewsFutures() {
    // The two results are read the opposite way round: true ends the automatic news, false the
    // manual one; the other answer leaves the news showing until its closed event.
    if (m_ShowAutoNewsFuture && m_ShowAutoNewsFuture->IsDone()) {
        if (m_ShowAutoNewsFuture->Result()) OnNewsEnded(CrossPromoType::AUTO);
        m_ShowAutoNewsFuture.reset();
    }
    if (m_ShowManualNewsFuture && m_ShowManualNewsFuture->IsDone()) {
        if (!m_ShowManualNewsFuture->Result()) OnNewsEnded(CrossPromoType::MANUAL);
        m_ShowManualNewsFuture.reset();
    }
    // Stays true while either result is pending, so Update keeps polling; a finished future has
    // been dropped above and its result is not handled twice.
    m_HaveShowNewsFuture = m_ShowAutoNewsFuture || m_ShowManualNewsFuture;
}

// ---- the SDK's events ----

void cAdvertsManager::updateSoftPause() {
    // Time scale and audio follow the whole word, not the last event. If two sources pause and one
    // ends, its bit goes but the word is still non-zero, and the game stays paused until the other
    // ends too.
    engine::Time::setTimeScale(m_SoftPauseFlags != 0 ? 0.0f : 1.0f);
    engine::AudioListener::setPause(m_SoftPauseFlags != 0);
}

void cAdvertsManager::onSoftPause(AdType type, bool paused) {
    if (paused)
        Set(m_SoftPauseFlags, Bit(type));
    else
        Clear(m_SoftPauseFlags, Bit(type));
    updateSoftPause();
    Zo_DebugTest::Zo_DebugError("onSoftPause type===" + std::to_string(Bit(type)));
    Zo_DebugTest::Zo_DebugError(std::string("onSoftPause paused===") + (paused ? "True" : "False"));
}

void cAdvertsManager::onAdShowSuccess(AdType type) {
    // Banners are left out of the showing word; otherwise a visible banner would make IsBusy true
    // and stop the rewarded fetch.
    if (type == AdType::BANNER) return;
    // The bit moves from awaited to showing, which ends the timeout in Update while the manager
    // stays busy.
    Clear(m_AnticipatingFlags, Bit(type));
    Set(m_ShowingFlags, Bit(type));
    if (type == AdType::INTERSTITIAL) {
        if (TessarADManager* ads = TessarADManager::Instance()) {
            ads->IsShowInterstitialSuccessed = true;
            ads->StartNextInterstitalAD = true;
        }
    } else if (type == AdType::REWARDED) {
        // The cap is charged when the video appears, not when it is completed, so a video that is
        // closed early still counts.
        if (const std::optional<std::string> capKey = getRewardedVideoCapKey(m_VideoRewardItem))
            m_RewardedVideoJournal->RecordShowSuccess(REWARDED_VIDEO_CAP_KEY, *capKey);
        // Starts the loading page's way out. A reward that arrives before that transition ends is
        // held and paid in OnVideoLoadingTransitionOutComplete.
        PageCalls::Hide(kWho, cPage::VIDEO_LOADING_SCREEN);
    }
}

void cAdvertsManager::onAdShowFail(AdType type) {
    if (type == AdType::BANNER) return;
    Clear(m_ShowingFlags, Bit(type));
    m_AdCacheTime[Bit(type)] = m_OnSuccessRecacheTime;
    PageCalls::Hide(kWho, cPage::VIDEO_LOADING_SCREEN);
    // The mark makes a later ShowInterstitial try the publisher's general interstitial before it
    // asks the SDK again.
    if (type == AdType::INTERSTITIAL)
        if (TessarADManager* ads = TessarADManager::Instance(); ads && ads->CanshowInterstitialByGeneral(false))
            ads->VmInterstitialShowFail = true;
}

void cAdvertsManager::onAdLoadSuccess(AdType type) {
    Clear(m_FetchingFlags, Bit(type));
    // Stops UpdateFetch for this kind. For rewarded videos it holds until
    // OnVideoLoadingTransitionInComplete uses the loaded video up.
    m_AdReady[Bit(type)] = true;
}

void cAdvertsManager::onAdLoadFail(AdType type, const VmSDK::Text&) {
    Clear(m_FetchingFlags, Bit(type));
    m_AdReady[Bit(type)] = false;
    // A failed load waits longer than a close or a failed show, so a lack of adverts or network
    // does not lead to a request on nearly every frame.
    m_AdCacheTime[Bit(type)] = m_OnFailRecacheTime;
    if (type == AdType::INTERSTITIAL)
        if (TessarADManager* ads = TessarADManager::Instance(); ads && ads->CanshowInterstitialByGeneral(false))
            ads->InterstitialShowReady = true;
}

void cAdvertsManager::onAdClosed(AdType type) {
    if (type == AdType::BANNER) return;
    Clear(m_ShowingFlags, Bit(type));
    m_AdCacheTime[Bit(type)] = m_OnSuccessRecacheTime;
}

// ---- interstitials ----

void cAdvertsManager::ShowInterstitial(const std::string& transitionFrom, const std::string& transitionTo) {
    TessarADManager* ads = TessarADManager::Instance();
    const MC channel = Channel();
    if (channel == MC::M_vivo && !(ads && ads->ADEnable())) return;
    // Works once: the first page change after ReturningFromCompletedBuild shows nothing, and the
    // next follows the usual rules.
    if (m_JustCompletedBuild) {
        m_JustCompletedBuild = false;
        return;
    }
    if (transitionFrom == "ALLOW_NOTIFICATIONS_SCREEN" || transitionFrom == "RATE_ME_SCREEN") return;
    // Kept in a member because OnAutoNewsReady reads it later, when news becomes ready after the
    // page change. The returns above leave the previous value in place.
    m_IsOnTitleScreen = transitionTo == "TITLE_SCREEN" || transitionTo == "TITLE_FTUE_SCREEN";

    bool allowed = false;
    if (ConfigurationReady()) {
        const nlohmann::json& group = Group(Sdk()->ApplicationConfig(), INTERSTITIAL_MANAGER_KEY);
        // Without a usable "mRT" the minimum is 0, so the number of races holds nobody back.
        const std::int64_t minRaces = cRewardedVideoJournal::IntegerValue(group, "mRT").value_or(0);
        const std::int64_t races = Main::SaveDataPlayer() ? Main::SaveDataPlayer()->NumberOfRaces() : 0;
        const bool purchased =
            Main::SaveDataPlayer() && Main::SaveDataPlayer()->GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_PURCHASED);
        // The minimum is limited to 2147483647 before the comparison. With "mRT" at 5, a player
        // with 4 races gets no interstitial and one with 5 does, unless a purchase was made.
        allowed = races >= std::min<std::int64_t>(minRaces, std::numeric_limits<std::int32_t>::max()) && !purchased;
    }
    // News comes before the allowed test, so players who have purchased or have raced too little
    // still get it on a title page.
    if (m_IsOnTitleScreen && VmSDK::isAutoNewsReady()) {
        ShowAutoNews();
        return;
    }
    if (!allowed) return;

    bool free = true;
    // One active blocking page is enough to make this false, and later pages in the list cannot
    // make it true again.
    for (const cBannerAdHelper::sBlockingPage& page : m_PagesBlockingBannerAds) free = free && !Active(page.m_Page);
    if (AnyActive({cPage::GAMEPLAY_SCREEN, cPage::COUNTDOWN_SCREEN, cPage::SHOP_SCREEN, cPage::NOT_ENOUGH_COINS_SCREEN,
                   cPage::NOT_ENOUGH_GEMS_SCREEN, cPage::NOT_ENOUGH_VITALITYS_SCREEN}) ||
        transitionFrom == "JETSKI_SELECT_SCREEN") {
        free = false;
    } else if (AnyActive({cPage::CELEBRATION_SCREEN, cPage::WATCH_VIDEO_AD_SCREEN, cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN}) || !free) {
        // Reached with free already false when a blocking page is on, so the branch below runs
        // only if none of the pages tested here is up.
        free = false;
    } else if (ads && ads->IsShowInterstitialSuccessed) {
        // The success mark of an earlier interstitial is used up here, at the first page change
        // with no blocking page, so the tag is set once per shown interstitial.
        ads->IsShowInterstitialSuccessed = false;
        ads->SetInterstitialShowTag();
    }
    // While this flag is on, which onAdShowSuccess raises for an interstitial, the call ends
    // before any of the adverts below.
    if (ads && ads->StartNextInterstitalAD) return;
    if (free) {
        if (ads && ads->CanshowInterstitialByNative(true)) {
            ads->IsShowInterstitialSuccessed = true;
            return;
        }
        if (ads && ads->VmInterstitialShowFail && ads->CanshowInterstitialByGeneral(true)) {
            ads->IsShowInterstitialSuccessed = true;
            return;
        }
        // The order matters: IsAntiAddictionTimeOut restarts its window when it answers false, and
        // the native check is called only then, at most once per window.
        if (!IsAntiAddictionTimeOut() && VmSDK::CallNativeAntiAddiction()) {
            VmSDK::CallNativeShowIDCardView();
            return;
        }
    }
    // The blocking pages hold back only the publisher's interstitial and the play-time check: the
    // maker's SDK gets the two page names and applies its own rules.
    if (channel != MC::M_oppo && channel != MC::M_vivo && channel != MC::M_uc) {
        VmSDK::showInterstitial(transitionFrom, transitionTo);
    } else if (ads && ads->CanShowOriginalInterstitialAD_Vm() && !ads->CanshowInterstitialByNative(false) &&
               transitionFrom != "ORIGINAL_INTERSTITIAL_AD_SCREEN" && transitionTo != "ORIGINAL_INTERSTITIAL_AD_SCREEN") {
        VmSDK::showInterstitial(transitionFrom, transitionTo);
    }
}

// True means the window is still running, so no check is due. From a start at 0, a call at 12 s
// answers true; one at 30 s answers false and restarts the window, and the next false comes at 60
// s or later.
bool cAdvertsManager::IsAntiAddictionTimeOut() {
    const double now = engine::Time::time();
    if (now < currentGameTime + antiAddictionTimer) return true;
    currentGameTime = now;
    Zo_DebugTest::Zo_DebugError("currentGameTime===" + std::to_string(currentGameTime));
    Zo_DebugTest::Zo_DebugError("IsAntiAddictionTimeOut===False");
    return false;
}

// ---- rewarded videos ----

std::optional<std::string> cAdvertsManager::getRewardedVideoCapKey(Item item) {
    const RewardRow* row = Row(item);
    return row ? std::optional<std::string>(row->capKey) : std::nullopt;
}

std::optional<std::string> cAdvertsManager::getRewardedVideoEventName(Item item) {
    const RewardRow* row = Row(item);
    return row ? std::optional<std::string>(row->eventName) : std::nullopt;
}

std::function<void()> cAdvertsManager::RewardAction(Item item) {
    const RewardRow* row = Row(item);
    if (!row) return {};
    // Copies the member pointer out of the row and keeps this manager by raw pointer, so the
    // function must not be called after the manager is gone.
    return [this, action = row->action] { (this->*action)(); };
}

// Needs a ready configuration and a loaded video, then tests the cap of the whole group and after
// it the cap of the item.
bool cAdvertsManager::IsReadyToShowRewardedVideo(Item item) const {
    const cSDKManager* sdk = Sdk();
    if (!sdk || !sdk->BackendConfigurationReady() || !sdk->ApplicationConfig().is_object() || !m_AdReady[Bit(AdType::REWARDED)])
        return false;
    // These two items skip both caps, though onAdShowSuccess still records their shows under
    // "vCO".
    if (item == Item::VIDEO_MAIN_OPEN || item == Item::VIDEO_SHOP_OPEN) return true;
    const nlohmann::json& caps = Group(sdk->ApplicationConfig(), REWARDED_VIDEO_CAP_KEY);
    if (m_RewardedVideoJournal->IsCapReached(REWARDED_VIDEO_CAP_KEY, caps)) return false;
    const std::optional<std::string> key = getRewardedVideoCapKey(item);
    // A key that is missing from the group sets no limit for its item.
    if (key && caps.contains(*key) && m_RewardedVideoJournal->IsCapReached(*key, Group(caps, key->c_str()))) return false;
    return true;
}

// Only prepares the state and opens the loading page; the SDK is asked once that page is fully in.
// Clearing the flag and the action drops what an earlier video left behind, so this video can pay
// exactly one reward.
void cAdvertsManager::ShowRewardedVideo(Item item) {
    m_VideoRewardActionSet = false;
    m_VideoRewardItem = item;
    m_VideoRewardAction = {};
    PageCalls::Show(kWho, cPage::VIDEO_LOADING_SCREEN);
}

void cAdvertsManager::OnVideoLoadingTransitionInComplete() {
    // The loaded video counts as used from here, whether or not it then shows, so UpdateFetch
    // loads another one later.
    m_AdReady[Bit(AdType::REWARDED)] = false;
    m_fTimeout = 0;
    // Has to come before the input is blocked: the input manager lifts the block when this manager
    // is not busy, and this bit is what makes it busy. The timeout restarts just before, so time
    // from an earlier wait does not count.
    Set(m_AnticipatingFlags, Bit(AdType::REWARDED));
    PrepareInputBlocking();
    VmSDK::showRewardedVideoAd();
}

void cAdvertsManager::OnVideoLoadingTransitionOutComplete() {
    // Moved out before the call, so the reward runs once even if it leads back here. The member is
    // then emptied explicitly because a moved-from std::function has an unspecified state.
    std::function<void()> action = std::move(m_VideoRewardAction);
    m_VideoRewardAction = {};
    if (action) action();
}

void cAdvertsManager::onRewardedVideoCompleted(const VmSDK::Text& providerId) {
    nlohmann::json data = nlohmann::json::object();
    if (providerId) data["providerId"] = *providerId;
    // Read before the reward runs, so the event names the completed item even if the reward starts
    // something that changes the current one.
    const std::optional<std::string> eventName = getRewardedVideoEventName(m_VideoRewardItem);
    // A repeated completion event for the same video pays nothing more, but it still sends the
    // analytics event below.
    if (!m_VideoRewardActionSet) {
        m_VideoRewardAction = RewardAction(m_VideoRewardItem);
        m_VideoRewardActionSet = true;
        // With the loading page already gone, no further transition would run the stored action,
        // so it is paid at once. Otherwise it waits for OnVideoLoadingTransitionOutComplete.
        if (!Active(cPage::VIDEO_LOADING_SCREEN)) {
            std::function<void()> action = std::move(m_VideoRewardAction);
            m_VideoRewardAction = {};
            if (action) action();
        }
    }
    if (eventName)
        VmSDK::addEvent("complete", "video-offers", std::nullopt, *eventName, std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt, data.dump(), false);
}

// ---- the rewards ----

void cAdvertsManager::ChestOpenReward() {
    // The reward acts on the page that offered it. If that page is no longer active when the video
    // has been completed, nothing is given.
    if (!PageCalls::Active(kWho, cPage::CHESTS_SCREEN)) return;
    if (cChestsScreen* chests = LiveCheck::Need(Main::ChestsScreen, kWho, "ChestsScreen")) chests->OpenFreeChest();
}

void cAdvertsManager::ChestUpgradeReward() {
    if (!PageCalls::Active(kWho, cPage::CHEST_REWARD_SCREEN)) return;
    if (cChestRewardScreen* reward = LiveCheck::Need(Main::ChestRewardScreen, kWho, "ChestRewardScreen")) reward->UpgradeChest();
}

void cAdvertsManager::HouseUpgradeReward() {
    if (!PageCalls::Active(kWho, cPage::BUILD_SCREEN)) return;
    if (cIslandManager* islands = LiveCheck::Need(Main::IslandManager, kWho, "IslandManager")) islands->RewardWithHouseUpgrade();
}

void cAdvertsManager::PropsUpgradeReward() {
    if (!PageCalls::Active(kWho, cPage::BUILD_SCREEN)) return;
    if (cIslandManager* islands = LiveCheck::Need(Main::IslandManager, kWho, "IslandManager")) islands->RewardWithPropsUpgrade();
}

void cAdvertsManager::ChangeRaceType() {
    if (!PageCalls::Active(kWho, cPage::RACE_TYPE_POP_UP_SCREEN)) return;
    if (cRaceTypeScreen* screen = LiveCheck::Need(Main::RaceTypeScreen, kWho, "RaceTypeScreen")) screen->RefreshType();
}

Enums::eChestType cAdvertsManager::VideoMainOpenChest(int r) {
    // Draws 0 to 69 give bronze, 70 to 94 silver and 95 to 99 gold, which is 70, 25 and 5 in 100.
    // A draw of 69 is still bronze and 70 is the first silver.
    return r < 70 ? Enums::eChestType::BRONZE : r < 95 ? Enums::eChestType::SILVER : Enums::eChestType::GOLD;
}

namespace {
// A chest of the type from a random owned island into the shop slot, opened as a free chest.
void OpenShopChest(Enums::eChestType type) {
    cSaveDataComponent_Player::cSaveDataPlayer* record = Main::SaveDataPlayer();
    cIslandManager* islands = LiveCheck::Need(Main::IslandManager, kWho, "IslandManager");
    if (!record) return;
    // Without an island manager the chest comes from RUKO, so the player still gets one.
    const Enums::eIsland island = islands ? islands->GetRandomUnlockedIsland() : Enums::eIsland::RUKO;
    // The chest has to be in the slot before the screen is told to open that slot.
    record->PutChestInSlot(Enums::eChestSlot::SLOT_SHOP, type, island);
    if (cChestsScreen* chests = LiveCheck::Need(Main::ChestsScreen, kWho, "ChestsScreen"))
        chests->OpenChest(Enums::eChestSlot::SLOT_SHOP, Enums::eChestSource::FREE);
}
}  // namespace

void cAdvertsManager::VideoMainOpen() {
    const int r = engine::Random::Range(0, 100);
    Zo_DebugTest::Zo_DebugError("randomNum===" + std::to_string(r));
    OpenShopChest(VideoMainOpenChest(r));
    // The total is kept in the title screen's static counter and stored as a whole, so the saved
    // value is the count and not a step.
    ++cTitleScreen::watchVideoADTimes;
    engine::PlayerPrefs::SetInt("saveWatchVideoTimesKey", cTitleScreen::watchVideoADTimes);
    engine::PlayerPrefs::Save();
}

void cAdvertsManager::VideoShopOpen() {
    // The shop is hidden before the chest is opened, and only if it is active, as the video may
    // end with another page up.
    if (Active(cPage::SHOP_SCREEN)) PageCalls::Hide(kWho, cPage::SHOP_SCREEN);
    OpenShopChest(Enums::eChestType::SHOPVIDEOAD);
    // Stores a fixed 1, so this is a mark that a shop video was watched and not a count.
    engine::PlayerPrefs::SetInt("saveShopADVideoTimesKey", 1);
    engine::PlayerPrefs::Save();
}

// ---- cross-promotion news ----

void cAdvertsManager::ShowAutoNews() {
    // Comes before the SDK call, so the manager is already busy and the input blocked when the
    // news appears.
    OnShowNews(CrossPromoType::AUTO);
    m_ShowAutoNewsFuture = VmSDK::showAutoNews();
    m_HaveShowNewsFuture = true;
}

void cAdvertsManager::ShowManualNews() {
    OnShowNews(CrossPromoType::MANUAL);
    m_ShowManualNewsFuture = VmSDK::showManualNews();
    m_HaveShowNewsFuture = true;
}

void cAdvertsManager::OnAutoNewsReady(bool ready) {
    // Covers news that becomes ready after the title page was entered; ShowInterstitial covers
    // news that was ready before. The two words are tested so that news does not open over an
    // advert that is showing or awaited.
    if (ready && m_IsOnTitleScreen && VmSDK::isAutoNewsReady() && m_ShowingFlags == 0 && m_AnticipatingFlags == 0) ShowAutoNews();
}

void cAdvertsManager::OnShowNews(CrossPromoType type) {
    // Set before PrepareInputBlocking, because the block lasts only while the manager is busy.
    Set(m_ShowingFlags, Bit(type));
    updateSoftPause();
    PrepareInputBlocking();
}

// May run twice for one showing, from the polled result and from the closed event. Clearing a
// cleared bit changes nothing, so the order of the two does not matter.
void cAdvertsManager::OnNewsEnded(CrossPromoType type) {
    Clear(m_SoftPauseFlags, Bit(type));
    Clear(m_ShowingFlags, Bit(type));
    updateSoftPause();
}

JETRACE_COMPONENT(cAdvertsManager)
