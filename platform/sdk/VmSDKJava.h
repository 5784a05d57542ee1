#pragma once
// The Java side of the maker's SDK as the bridge calls it, written once: the ten Java classes
// (the SDK's main class, the studio's eight relay classes and the edition's own bridge class)
// and every static method the game calls on them, with its JNI signature. VmSDK calls each
// method by exactly this name and signature; the headless stand-in (FakeMakerSdk) defines
// exactly these. Arguments are boxed (java.lang.Integer, Long, Boolean; a null text stays
// null); results come back as strings, booleans, integers or objects.
#include <cstddef>
#include <string>
#include <string_view>

namespace VmSDKJava {

// The first nine are bound once at class initialisation of VmSDK, in this order; the edition's
// class is looked up at every call.
enum class eClass : int {
    SDK,            // com.velmora.vmsdk.VmSDK
    RELAY,          // com.brakken.vmbridge.RLY: events, purchases, age gate, country, versions, crash reports
    USER_STATE,     // com.brakken.vmbridge.USC: cloud user state and coupons
    PURCHASE,       // com.brakken.vmbridge.PRC: purchase consumption and the purchase monitor
    CONFIGURATION,  // com.brakken.vmbridge.CFC: the configuration monitor
    AGE_GATE,       // com.brakken.vmbridge.AGM: the age-gate monitor
    ADVERTISING,    // com.brakken.vmbridge.ADC: banners, rewarded video, video gallery
    CROSS_PROMO,    // com.brakken.vmbridge.CPC: the cross-promotion news image and monitor
    PUSH,           // com.brakken.vmbridge.PHC: push subscription and monitor
    EDITION,        // <application identifier>.NexoNativeJava: the edition's Android host
};
inline constexpr std::size_t BOUND_CLASSES = 9;
inline constexpr std::size_t CLASS_COUNT = 10;

// The class's full Java name (the edition's follows the application identifier).
std::string ClassName(eClass cls);

struct Method {
    eClass cls;
    std::string_view name;
    std::string_view signature;
};

// clang-format off
inline constexpr Method kMethods[] = {
    // ---- the studio relay (25 operations)
    {eClass::RELAY, "VersionInfo_getAppVersion", "()Ljava/lang/String;"},
    {eClass::RELAY, "VersionInfo_getSDKVersion", "()Ljava/lang/String;"},
    {eClass::RELAY, "VersionInfo_getAdsSDKVersion", "()Ljava/lang/String;"},
    {eClass::RELAY, "VmSDK_getOnDemandEventsList", "()Ljava/lang/String;"},
    {eClass::RELAY, "VmSDK_getUDIDHash", "()Ljava/lang/String;"},
    {eClass::RELAY, "VmSDK_addEvent", "(Ljava/lang/Integer;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/Long;Ljava/lang/Long;Ljava/lang/String;Ljava/lang/Long;Ljava/lang/String;Ljava/lang/Boolean;)V"},
    {eClass::RELAY, "VmSDK_addAndSendEvent", "(Ljava/lang/Integer;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/Long;Ljava/lang/Long;Ljava/lang/String;Ljava/lang/Long;Ljava/lang/String;Ljava/lang/Boolean;)V"},
    {eClass::RELAY, "PurchaseManager_checkBillingSupported", "(Ljava/lang/String;)V"},
    {eClass::RELAY, "PurchaseManager_isBillingAvailable", "()Z"},
    {eClass::RELAY, "PurchaseManager_buy", "(Ljava/lang/String;)Z"},
    {eClass::RELAY, "PurchaseManager_getPrice", "(Ljava/lang/String;)Ljava/lang/String;"},
    {eClass::RELAY, "PurchaseManager_isConsumable", "(Ljava/lang/String;)Z"},
    {eClass::RELAY, "PurchaseManager_isSubscription", "(Ljava/lang/String;)Z"},
    {eClass::RELAY, "VmSDK_openRateThisApp", "()V"},
    {eClass::RELAY, "VmSDK_setAdTrackingEnabledStatus", "(Ljava/lang/Boolean;)V"},
    {eClass::RELAY, "Util_isOnline", "()Z"},
    {eClass::RELAY, "VmSDK_getIsSubscribedToPush", "()Z"},
    {eClass::RELAY, "VmSDK_mustShowAgeGate", "()I"},
    {eClass::RELAY, "VmSDK_setUserGender", "(Ljava/lang/Integer;)V"},
    {eClass::RELAY, "VmSDK_setUserBirthYear", "(Ljava/lang/Integer;)V"},
    {eClass::RELAY, "VmSDK_saveCountryAndSendEvent", "(Ljava/lang/String;)V"},
    {eClass::RELAY, "VmSDK_getValidCountryCodes", "()Ljava/lang/String;"},
    {eClass::RELAY, "VmSDK_isVideoGalleryAvailable", "()Z"},
    {eClass::RELAY, "VmSDK_saveAndSendStackTrace", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {eClass::RELAY, "VmSDK_sendLogs", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    // ---- the SDK's main class (33 operations)
    {eClass::SDK, "getAdConfig", "()Ljava/lang/String;"},
    {eClass::SDK, "getExtConfig", "()Ljava/lang/String;"},
    {eClass::SDK, "getUpdateBanner", "()Ljava/lang/String;"},
    {eClass::SDK, "getCDNItemsConfiguration", "()Ljava/lang/String;"},
    {eClass::SDK, "getIapuPacks", "()Ljava/lang/String;"},
    {eClass::SDK, "getPrivacyURL", "(Ljava/lang/Boolean;)Ljava/lang/String;"},
    {eClass::SDK, "showPrivo", "()Z"},
    {eClass::SDK, "showEprivacy", "()Z"},
    {eClass::SDK, "getAdvertisingId", "()Ljava/lang/String;"},
    {eClass::SDK, "addEventInAppPurchase", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/Integer;Ljava/lang/Integer;)V"},
    {eClass::SDK, "addEventAchievementComplete", "(Ljava/lang/String;)V"},
    {eClass::SDK, "addEventSelectContent", "(Ljava/lang/String;)V"},
    {eClass::SDK, "addEventTutorialBegin", "(Ljava/lang/String;)V"},
    {eClass::SDK, "addEventTutorialComplete", "(Ljava/lang/String;)V"},
    {eClass::SDK, "addEventLevelUp", "(Ljava/lang/String;)V"},
    {eClass::SDK, "addEventLevelComplete", "(Ljava/lang/String;)V"},
    {eClass::SDK, "addEventEarnCurrency", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/Integer;Ljava/lang/Integer;)V"},
    {eClass::SDK, "addEventSpendCurrency", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/Integer;Ljava/lang/Integer;)V"},
    {eClass::SDK, "getAdTrackingEnabledStatus", "()Z"},
    {eClass::SDK, "mustShowGenderGate", "()Z"},
    {eClass::SDK, "isAgeGatePassed", "()Z"},
    {eClass::SDK, "getCountryCode", "()Ljava/lang/String;"},
    {eClass::SDK, "isCountryCodeOverrideEnabled", "()Z"},
    {eClass::SDK, "mustShowGdprConsent", "()I"},
    {eClass::SDK, "getGdprConsentProviders", "(Ljava/lang/Integer;)Ljava/lang/String;"},
    {eClass::SDK, "setGdprConsentProviders", "(Ljava/lang/String;)V"},
    {eClass::SDK, "isGdprConsentRequired", "()Z"},
    {eClass::SDK, "showInterstitial", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {eClass::SDK, "getManualNewsButtonPath", "()Ljava/lang/String;"},
    {eClass::SDK, "isAutoNewsReady", "()Z"},
    {eClass::SDK, "isManualNewsReady", "()Z"},
    {eClass::SDK, "showAutoNews", "()Z"},
    {eClass::SDK, "showManualNews", "()Z"},
    // ---- the advertising relay (10 operations and the monitor)
    {eClass::ADVERTISING, "showBannerAd", "()V"},
    {eClass::ADVERTISING, "hideBannerAd", "()V"},
    {eClass::ADVERTISING, "pauseBanner", "()V"},
    {eClass::ADVERTISING, "resumeBanner", "()V"},
    {eClass::ADVERTISING, "setBannerBottomPosition", "(Ljava/lang/Boolean;)V"},
    {eClass::ADVERTISING, "getBannerAdHeight", "()I"},
    {eClass::ADVERTISING, "fetchRewardedVideoAd", "()V"},
    {eClass::ADVERTISING, "showRewardedVideoAd", "()V"},
    {eClass::ADVERTISING, "openVideoGallery", "()V"},
    {eClass::ADVERTISING, "showAdsDebugMenu", "()V"},
    {eClass::ADVERTISING, "setMonitor", "(Ljava/lang/String;)V"},
    // ---- the user-state relay
    {eClass::USER_STATE, "restoreStateForApp", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {eClass::USER_STATE, "redeemCoupon", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {eClass::USER_STATE, "setMonitor", "(Ljava/lang/String;)V"},
    // ---- the purchase relay
    {eClass::PURCHASE, "consume", "(Ljava/lang/String;)V"},
    {eClass::PURCHASE, "consumeDebug", "()V"},
    {eClass::PURCHASE, "setMonitor", "(Ljava/lang/String;)V"},
    {eClass::PURCHASE, "eventObserved", "()V"},
    // ---- the monitor relays: configuration, age gate, cross-promotion, push
    {eClass::CONFIGURATION, "setMonitor", "(Ljava/lang/String;)V"},
    {eClass::AGE_GATE, "setMonitor", "(Ljava/lang/String;)V"},
    {eClass::AGE_GATE, "update", "()I"},
    {eClass::CROSS_PROMO, "readManualNewsImageFile", "()Ljava/lang/Object;"},
    {eClass::CROSS_PROMO, "setMonitor", "(Ljava/lang/String;)V"},
    {eClass::CROSS_PROMO, "update", "()I"},
    {eClass::PUSH, "subscribeToPushNotifications", "()V"},
    {eClass::PUSH, "unsubscribeToPushNotifications", "()V"},
    {eClass::PUSH, "setMonitor", "(Ljava/lang/String;)V"},
    {eClass::PUSH, "update", "()I"},
    // ---- the edition's host: the bridge's operations, then what the publisher layer asks of it
    {eClass::EDITION, "getOpenid", "()Ljava/lang/String;"},
    {eClass::EDITION, "ShowBanner", "(Ljava/lang/Boolean;)V"},
    {eClass::EDITION, "setBannerAtBottom", "(Ljava/lang/Boolean;)V"},
    {eClass::EDITION, "isPlayedTimerEnd", "()Z"},
    {eClass::EDITION, "showIDCardView", "()V"},
    {eClass::EDITION, "setUpPermissions", "()V"},
    {eClass::EDITION, "clearApplicationData", "()V"},
    {eClass::EDITION, "showWebView", "(Ljava/lang/String;)V"},
    {eClass::EDITION, "getChannel", "()Ljava/lang/String;"},
    {eClass::EDITION, "getTrackSdkConfig", "()Ljava/lang/String;"},
    {eClass::EDITION, "getPhoneBang", "()Ljava/lang/String;"},
    {eClass::EDITION, "getVersion", "()Ljava/lang/String;"},
    {eClass::EDITION, "ActivitySignature", "(Ljava/lang/String;)Ljava/lang/String;"},
    {eClass::EDITION, "NativeInterstitial", "(Ljava/lang/String;)V"},
};
// clang-format on

// The method of that class and name; a name that is not in the table does not compile.
consteval const Method& Find(eClass cls, std::string_view name) {
    for (const Method& m : kMethods)
        if (m.cls == cls && m.name == name) return m;
    throw "not a method of the maker's SDK";
}

// The same at run time (tools and tests); null when there is none.
const Method* Lookup(eClass cls, std::string_view name);

}  // namespace VmSDKJava
