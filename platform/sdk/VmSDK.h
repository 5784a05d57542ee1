#pragma once
// The bridge to the maker's native SDK: every operation is one static call of a Java method, by
// a fixed name and signature (platform/sdk/VmSDKJava.h), on one of the SDK's ten Java classes.
// Texts go as java.lang.String (a null text stays null), numbers as java.lang.Integer and
// java.lang.Long, flags as java.lang.Boolean. Answers the SDK gives later come back as native
// messages to the monitors (VmSDKResponse) or as flag words they read.
//
// The nine class references (the SDK's main class and the eight relays) are bound together, in
// that order, before the first operation, and again after a World reset (a new launch). The
// relay, SDK and user-state operations carry no guard: a Java error reaches the caller as an
// engine::JavaException. The edition's class (NexoNativeJava in the app's own package) is looked
// up at every call, and its operations are guarded: a failure is logged on the operation's own
// channel and the operation returns normally.
//
// Fifteen operations must run on the Android UI thread: they are posted there
// (VmSDKAsync::UiThreadFuture) and return their future at once.
//
// Headless, the classes are the stand-in platform/sdk/FakeMakerSdk, which answers "offline".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/Future.h"
#include "platform/sdk/VmSDKJava.h"

class VmSDK {
public:
    enum class AdType : std::int32_t { BANNER = 0, INTERSTITIAL = 1, REWARDED = 2, VIDEOGALLERY = 3 };
    enum class AgeGateGender : std::int32_t { None = 0, Male = 1, Female = 2 };
    enum class CouponVerificationStatus : std::int32_t {
        VERIFIED = 0,
        FAIL_MISSING_PARAMETERS = 1,
        FAIL_WRONG_SIGNATURE = 2,
        FAIL_COUPON_ALREADY_VERIFIED = 3,
        FAIL_COUPON_DOES_NOT_EXIST = 4,
    };

    using Text = std::optional<std::string>;  // a Java string: none is null
    using FuturePtr = std::shared_ptr<VmSDKAsync::Future<>>;
    using BoolFuturePtr = std::shared_ptr<VmSDKAsync::Future<bool>>;

    // ---- the studio relay com.brakken.vmbridge.RLY ----
    // The installed app's version ("VersionInfo_getAppVersion"; a null answer reads as "").
    static std::string getAppVersion();
    static Text getSDKVersion();
    static Text getAdsSDKVersion();
    // The on-demand event names (VmSDKValueConversion::deserializeAsStringArray of the answer).
    static std::optional<std::vector<std::string>> getOnDemandEventsList();
    // The hashed device id; never logged.
    static Text getUDIDHash();
    // An analytics event ("VmSDK_addEvent", queued by the SDK) and one that leaves at once
    // ("VmSDK_addAndSendEvent"). Eleven Java arguments: the presence mask (bit 0 p3, bit 1 p4,
    // bit 2 res), eid, gid, p1, p2, p3, p4, p5, res, data, isOnDemand; an absent number goes as 0.
    static void addEvent(const Text& eid, const Text& gid, const Text& p1, const Text& p2, std::optional<std::int64_t> p3,
                         std::optional<std::int64_t> p4, const Text& p5, std::optional<std::int64_t> res, const Text& data,
                         bool isOnDemand);
    static void addAndSendEvent(const Text& eid, const Text& gid, const Text& p1, const Text& p2,
                                std::optional<std::int64_t> p3, std::optional<std::int64_t> p4, const Text& p5,
                                std::optional<std::int64_t> res, const Text& data, bool isOnDemand);
    // The available products come later as the message BillingBecomesAvailable.
    static void checkBillingSupported(const std::vector<std::string>& iap_ids);
    static bool purchasingAvailable();
    static bool startPurchasing(const Text& productId);
    static Text getPrice(const Text& productId);
    static bool isConsumable(const Text& productId);
    static bool isSubscription(const Text& productId);
    static FuturePtr openRateThisApp();  // posted
    // Sends Boolean !disable.
    static void disableAdTracking(bool disable);
    static bool isOnline();
    static bool isRegisteredForPush();
    // 2: show the age gate; 1: show it until the age-gate tutorial step is done; else none.
    static std::int32_t mustShowAgeGate();
    static void setUserGender(AgeGateGender userGender);
    static void setUserBirthYear(std::int32_t usersBirthYear);
    static void setCountryCodeOverride(const Text& countryCode);
    static std::optional<std::vector<std::string>> getValidCountryCodes();
    static bool isVideoGalleryAvailable();
    // The crash report (VmSDKCrashReporting).
    static void saveExceptionWithMessage(const Text& message, const Text& stacktrace);
    static void sendLogs(const Text& recipientEmail, const Text& subject, const Text& body,
                         const std::vector<std::string>& attachmentPaths);

    // ---- the SDK's main class com.velmora.vmsdk.VmSDK ----
    static Text getAdConfigurationParameters();
    // The remote application configuration, a JSON object ("getExtConfig").
    static Text getAppConfiguration();
    static Text getUpdateBanner();
    static Text getCDNItemsConfiguration();
    static Text getIAPuPacks();
    static Text getPrivacyPolicyURL(bool forceDefault);
    static bool showPrivo();
    static bool showEprivacy();
    static Text getDeviceAdvertisingId();
    static void addEventInAppPurchase(const Text& productId, const Text& productName, const Text& currency,
                                      std::int32_t quantity, std::int32_t value);
    static void addEventAchievementComplete(const Text& achievementId);
    static void addEventSelectContent(const Text& contentId);
    static void addEventTutorialBegin(const Text& stepId);
    static void addEventTutorialComplete(const Text& stepId);
    static void addEventLevelUp(const Text& levelId);
    static void addEventLevelComplete(const Text& levelId);
    static void addEventEarnVirtualCurrency(const Text& currencyId, const Text& gameplayId, std::int32_t currencyChange,
                                            std::int32_t currencyBalance);
    static void addEventSpendVirtualCurrency(const Text& currencyId, const Text& gameplayId, std::int32_t currencyChange,
                                             std::int32_t currencyBalance);
    // The negation of the SDK's "getAdTrackingEnabledStatus".
    static bool isAdTrackingDisabled();
    static bool mustShowGenderGate();
    static bool didUserPassAgeGate();
    static Text getCurrentCountryCode();
    static bool mustShowCountryCodeOverrideEnabled();
    // 1: ask for the initial ad consent; 2: ask for updated consent; else no question.
    static std::int32_t mustShowGdprConsent();
    static Text getGdprConsentProviders(std::int32_t fromScreen);
    static void setGdprConsentProviders(const Text& consentList);
    static bool isGdprConsentRequired();
    static FuturePtr showInterstitial(const Text& transitionFrom, const Text& transitionTo);  // posted
    static Text getManualNewsImageFilePath();
    static bool isAutoNewsReady();
    static bool isManualNewsReady();
    static BoolFuturePtr showAutoNews();    // posted; the Java answer
    static BoolFuturePtr showManualNews();  // posted; the Java answer

    // ---- the advertising relay com.brakken.vmbridge.ADC ----
    static FuturePtr showBannerAd();   // posted
    static FuturePtr hideBannerAd();   // posted
    static FuturePtr pauseBanner();    // posted
    static FuturePtr resumeBanner();   // posted
    static FuturePtr setBannerBottomPosition(bool isBottomPositioned);  // posted
    static std::int32_t getBannerAdHeight();
    static FuturePtr fetchRewardedVideoAd();  // posted
    static FuturePtr showRewardedVideoAd();   // posted
    // Posted; the screen name is not passed on.
    static FuturePtr openVideoGallery(const Text& sourceScreenName);
    static void showAdsDebugMenu();

    // ---- the user-state relay com.brakken.vmbridge.USC ----
    // The cloud user-state request; the answer comes as the message RestoreResponse. The
    // signature is never logged.
    static void restoreStateForApp(const Text& endpoint, const Text& signatureMagic, const Text& forceOverwriteMode,
                                   const Text& payloadString);
    // The coupon request; the answer comes as the message CouponResponse.
    static void redeemCoupon(const Text& code, const Text& signatureMagic);

    // ---- the purchase, cross-promotion and push relays ----
    static void consume(const Text& productId);
    static void consumeDebug();
    // The news button image ("readManualNewsImageFile", a Java byte[]); none for a null answer.
    static std::optional<std::vector<std::uint8_t>> getManualNewsImageRepresentation();
    static FuturePtr subscribeToPushNotifications();    // posted
    static FuturePtr unsubscribeToPushNotifications();  // posted

    // ---- no Java class ----
    // The publisher app id, "9".
    static std::string NexogetAppid();
    // The publisher app key (VmSDKSettings); never logged.
    static const std::string& NexogetAppkey();
    static void restorePurchases() {}
    static void startSubscribingToPushNotifications() {}

    // ---- the edition's host NexoNativeJava (guarded) ----
    static std::string EditionBridgeClassName();
    // The player's open id ("getOpenid"), the empty text when the call fails; never logged.
    static std::string NexogetOpenid();
    // Posts showBannerAd (not on the M_baidu channel), then "ShowBanner"(false).
    static void SetNexoShowBanner();
    static void SetBannerAtBottom(bool isEnter);
    // The play-time check ("isPlayedTimerEnd"): its answer, kept; the last good one when it fails.
    static bool CallNativeAntiAddiction();
    static bool canShowAntiAddictionDialog();
    static void CallNativeShowIDCardView();
    static void GotoPermissionSetting();
    // Nothing at all while the second clear-user-data page has cantDeleteData set.
    static void GotoDeleteUserDataByAndroid();
    static void OpenProbabilitesByAndroid();
    static void OpenInfoListByAndroid();
    static void OpenThirdShareListByAndroid();
    // "showWebView" with that page (also VmWebSoftViewDialog's); a failure is the visible debug
    // line `failurePrefix` followed by the Java error.
    static void ShowEditionWebView(const std::string& page, const std::string& failurePrefix);

    // ---- the monitors' side (VmSDKResponse) ----
    // "setMonitor" of a relay: the monitor object's name, or null when it goes.
    static void setMonitor(VmSDKJava::eClass relay, const Text& objectName);
    // The relay's flag word ("update").
    static std::int32_t update(VmSDKJava::eClass relay);
    // Acknowledges a purchase event to the purchase relay ("eventObserved").
    static void eventObserved();

    // The presence mask of the three optional numbers.
    static std::int32_t PresenceMask(std::optional<std::int64_t> p3, std::optional<std::int64_t> p4,
                                     std::optional<std::int64_t> res);
};
