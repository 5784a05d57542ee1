/*
 * Turns typed C++ calls into static Java calls and converts the answers back. A method entry from
 * the table gives the class, name and signature; Call adds the bound class and runs on the calling
 * thread, while PostOnce, PostOnceBool and Post capture that class and run on the UI thread. Bound
 * references, cached actions and the last play-time answer share one ClassState, which a World
 * reset replaces whole. Calls to the edition's class go through Edition instead, which looks the
 * class up each time and turns a failure into a log line.
 */
#include "platform/sdk/VmSDK.h"

#include <array>
#include <exception>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <utility>

#include "core/Main.h"
#include "data/save/cClearUserDataSecondScreen.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/objects/World.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/UiThreadFuture.h"
#include "platform/sdk/VmSDKSettings.h"
#include "platform/sdk/VmSDKValueConversion.h"
#include "publisher/channel/ChannelInfo.h"
#include "publisher/common/Zo_DebugTest.h"

namespace {

using VmSDKJava::eClass;
using VmSDKJava::Method;
using VmSDKJava::Find;
using Args = std::initializer_list<engine::JavaValue>;
// Sizes both caches below, so a method's position in the table is also its slot in either one.
constexpr std::size_t kMethodCount = std::size(VmSDKJava::kMethods);

// What class initialisation sets up, once per launch (a World reset is a new one): the nine
// class references in their order, the actions of the argument-free posted operations (built
// on their first post) and the last answer of the play-time check.
struct ClassState {
    // False makes the next Bound call look up the whole set again; a fresh ClassState therefore
    // rebinds without further work.
    bool bound = false;
    std::array<engine::JavaClass, VmSDKJava::BOUND_CLASSES> classes;
    std::array<std::function<void()>, kMethodCount> actions;
    // Kept apart from the void actions because the stored type differs: these return the Java
    // Boolean that becomes the future's result.
    std::array<std::function<bool()>, kMethodCount> functions;
    // Written only by a successful check, so it starts each launch as false and survives a later
    // failed call.
    bool canShowAntiAddictionDialog = false;
};

// Built on first use, so it does not depend on the order of static initialisers. No lock guards
// it: work posted to the UI thread must use what it captured and not come back here.
ClassState& State() {
    static ClassState state;
    return state;
}

// The variable exists only for its initialiser, which registers the reset hook during static
// initialisation.
[[maybe_unused]] const bool g_NewLaunchAtReset = [] {
    // Replacing the whole struct drops the references and the cached actions together. Clearing
    // only the references would leave actions holding copies from the previous launch. Futures
    // already posted own their action, so the reset does not take it away from them.
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { State() = ClassState{}; });
    return true;
}();

// The bound reference of one of the nine classes (a missing class binds as null: calling it
// raises java.lang.NullPointerException). Main thread.
const engine::JavaClass& Bound(eClass cls) {
    // The index below is not range-checked, so cls must be one of the bound classes. The edition's
    // class goes through Edition, not through here.
    ClassState& s = State();
    if (!s.bound) {
        // The loop index is cast to eClass, so the bound classes must keep the values from 0 up to
        // BOUND_CLASSES - 1.
        for (std::size_t i = 0; i < VmSDKJava::BOUND_CLASSES; ++i)
            s.classes[i] = engine::JavaClass::Find(VmSDKJava::ClassName(static_cast<eClass>(i)));
        // Set after the loop, so a lookup that throws part way leaves the set unbound and the next
        // call starts over.
        s.bound = true;
    }
    return s.classes[static_cast<std::size_t>(cls)];
}

// Every Java method call in this file ends here, whether direct, posted or guarded. It catches
// nothing; how an error is handled depends on the caller.
engine::JavaValue Invoke(const engine::JavaClass& cls, const Method& m, std::span<const engine::JavaValue> args) {
    // A named local, because the call takes the signature by address and the string must live
    // until it returns.
    const std::string signature(m.signature);
    return cls.InvokeStatic(std::string(m.name), &signature, '*', args);
}

// A static call of a bound class, unguarded.
engine::JavaValue Call(const Method& m, Args args = {}) {
    // The span only views the initializer list, which lives until the caller's full expression
    // ends. That covers this synchronous call, but such a span must not be kept for posted work.
    return Invoke(Bound(m.cls), m, std::span<const engine::JavaValue>(args.begin(), args.size()));
}

// The Java value of a text: a null text stays null.
engine::JavaValue Box(const VmSDK::Text& text) { return text ? engine::JavaValue(*text) : engine::JavaValue(nullptr); }

// Tests for null before reading the string, so callers can tell a null answer from an empty one.
VmSDK::Text AsText(const engine::JavaValue& v) {
    if (v.IsNull()) return std::nullopt;
    return v.String();
}

// A null answer is passed on as an absent text, which leaves its meaning to the converter.
std::optional<std::vector<std::string>> AsStringArray(const engine::JavaValue& v) {
    return VmSDKValueConversion::deserializeAsStringArray(AsText(v));
}

// Posting: the work runs on the UI thread through the class reference bound now.
VmSDK::FuturePtr Post(std::function<void()> action) { return VmSDKAsync::UiThreadFuture<>::Post(std::move(action)); }

// An argument-free posted operation: its action is built once.
VmSDK::FuturePtr PostOnce(const Method& m) {
    // The slot is the entry's distance from the start of kMethods, so m must refer to an element
    // of that table. A copy of an entry would give a meaningless index.
    std::function<void()>& action = State().actions[static_cast<std::size_t>(&m - VmSDKJava::kMethods)];
    // The class is captured by value, so the action can run on the UI thread without touching the
    // shared state. The method is captured by reference, which holds because it names the table
    // entry and not a local.
    if (!action) action = [cls = Bound(m.cls), &m] { Invoke(cls, m, {}); };
    // Passes a copy, so the cached action stays filled for the next post and each future has its
    // own.
    return Post(action);
}

VmSDK::BoolFuturePtr PostOnceBool(const Method& m) {
    std::function<bool()>& function = State().functions[static_cast<std::size_t>(&m - VmSDKJava::kMethods)];
    // The conversion to bool also happens on the UI thread, inside the future's guarded work. If
    // it throws, the future stays not done, just as when the Java call itself fails.
    if (!function) function = [cls = Bound(m.cls), &m] { return Invoke(cls, m, {}).Bool(); };
    return VmSDKAsync::UiThreadFuture<bool>::Post(function);
}

// Shared by both event operations, so their argument order cannot drift apart. The order of the
// list below must match the Java signature.
void SendEvent(const Method& m, const VmSDK::Text& eid, const VmSDK::Text& gid, const VmSDK::Text& p1, const VmSDK::Text& p2,
               std::optional<std::int64_t> p3, std::optional<std::int64_t> p4, const VmSDK::Text& p5,
               std::optional<std::int64_t> res, const VmSDK::Text& data, bool isOnDemand) {
    // The mask lets Java tell an absent number from a real zero. With p3 = 7, p4 absent and res =
    // 0 it is 1 | 4 = 5, and the numbers go as 7, 0 and 0: bit 1 is clear, so only the second is
    // absent.
    const std::int32_t mask = VmSDK::PresenceMask(p3, p4, res);
    // value_or keeps the 64-bit type, so a substituted zero is boxed like a real value.
    Call(m, {engine::JavaValue(mask), Box(eid), Box(gid), Box(p1), Box(p2), engine::JavaValue(p3.value_or(0)),
             engine::JavaValue(p4.value_or(0)), Box(p5), engine::JavaValue(res.value_or(0)), Box(data),
             engine::JavaValue(isOnDemand)});
}

// ---- the edition's host: looked up at each call, every failure caught

// Runs one call of the edition's class; the failure's text goes to `onFailure`.
template <class F, class Failure>
void Edition(F&& call, Failure&& onFailure) {
    // The handler runs outside this try block, so an exception thrown by onFailure itself would
    // reach the caller.
    try {
        // The class lookup is inside the guard too, so a failed lookup is reported the same way as
        // a failed call.
        call(engine::JavaClass(VmSDK::EditionBridgeClassName()));
    } catch (const std::exception& e) {
        onFailure(std::string(e.what()));
    }
}

// A method the table has for that class (the monitors' side names them at run time).
const Method& Required(eClass cls, std::string_view name) {
    // Lookup gives null for an unknown name. Within an edition call the exception below is caught
    // by Edition and logged; from setMonitor or update it reaches the caller.
    if (const Method* m = VmSDKJava::Lookup(cls, name)) return *m;
    throw std::invalid_argument("VmSDK: " + VmSDKJava::ClassName(cls) + " has no method " + std::string(name));
}

// Meant to be called inside Edition's callback, because neither the method lookup nor the Java
// call is guarded here.
engine::JavaValue CallEdition(const engine::JavaClass& edition, std::string_view method, Args args = {}) {
    return Invoke(edition, Required(eClass::EDITION, method), std::span<const engine::JavaValue>(args.begin(), args.size()));
}

// A call whose trace and failure go to the edition's silent debug line.
void SilentEditionCall(const char* trace, std::string_view method, const std::string& failurePrefix) {
    // Written before the call, so the trace appears even when the call then fails.
    Zo_DebugTest::Zo_DebugError(trace);
    // Capturing by reference is enough, since Edition runs either callback before it returns.
    Edition([&](const engine::JavaClass& edition) { CallEdition(edition, method); },
            [&](const std::string& message) { Zo_DebugTest::Zo_DebugError(failurePrefix + message); });
}

}  // namespace

// ---------------------------------------------------------------- the studio relay

std::string VmSDK::getAppVersion() { return Call(Find(eClass::RELAY, "VersionInfo_getAppVersion")).String(); }
// Uses AsText, so a null version stays absent, unlike getAppVersion, which reads the string
// directly.
VmSDK::Text VmSDK::getSDKVersion() { return AsText(Call(Find(eClass::RELAY, "VersionInfo_getSDKVersion"))); }
VmSDK::Text VmSDK::getAdsSDKVersion() { return AsText(Call(Find(eClass::RELAY, "VersionInfo_getAdsSDKVersion"))); }

std::optional<std::vector<std::string>> VmSDK::getOnDemandEventsList() {
    return AsStringArray(Call(Find(eClass::RELAY, "VmSDK_getOnDemandEventsList")));
}

VmSDK::Text VmSDK::getUDIDHash() { return AsText(Call(Find(eClass::RELAY, "VmSDK_getUDIDHash"))); }

// Each number has its own bit, so the combinations run from 0 (none present) to 7 (all three).
// Only presence counts: a present zero sets its bit.
std::int32_t VmSDK::PresenceMask(std::optional<std::int64_t> p3, std::optional<std::int64_t> p4,
                                 std::optional<std::int64_t> res) {
    return (p3 ? 1 : 0) | (p4 ? 2 : 0) | (res ? 4 : 0);
}

// Differs from addAndSendEvent only in the Java method chosen; the arguments are built by the same
// helper.
void VmSDK::addEvent(const Text& eid, const Text& gid, const Text& p1, const Text& p2, std::optional<std::int64_t> p3,
                     std::optional<std::int64_t> p4, const Text& p5, std::optional<std::int64_t> res, const Text& data,
                     bool isOnDemand) {
    SendEvent(Find(eClass::RELAY, "VmSDK_addEvent"), eid, gid, p1, p2, p3, p4, p5, res, data, isOnDemand);
}

void VmSDK::addAndSendEvent(const Text& eid, const Text& gid, const Text& p1, const Text& p2,
                            std::optional<std::int64_t> p3, std::optional<std::int64_t> p4, const Text& p5,
                            std::optional<std::int64_t> res, const Text& data, bool isOnDemand) {
    SendEvent(Find(eClass::RELAY, "VmSDK_addAndSendEvent"), eid, gid, p1, p2, p3, p4, p5, res, data, isOnDemand);
}

// The ids travel as one serialised text, not as a Java array.
void VmSDK::checkBillingSupported(const std::vector<std::string>& iap_ids) {
    Call(Find(eClass::RELAY, "PurchaseManager_checkBillingSupported"),
         {engine::JavaValue(VmSDKValueConversion::serializeStringArray(iap_ids))});
}

bool VmSDK::purchasingAvailable() { return Call(Find(eClass::RELAY, "PurchaseManager_isBillingAvailable")).Bool(); }
bool VmSDK::startPurchasing(const Text& productId) {
    return Call(Find(eClass::RELAY, "PurchaseManager_buy"), {Box(productId)}).Bool();
}
VmSDK::Text VmSDK::getPrice(const Text& productId) {
    return AsText(Call(Find(eClass::RELAY, "PurchaseManager_getPrice"), {Box(productId)}));
}
bool VmSDK::isConsumable(const Text& productId) {
    return Call(Find(eClass::RELAY, "PurchaseManager_isConsumable"), {Box(productId)}).Bool();
}
bool VmSDK::isSubscription(const Text& productId) {
    return Call(Find(eClass::RELAY, "PurchaseManager_isSubscription"), {Box(productId)}).Bool();
}

VmSDK::FuturePtr VmSDK::openRateThisApp() { return PostOnce(Find(eClass::RELAY, "VmSDK_openRateThisApp")); }

// The Java flag means "enabled", so the value is inverted: disableAdTracking(true) sends false.
// isAdTrackingDisabled inverts it again when reading, through the SDK's main class instead of the
// relay.
void VmSDK::disableAdTracking(bool disable) {
    Call(Find(eClass::RELAY, "VmSDK_setAdTrackingEnabledStatus"), {engine::JavaValue(!disable)});
}

bool VmSDK::isOnline() { return Call(Find(eClass::RELAY, "Util_isOnline")).Bool(); }
bool VmSDK::isRegisteredForPush() { return Call(Find(eClass::RELAY, "VmSDK_getIsSubscribedToPush")).Bool(); }
std::int32_t VmSDK::mustShowAgeGate() { return Call(Find(eClass::RELAY, "VmSDK_mustShowAgeGate")).Int(); }

// The enumerator's number is what Java receives, Female as 2 for example, so renumbering
// AgeGateGender would change the call.
void VmSDK::setUserGender(AgeGateGender userGender) {
    Call(Find(eClass::RELAY, "VmSDK_setUserGender"), {engine::JavaValue(static_cast<std::int32_t>(userGender))});
}
void VmSDK::setUserBirthYear(std::int32_t usersBirthYear) {
    Call(Find(eClass::RELAY, "VmSDK_setUserBirthYear"), {engine::JavaValue(usersBirthYear)});
}
void VmSDK::setCountryCodeOverride(const Text& countryCode) {
    Call(Find(eClass::RELAY, "VmSDK_saveCountryAndSendEvent"), {Box(countryCode)});
}
std::optional<std::vector<std::string>> VmSDK::getValidCountryCodes() {
    return AsStringArray(Call(Find(eClass::RELAY, "VmSDK_getValidCountryCodes")));
}
bool VmSDK::isVideoGalleryAvailable() { return Call(Find(eClass::RELAY, "VmSDK_isVideoGalleryAvailable")).Bool(); }

void VmSDK::saveExceptionWithMessage(const Text& message, const Text& stacktrace) {
    Call(Find(eClass::RELAY, "VmSDK_saveAndSendStackTrace"), {Box(message), Box(stacktrace)});
}

// The three texts may be null, but the attachment list is always serialised, even when it has no
// entries.
void VmSDK::sendLogs(const Text& recipientEmail, const Text& subject, const Text& body,
                     const std::vector<std::string>& attachmentPaths) {
    Call(Find(eClass::RELAY, "VmSDK_sendLogs"),
         {Box(recipientEmail), Box(subject), Box(body),
          engine::JavaValue(VmSDKValueConversion::serializeStringArray(attachmentPaths))});
}

// ---------------------------------------------------------------- the SDK's main class

VmSDK::Text VmSDK::getAdConfigurationParameters() { return AsText(Call(Find(eClass::SDK, "getAdConfig"))); }
VmSDK::Text VmSDK::getAppConfiguration() { return AsText(Call(Find(eClass::SDK, "getExtConfig"))); }
VmSDK::Text VmSDK::getUpdateBanner() { return AsText(Call(Find(eClass::SDK, "getUpdateBanner"))); }
VmSDK::Text VmSDK::getCDNItemsConfiguration() { return AsText(Call(Find(eClass::SDK, "getCDNItemsConfiguration"))); }
VmSDK::Text VmSDK::getIAPuPacks() { return AsText(Call(Find(eClass::SDK, "getIapuPacks"))); }
VmSDK::Text VmSDK::getPrivacyPolicyURL(bool forceDefault) {
    return AsText(Call(Find(eClass::SDK, "getPrivacyURL"), {engine::JavaValue(forceDefault)}));
}
bool VmSDK::showPrivo() { return Call(Find(eClass::SDK, "showPrivo")).Bool(); }
bool VmSDK::showEprivacy() { return Call(Find(eClass::SDK, "showEprivacy")).Bool(); }
VmSDK::Text VmSDK::getDeviceAdvertisingId() { return AsText(Call(Find(eClass::SDK, "getAdvertisingId"))); }

void VmSDK::addEventInAppPurchase(const Text& productId, const Text& productName, const Text& currency,
                                  std::int32_t quantity, std::int32_t value) {
    Call(Find(eClass::SDK, "addEventInAppPurchase"),
         {Box(productId), Box(productName), Box(currency), engine::JavaValue(quantity), engine::JavaValue(value)});
}
void VmSDK::addEventAchievementComplete(const Text& achievementId) {
    Call(Find(eClass::SDK, "addEventAchievementComplete"), {Box(achievementId)});
}
void VmSDK::addEventSelectContent(const Text& contentId) { Call(Find(eClass::SDK, "addEventSelectContent"), {Box(contentId)}); }
void VmSDK::addEventTutorialBegin(const Text& stepId) { Call(Find(eClass::SDK, "addEventTutorialBegin"), {Box(stepId)}); }
void VmSDK::addEventTutorialComplete(const Text& stepId) {
    Call(Find(eClass::SDK, "addEventTutorialComplete"), {Box(stepId)});
}
void VmSDK::addEventLevelUp(const Text& levelId) { Call(Find(eClass::SDK, "addEventLevelUp"), {Box(levelId)}); }
void VmSDK::addEventLevelComplete(const Text& levelId) { Call(Find(eClass::SDK, "addEventLevelComplete"), {Box(levelId)}); }
void VmSDK::addEventEarnVirtualCurrency(const Text& currencyId, const Text& gameplayId, std::int32_t currencyChange,
                                        std::int32_t currencyBalance) {
    Call(Find(eClass::SDK, "addEventEarnCurrency"),
         {Box(currencyId), Box(gameplayId), engine::JavaValue(currencyChange), engine::JavaValue(currencyBalance)});
}
void VmSDK::addEventSpendVirtualCurrency(const Text& currencyId, const Text& gameplayId, std::int32_t currencyChange,
                                         std::int32_t currencyBalance) {
    Call(Find(eClass::SDK, "addEventSpendCurrency"),
         {Box(currencyId), Box(gameplayId), engine::JavaValue(currencyChange), engine::JavaValue(currencyBalance)});
}

bool VmSDK::isAdTrackingDisabled() { return !Call(Find(eClass::SDK, "getAdTrackingEnabledStatus")).Bool(); }
bool VmSDK::mustShowGenderGate() { return Call(Find(eClass::SDK, "mustShowGenderGate")).Bool(); }
bool VmSDK::didUserPassAgeGate() { return Call(Find(eClass::SDK, "isAgeGatePassed")).Bool(); }
VmSDK::Text VmSDK::getCurrentCountryCode() { return AsText(Call(Find(eClass::SDK, "getCountryCode"))); }
bool VmSDK::mustShowCountryCodeOverrideEnabled() { return Call(Find(eClass::SDK, "isCountryCodeOverrideEnabled")).Bool(); }
std::int32_t VmSDK::mustShowGdprConsent() { return Call(Find(eClass::SDK, "mustShowGdprConsent")).Int(); }
VmSDK::Text VmSDK::getGdprConsentProviders(std::int32_t fromScreen) {
    return AsText(Call(Find(eClass::SDK, "getGdprConsentProviders"), {engine::JavaValue(fromScreen)}));
}
void VmSDK::setGdprConsentProviders(const Text& consentList) {
    Call(Find(eClass::SDK, "setGdprConsentProviders"), {Box(consentList)});
}
bool VmSDK::isGdprConsentRequired() { return Call(Find(eClass::SDK, "isGdprConsentRequired")).Bool(); }

VmSDK::FuturePtr VmSDK::showInterstitial(const Text& transitionFrom, const Text& transitionTo) {
    const Method& m = Find(eClass::SDK, "showInterstitial");
    // Built anew for each call because the texts differ, so it cannot share the cached actions.
    // The class is bound and the texts boxed here, on the calling thread; the UI thread then works
    // only with captured copies.
    return Post([cls = Bound(m.cls), method = &m, from = Box(transitionFrom), to = Box(transitionTo)] {
        // A named array, so the arguments outlive the view that Invoke takes of them.
        const std::array<engine::JavaValue, 2> args{from, to};
        Invoke(cls, *method, args);
    });
}

VmSDK::Text VmSDK::getManualNewsImageFilePath() { return AsText(Call(Find(eClass::SDK, "getManualNewsButtonPath"))); }
bool VmSDK::isAutoNewsReady() { return Call(Find(eClass::SDK, "isAutoNewsReady")).Bool(); }
bool VmSDK::isManualNewsReady() { return Call(Find(eClass::SDK, "isManualNewsReady")).Bool(); }
// Poll IsDone before asking for Result: Result waits, and a call that failed on the UI thread
// never completes its future.
VmSDK::BoolFuturePtr VmSDK::showAutoNews() { return PostOnceBool(Find(eClass::SDK, "showAutoNews")); }
VmSDK::BoolFuturePtr VmSDK::showManualNews() { return PostOnceBool(Find(eClass::SDK, "showManualNews")); }

// ---------------------------------------------------------------- the advertising relay

VmSDK::FuturePtr VmSDK::showBannerAd() { return PostOnce(Find(eClass::ADVERTISING, "showBannerAd")); }
VmSDK::FuturePtr VmSDK::hideBannerAd() { return PostOnce(Find(eClass::ADVERTISING, "hideBannerAd")); }
VmSDK::FuturePtr VmSDK::pauseBanner() { return PostOnce(Find(eClass::ADVERTISING, "pauseBanner")); }
VmSDK::FuturePtr VmSDK::resumeBanner() { return PostOnce(Find(eClass::ADVERTISING, "resumeBanner")); }

VmSDK::FuturePtr VmSDK::setBannerBottomPosition(bool isBottomPositioned) {
    const Method& m = Find(eClass::ADVERTISING, "setBannerBottomPosition");
    // The flag is captured by value and boxed only when the work runs. Like showInterstitial, this
    // builds a new action per call, because a cached one would keep the first flag.
    return Post([cls = Bound(m.cls), method = &m, isBottomPositioned] {
        const std::array<engine::JavaValue, 1> args{engine::JavaValue(isBottomPositioned)};
        Invoke(cls, *method, args);
    });
}

std::int32_t VmSDK::getBannerAdHeight() { return Call(Find(eClass::ADVERTISING, "getBannerAdHeight")).Int(); }
VmSDK::FuturePtr VmSDK::fetchRewardedVideoAd() { return PostOnce(Find(eClass::ADVERTISING, "fetchRewardedVideoAd")); }
VmSDK::FuturePtr VmSDK::showRewardedVideoAd() { return PostOnce(Find(eClass::ADVERTISING, "showRewardedVideoAd")); }
// The parameter is left unnamed, which lets this share the cached argument-free path.
VmSDK::FuturePtr VmSDK::openVideoGallery(const Text&) { return PostOnce(Find(eClass::ADVERTISING, "openVideoGallery")); }
void VmSDK::showAdsDebugMenu() { Call(Find(eClass::ADVERTISING, "showAdsDebugMenu")); }

// ---------------------------------------------------------------- user state, purchases, news, push

void VmSDK::restoreStateForApp(const Text& endpoint, const Text& signatureMagic, const Text& forceOverwriteMode,
                               const Text& payloadString) {
    Call(Find(eClass::USER_STATE, "restoreStateForApp"),
         {Box(endpoint), Box(signatureMagic), Box(forceOverwriteMode), Box(payloadString)});
}

void VmSDK::redeemCoupon(const Text& code, const Text& signatureMagic) {
    Call(Find(eClass::USER_STATE, "redeemCoupon"), {Box(code), Box(signatureMagic)});
}

void VmSDK::consume(const Text& productId) { Call(Find(eClass::PURCHASE, "consume"), {Box(productId)}); }
void VmSDK::consumeDebug() { Call(Find(eClass::PURCHASE, "consumeDebug")); }

std::optional<std::vector<std::uint8_t>> VmSDK::getManualNewsImageRepresentation() {
    const engine::JavaValue image = Call(Find(eClass::CROSS_PROMO, "readManualNewsImageFile"));
    // Separates a null answer, returned as no image, from an array that exists but has no bytes.
    if (image.IsNull()) return std::nullopt;
    return image.As<std::vector<std::uint8_t>>();
}

VmSDK::FuturePtr VmSDK::subscribeToPushNotifications() {
    return PostOnce(Find(eClass::PUSH, "subscribeToPushNotifications"));
}
VmSDK::FuturePtr VmSDK::unsubscribeToPushNotifications() {
    return PostOnce(Find(eClass::PUSH, "unsubscribeToPushNotifications"));
}

// ---------------------------------------------------------------- no Java class

std::string VmSDK::NexogetAppid() { return "9"; }
// Returns a reference to the string the settings hold, without any Java call or class binding.
const std::string& VmSDK::NexogetAppkey() { return VmSDKSettings::PublisherAppKey(); }

// ---------------------------------------------------------------- the edition's host

std::string VmSDK::EditionBridgeClassName() { return VmSDKJava::ClassName(eClass::EDITION); }

std::string VmSDK::NexogetOpenid() {
    std::string openId;
    // openId is assigned only after the answer has been read, so any failure on the way leaves it
    // empty. An empty answer from Java looks the same to the caller.
    Edition([&](const engine::JavaClass& edition) { openId = CallEdition(edition, "getOpenid").String(); },
            [](const std::string& message) {
                Zo_DebugTest::Zo_DebugErrorException("NexogetOpenid调用getOpenid错误===" + message);
            });
    return openId;
}

void VmSDK::SetNexoShowBanner() {
    // The returned future can be dropped, since the posted Runnable holds its own share of it.
    // Posting is outside Edition's guard: a Java error here reaches the caller, and ShowBanner is
    // then not called.
    if (ChannelInfo::INSTANCE().MChannel() != MC::M_baidu) showBannerAd();
    // Runs on the calling thread without waiting for the posted banner call, so the two may reach
    // Java in either order. It is made on every channel, M_baidu included.
    Edition([](const engine::JavaClass& edition) { CallEdition(edition, "ShowBanner", {engine::JavaValue(false)}); },
            [](const std::string& message) { engine::Log::Error(message + "=====SetNexoShowBanner调用安卓出错"); });
}

void VmSDK::SetBannerAtBottom(bool isEnter) {
    // Made directly on the calling thread, unlike setBannerBottomPosition, which posts to the
    // advertising relay.
    Edition([&](const engine::JavaClass& edition) { CallEdition(edition, "setBannerAtBottom", {engine::JavaValue(isEnter)}); },
            [](const std::string& message) { engine::Log::Error(message + "=====SetBannerAtBottom调用安卓出错"); });
}

bool VmSDK::CallNativeAntiAddiction() {
    Zo_DebugTest::Zo_DebugError("调用isPlayedTimerEnd");
    Edition(
        [](const engine::JavaClass& edition) {
            // The store happens only once the answer has been converted. After a true answer, a
            // check that fails leaves true in place, and the method returns true again.
            State().canShowAntiAddictionDialog = CallEdition(edition, "isPlayedTimerEnd").Bool();
        },
        [](const std::string& message) { Zo_DebugTest::Zo_DebugError("调用isPlayedTimerEnd出错===" + message); });
    return State().canShowAntiAddictionDialog;
}

// Makes no Java call; it reports what CallNativeAntiAddiction last stored.
bool VmSDK::canShowAntiAddictionDialog() { return State().canShowAntiAddictionDialog; }

void VmSDK::CallNativeShowIDCardView() {
    SilentEditionCall("CallNativeShowIDCardView", "showIDCardView", "调用showIDCardView出错===");
}

void VmSDK::GotoPermissionSetting() {
    SilentEditionCall("调用了GotoPermissionSetting", "setUpPermissions", "调用GotoPermissionSetting出错===");
}

void VmSDK::GotoDeleteUserDataByAndroid() {
    // Written before the page is checked, while the second trace comes only when the request goes
    // on. The first without the second therefore means that the page blocked it.
    Zo_DebugTest::Zo_DebugError("调用了GotoDeleteUserDataByAndroid1");
    // The page pointer may be null; only an existing page with the flag set stops the request, so
    // without one the call proceeds.
    if (const cClearUserDataSecondScreen* page = Main::ClearUserDataSecondScreen.get(); page && page->cantDeleteData)
        return;
    SilentEditionCall("调用了GotoDeleteUserDataByAndroid2", "clearApplicationData", "调用clearApplicationData出错===");
}

void VmSDK::ShowEditionWebView(const std::string& page, const std::string& failurePrefix) {
    // The page name goes to Java unchanged, so the names used by the callers below are part of the
    // agreement with the Java side.
    Edition([&](const engine::JavaClass& edition) { CallEdition(edition, "showWebView", {engine::JavaValue(page)}); },
            [&](const std::string& message) { Zo_DebugTest::Zo_DebugErrorException(failurePrefix + message); });
}

void VmSDK::OpenProbabilitesByAndroid() {
    Zo_DebugTest::Zo_DebugError("调用了OpenProbabilitesByAndroid");
    ShowEditionWebView("probabilities", "调用probabilities出错===");
}

void VmSDK::OpenInfoListByAndroid() {
    Zo_DebugTest::Zo_DebugError("调用了OpenInfoListByAndroid");
    ShowEditionWebView("person_info", "调用person_info出错===");
}

void VmSDK::OpenThirdShareListByAndroid() {
    Zo_DebugTest::Zo_DebugError("调用了OpenThirdShareListByAndroid");
    ShowEditionWebView("info_shared", "调用info_shared出错===");
}

// ---------------------------------------------------------------- the monitors' side

void VmSDK::setMonitor(VmSDKJava::eClass relay, const Text& objectName) {
    // An absent name is boxed as a Java null, which is how a departing monitor is withdrawn from
    // its relay.
    const std::array<engine::JavaValue, 1> args{Box(objectName)};
    // The relay is known only at run time, so the method is looked up with Required. The relay
    // must be one of the bound classes.
    Invoke(Bound(relay), Required(relay, "setMonitor"), args);
}

// Returns the flag word as it came, leaving the meaning of its bits to the caller. A Java error
// passes through, as in setMonitor.
std::int32_t VmSDK::update(VmSDKJava::eClass relay) {
    return Invoke(Bound(relay), Required(relay, "update"), {}).Int();
}

void VmSDK::eventObserved() { Call(Find(eClass::PURCHASE, "eventObserved")); }
