#pragma once
// The bridge to the maker's native SDK.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class VmSDK {
public:
    // The app's version as the SDK relay reports it.
    static std::string getAppVersion();

    // One analytics event: ids, up to six values (absent numbers go out as 0 with a presence
    // mask) and whether it is an on-demand event.
    struct AnalyticsEvent {
        std::string eid, gid;
        std::optional<std::string> p1, p2;
        std::optional<std::int64_t> p3, p4;
        std::optional<std::string> p5;
        std::optional<std::int64_t> res;
        std::optional<std::string> data;
        bool isOnDemand = false;
        bool sentAtOnce = false;  // addAndSendEvent
    };
    // Queues an analytics event on the SDK.
    static void addEvent(const std::string& eid, const std::string& gid, std::optional<std::string> p1,
                         std::optional<std::string> p2, std::optional<std::int64_t> p3, std::optional<std::int64_t> p4,
                         std::optional<std::string> p5, std::optional<std::int64_t> res, std::optional<std::string> data,
                         bool isOnDemand);
    // The presence mask of an event's optional numbers: p3 1, p4 2, res 4.
    static int PresenceMask(const AnalyticsEvent& e);

    // Sends an analytics event at once (the same values as addEvent).
    static void addAndSendEvent(const std::string& eid, const std::string& gid, std::optional<std::string> p1,
                                std::optional<std::string> p2, std::optional<std::int64_t> p3,
                                std::optional<std::int64_t> p4, std::optional<std::string> p5,
                                std::optional<std::int64_t> res, std::optional<std::string> data, bool isOnDemand);

    // Headless there is no SDK: every event is handed to this listener (tools, tests).
    using EventListener = std::function<void(const AnalyticsEvent&)>;
    static void SetEventListener(EventListener listener);

    // Whether the device is online, as the studio's relay reports it. Headless the device is
    // offline unless a tool or test says otherwise (SetOnline); a world reset goes back to offline.
    static bool isOnline();
    static void SetOnline(bool online);
    // Tells the SDK to set ad tracking enabled to the negation of `disable`.
    static void disableAdTracking(bool disable);
    // Opens the SDK's own rate-this-app dialog.
    static void openRateThisApp();
    // Opens the SDK's video gallery, naming the screen it was opened from.
    static void openVideoGallery(const std::string& sourceScreenName);

    // What the stand-in SDK was told (tools, tests); reset with the world.
    struct Requests {
        std::optional<bool> adTrackingEnabled;
        int rateThisAppOpened = 0;
        std::optional<std::string> videoGallerySource;
        int bannerShown = 0;  // SetNexoShowBanner calls
    };
    static const Requests& LastRequests();

    // ---- remote configuration: static calls on the SDK's main class com.velmora.vmsdk.VmSDK and
    // the studio relay com.brakken.vmbridge.RLY through the Java bridge. Without the Java class
    // (no SDK on this platform), for a null answer or when the call raises a Java exception
    // (logged), there is no text. ----
    // The SDK's remote app configuration, a JSON object ("getExtConfig").
    static std::optional<std::string> getAppConfiguration();
    // The URL list of the remote configuration tables, a JSON array ("getCDNItemsConfiguration").
    static std::optional<std::string> getCDNItemsConfiguration();
    // The names of the on-demand analytics events ("VmSDK_getOnDemandEventsList", a JSON array of
    // strings); none for no text or a text that is not such an array.
    static std::optional<std::vector<std::string>> getOnDemandEventsList();

    // ---- cloud user state: the SDK's user-state class. The native side answers each request later
    // with the message "RestoreResponse" ("<HTTP code>:<body>") to the object that registered
    // with the class's static "setMonitor" (VmSDKResponse::cUserStateMonitor). ----
    static constexpr const char* USER_STATE_CLASS = "com.velmora.vmsdk.UserState";
    // Passes the four texts to the user-state service ("restoreStateForApp"), which sends the cloud
    // user-state request; true when the service took it (its answer comes later). Without the Java
    // class (no SDK on this platform, a warning) or when the call raises a Java exception (logged)
    // nothing was sent and no answer will come: false. The signature is never logged.
    static bool restoreStateForApp(const std::string& endpoint, const std::string& signatureMagic,
                                   const std::string& forceOverwriteMode, const std::string& payloadString);

    // ---- the edition's host: static calls on its Java bridge class NexoNativeJava in the app's own
    // package, looked up at each call. A Java failure (a missing class included) is logged and the
    // game goes on. ----
    // "<application identifier>.NexoNativeJava"
    static std::string EditionBridgeClassName();
    // Opens the edition's permission set-up ("setUpPermissions").
    static void GotoPermissionSetting();
    // Asks the host to clear all application data ("clearApplicationData"); nothing at all while
    // the second clear-user-data page has cantDeleteData set.
    static void GotoDeleteUserDataByAndroid();
    // The edition's web views ("showWebView" with "probabilities", "person_info", "info_shared").
    static void OpenProbabilitesByAndroid();
    static void OpenInfoListByAndroid();
    static void OpenThirdShareListByAndroid();

    // ---- banner advert ----
    // Shows the maker's banner advert and asks the host to place it. The advert itself is not
    // built on this platform: the calls are counted in LastRequests().bannerShown.
    static void SetNexoShowBanner();
};
