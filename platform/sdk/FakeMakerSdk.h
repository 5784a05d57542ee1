#pragma once
// The headless stand-in of the maker's SDK: the ten Java classes of VmSDKJava with every method
// the game calls, as classes of the engine's Java runtime. It belongs to this platform's start
// set (engine::JavaRuntime::AddStandIn), so every run and every test meets the classes as a
// device would; Install resets it at any time.
//
// By default it answers "offline": null texts, false, 0, flag words of "nothing new", no
// monitors; the application version (VersionInfo_getAppVersion) is the engine's. Every call is
// journaled (class, method, arguments with their Java types, the calling thread), also the
// calls of posted operations, which the UI thread makes.
//
// Tests script it: an answer, a computed answer or a Java exception per method; they read the
// object names given to "setMonitor" and send native messages to them as the SDK's native side
// does (Send), and set the flag words ("update"). A World reset installs it afresh.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"
#include "engine/utilities/Subscription.h"
#include "platform/sdk/VmSDKJava.h"

class FakeMakerSdk {
public:
    using eClass = VmSDKJava::eClass;

    // Every 2-bit field "nothing to report".
    static constexpr std::int32_t NOTHING_NEW = static_cast<std::int32_t>(0xAAAAAAAAu);

    struct Argument {
        std::string type;  // the Java type of the parameter: "java.lang.String", "java.lang.Integer", ...
        engine::JavaValue value;
        bool operator==(const Argument&) const = default;
    };
    struct Call {
        eClass cls;
        std::string className;  // the Java class's full name
        std::string method;
        std::vector<Argument> args;
        std::string thread;  // engine::Threads::CurrentName of the caller: "main", "ui", ...
    };
    // An analytics event as the relay received it ("VmSDK_addEvent" or "VmSDK_addAndSendEvent"):
    // the eleven arguments decoded, the numbers the mask marks absent as none.
    struct AnalyticsEvent {
        std::optional<std::string> eid, gid, p1, p2;
        std::optional<std::int64_t> p3, p4;
        std::optional<std::string> p5;
        std::optional<std::int64_t> res;
        std::optional<std::string> data;
        bool isOnDemand = false;
        std::int32_t mask = 0;
        bool sentAtOnce = false;  // addAndSendEvent
        std::string thread;
    };
    using Body = std::function<engine::JavaValue(std::span<const engine::JavaValue> args)>;

    // (Re)defines the ten classes with their offline answers, empties the journal and forgets
    // scripts and monitors. Observers stay.
    static void Install();

    // ---- scripting (a method not in VmSDKJava is refused with std::invalid_argument) ----
    static void SetAnswer(eClass cls, std::string_view method, engine::JavaValue answer);
    static void SetBody(eClass cls, std::string_view method, Body body);
    // The method raises that Java exception.
    static void Throw(eClass cls, std::string_view method, std::string exceptionClass, std::string message);
    // Back to the offline answer.
    static void ClearScript(eClass cls, std::string_view method);
    // The relay's "Util_isOnline".
    static void SetOnline(bool online);
    // The relay's "VmSDK_getIsSubscribedToPush": the device's own answer, not the network's.
    static void SetSubscribedToPush(bool subscribed);

    // ---- the native side ----
    // The name the class's monitor gave "setMonitor"; none before or after (null).
    static std::optional<std::string> MonitorName(eClass cls);
    // Sends the native message to the monitor of the relay that carries it (RestoreResponse and
    // CouponResponse the user-state relay, BackendConfiguration the configuration relay, AdEvent,
    // SoftPause, _GetNativeAd and _SetScreenResolution the advertising relay, the purchase
    // messages the purchase relay, AgeGateUpdate, CrossPromoUpdate and PushUpdate their
    // relays). False, and nothing sent, without a registered monitor.
    static bool Send(const std::string& message, const std::string& text);

    // ---- the journal (any thread) ----
    static std::vector<Call> Journal();
    static std::vector<Call> Calls(std::string_view method);
    static int Count(std::string_view method);
    static void ClearJournal();
    // The analytics events of the journal, in order.
    static std::vector<AnalyticsEvent> Events();
    // Those with that event id.
    static std::vector<AnalyticsEvent> Events(std::string_view eid);
    // The event a call carries; none for another call.
    static std::optional<AnalyticsEvent> DecodeEvent(const Call& call);
    // Told of every call, on the calling thread, while the subscription lives (across Install).
    static engine::Subscription Observe(std::function<void(const Call&)> observer);
};
