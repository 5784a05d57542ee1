// The bridge's operations as the SDK's Java side receives them: class, method, boxed arguments
// and the conversion of the answer, read from the stand-in's journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Main.h"
#include "data/save/cClearUserDataSecondScreen.h"
#include "engine/java/FakeActivity.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaRuntime.h"
#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/VmSDKSettings.h"
#include "platform/sdk/VmSDKValueConversion.h"
#include "platform/sdk/VmWebSoftViewDialog.h"
#include "publisher/channel/ChannelInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/WorldFixture.h"

namespace {

using eClass = VmSDKJava::eClass;
using Argument = FakeMakerSdk::Argument;
using engine::JavaValue;

// An absent text is still a java.lang.String argument holding null, so a row can tell a null
// string from a missing argument or from a null of another class.
Argument Str(const char* text) { return {"java.lang.String", text ? JavaValue(text) : JavaValue(nullptr)}; }
// The class name is part of the comparison: Int(5) and Long(5) hold the same number but do not
// match, so a row also fails when a number is boxed as the wrong type.
Argument Int(std::int32_t v) { return {"java.lang.Integer", JavaValue(v)}; }
// The event's numbers travel as Long, while its leading mask is an Integer.
Argument Long(std::int64_t v) { return {"java.lang.Long", JavaValue(v)}; }
Argument Bool(bool v) { return {"java.lang.Boolean", JavaValue(v)}; }

// The converted answers, as text.
std::string Show(const std::optional<std::string>& t) { return t ? "\"" + *t + "\"" : "null"; }
// A bare string literal would choose this overload, since a pointer converts to bool before any
// class conversion is tried. Pass texts as std::string or as an optional.
std::string Show(bool b) { return b ? "true" : "false"; }
std::string Show(std::int32_t v) { return std::to_string(v); }
// An absent list gives "null" and an empty one "[]", so the two cases stay apart in a failed
// comparison.
std::string Show(const std::optional<std::vector<std::string>>& list) {
    if (!list) return "null";
    std::string out = "[";
    // The text starts as "[" with size 1, so the first entry gets no comma: for a and b it grows
    // from "[a" to "[a,b", and the bracket is closed on return.
    for (const std::string& s : *list) out += (out.size() > 1 ? "," : "") + s;
    return out + "]";
}
// Only the number of bytes is shown, so three bytes give "bytes:3" whatever they hold; a row does
// not check their content.
std::string Show(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? "bytes:" + std::to_string(bytes->size()) : "null";
}
// This tells only whether a future was handed over. Its state is left out, because the rows are
// shown before the UI thread has run.
std::string Show(const VmSDK::FuturePtr& f) { return f ? "future" : "none"; }
// The result is asked for only once the future is done, so showing a pending one does not wait.
// The posted rows expect plain "future"; one completed too early would show as "future:true" or
// "future:false" and fail its row.
std::string Show(const VmSDK::BoolFuturePtr& f) { return f && f->IsDone() ? "future:" + Show(f->Result()) : "future"; }

// One row of the table: the C++ call, the single Java call it has to produce, and the answer on
// its way back. The table test runs each row through the same steps, so a new operation needs only
// a new row.
struct Operation {
    // Used only for the trace of a failed row, so rows that share a Java method carry a suffix, as
    // in "addEvent mask 5" and "addEvent mask 0".
    const char* name;
    eClass cls;
    const char* method;
    // In the order of the Java method's parameters, each with its boxed class; the whole list is
    // compared, so a missing or extra argument fails too.
    std::vector<Argument> args;
    JavaValue answer;      // scripted (void: the offline answer)
    // Operations without an answer leave this empty, and posted ones expect "future", since their
    // answer is not known when the call returns.
    std::string result;    // the operation's converted answer
    // Runs the operation when the test calls it and gives its answer as text, so operations with
    // different return types fit in one table.
    std::function<std::string()> call;
    bool posted = false;   // runs on the UI thread
};

// The expression is evaluated when the lambda runs, not when the table is built. The lambda
// captures nothing, so a row can use only constants and globals. Commas are fine as long as they
// stand inside the call's own parentheses.
#define OP(expr) [] { return Show(expr); }
// Gives an empty text, which matches the empty result of a row whose operation returns nothing.
#define VOID(expr) [] { expr; return std::string(); }

// Some rows pin a change of meaning between the two sides. disableAdTracking(true) must send
// false, because Java takes the enabled state, and isAdTrackingDisabled turns Java's false into
// true. openVideoGallery takes a page name in C++ but sends no argument. getAppVersion and
// NexogetOpenid return plain strings, so their own lambdas give the text without the quotes that
// Show puts around an optional one.
const std::vector<Operation>& Operations() {
    // An absent number in an event is sent as 0, and the leading mask tells it from a real 0: 1
    // stands for the first number, 2 for the second and 4 for the third. In "addEvent mask 5" the
    // numbers are 5, absent and 0, so the mask is 1 + 4 = 5. In addAndSendEvent they are absent,
    // -2 and 9, which gives 2 + 4 = 6. Absent strings need no bit, as they go over as null.
    static const std::vector<Operation> ops{
        // ---- the studio relay
        {"getAppVersion", eClass::RELAY, "VersionInfo_getAppVersion", {}, JavaValue("3.1"), "3.1", [] { return VmSDK::getAppVersion(); }},
        {"getSDKVersion", eClass::RELAY, "VersionInfo_getSDKVersion", {}, JavaValue(nullptr), "null", OP(VmSDK::getSDKVersion())},
        {"getAdsSDKVersion", eClass::RELAY, "VersionInfo_getAdsSDKVersion", {}, JavaValue("7"), "\"7\"", OP(VmSDK::getAdsSDKVersion())},
        {"getOnDemandEventsList", eClass::RELAY, "VmSDK_getOnDemandEventsList", {}, JavaValue(R"(["a","b"])"), "[a,b]",
         OP(VmSDK::getOnDemandEventsList())},
        {"getUDIDHash", eClass::RELAY, "VmSDK_getUDIDHash", {}, JavaValue("h"), "\"h\"", OP(VmSDK::getUDIDHash())},
        {"addEvent mask 5", eClass::RELAY, "VmSDK_addEvent",
         {Int(5), Str("e"), Str("g"), Str(nullptr), Str("b"), Long(5), Long(0), Str("c"), Long(0), Str(nullptr), Bool(true)}, {}, "",
         VOID(VmSDK::addEvent("e", "g", std::nullopt, "b", 5, std::nullopt, "c", 0, std::nullopt, true))},
        {"addEvent mask 0", eClass::RELAY, "VmSDK_addEvent",
         {Int(0), Str("e"), Str("g"), Str("a"), Str(nullptr), Long(0), Long(0), Str(nullptr), Long(0), Str("d"), Bool(false)}, {}, "",
         VOID(VmSDK::addEvent("e", "g", "a", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "d", false))},
        {"addAndSendEvent", eClass::RELAY, "VmSDK_addAndSendEvent",
         {Int(6), Str("e"), Str("g"), Str(nullptr), Str(nullptr), Long(0), Long(-2), Str(nullptr), Long(9), Str(nullptr), Bool(false)},
         {}, "", VOID(VmSDK::addAndSendEvent("e", "g", std::nullopt, std::nullopt, std::nullopt, -2, std::nullopt, 9, std::nullopt, false))},
        {"checkBillingSupported", eClass::RELAY, "PurchaseManager_checkBillingSupported", {Str(R"(["p1","p2"])")}, {}, "",
         VOID(VmSDK::checkBillingSupported({"p1", "p2"}))},
        {"purchasingAvailable", eClass::RELAY, "PurchaseManager_isBillingAvailable", {}, JavaValue(true), "true",
         OP(VmSDK::purchasingAvailable())},
        {"startPurchasing", eClass::RELAY, "PurchaseManager_buy", {Str("p1")}, JavaValue(true), "true", OP(VmSDK::startPurchasing("p1"))},
        {"getPrice", eClass::RELAY, "PurchaseManager_getPrice", {Str("p1")}, JavaValue("¥6"), "\"¥6\"", OP(VmSDK::getPrice("p1"))},
        {"isConsumable", eClass::RELAY, "PurchaseManager_isConsumable", {Str("p1")}, JavaValue(true), "true",
         OP(VmSDK::isConsumable("p1"))},
        {"isSubscription", eClass::RELAY, "PurchaseManager_isSubscription", {Str(nullptr)}, JavaValue(false), "false",
         OP(VmSDK::isSubscription(std::nullopt))},
        {"openRateThisApp", eClass::RELAY, "VmSDK_openRateThisApp", {}, {}, "future", OP(VmSDK::openRateThisApp()), true},
        {"disableAdTracking", eClass::RELAY, "VmSDK_setAdTrackingEnabledStatus", {Bool(false)}, {}, "",
         VOID(VmSDK::disableAdTracking(true))},
        {"isOnline", eClass::RELAY, "Util_isOnline", {}, JavaValue(true), "true", OP(VmSDK::isOnline())},
        {"isRegisteredForPush", eClass::RELAY, "VmSDK_getIsSubscribedToPush", {}, JavaValue(true), "true",
         OP(VmSDK::isRegisteredForPush())},
        {"mustShowAgeGate", eClass::RELAY, "VmSDK_mustShowAgeGate", {}, JavaValue(std::int32_t{2}), "2", OP(VmSDK::mustShowAgeGate())},
        {"setUserGender", eClass::RELAY, "VmSDK_setUserGender", {Int(2)}, {}, "", VOID(VmSDK::setUserGender(VmSDK::AgeGateGender::Female))},
        {"setUserBirthYear", eClass::RELAY, "VmSDK_setUserBirthYear", {Int(2001)}, {}, "", VOID(VmSDK::setUserBirthYear(2001))},
        {"setCountryCodeOverride", eClass::RELAY, "VmSDK_saveCountryAndSendEvent", {Str("CN")}, {}, "",
         VOID(VmSDK::setCountryCodeOverride("CN"))},
        {"getValidCountryCodes", eClass::RELAY, "VmSDK_getValidCountryCodes", {}, JavaValue(nullptr), "null",
         OP(VmSDK::getValidCountryCodes())},
        {"isVideoGalleryAvailable", eClass::RELAY, "VmSDK_isVideoGalleryAvailable", {}, JavaValue(true), "true",
         OP(VmSDK::isVideoGalleryAvailable())},
        {"saveExceptionWithMessage", eClass::RELAY, "VmSDK_saveAndSendStackTrace", {Str("m"), Str("s")}, {}, "",
         VOID(VmSDK::saveExceptionWithMessage("m", "s"))},
        {"sendLogs", eClass::RELAY, "VmSDK_sendLogs", {Str("to"), Str("sub"), Str(nullptr), Str(R"(["a.txt"])")}, {}, "",
         VOID(VmSDK::sendLogs("to", "sub", std::nullopt, {"a.txt"}))},
        // ---- the SDK's main class
        {"getAdConfigurationParameters", eClass::SDK, "getAdConfig", {}, JavaValue("{}"), "\"{}\"",
         OP(VmSDK::getAdConfigurationParameters())},
        {"getAppConfiguration", eClass::SDK, "getExtConfig", {}, JavaValue("{}"), "\"{}\"", OP(VmSDK::getAppConfiguration())},
        {"getUpdateBanner", eClass::SDK, "getUpdateBanner", {}, JavaValue("[]"), "\"[]\"", OP(VmSDK::getUpdateBanner())},
        {"getCDNItemsConfiguration", eClass::SDK, "getCDNItemsConfiguration", {}, JavaValue(nullptr), "null",
         OP(VmSDK::getCDNItemsConfiguration())},
        {"getIAPuPacks", eClass::SDK, "getIapuPacks", {}, JavaValue("[]"), "\"[]\"", OP(VmSDK::getIAPuPacks())},
        {"getPrivacyPolicyURL", eClass::SDK, "getPrivacyURL", {Bool(true)}, JavaValue("u"), "\"u\"", OP(VmSDK::getPrivacyPolicyURL(true))},
        {"showPrivo", eClass::SDK, "showPrivo", {}, JavaValue(true), "true", OP(VmSDK::showPrivo())},
        {"showEprivacy", eClass::SDK, "showEprivacy", {}, JavaValue(true), "true", OP(VmSDK::showEprivacy())},
        {"getDeviceAdvertisingId", eClass::SDK, "getAdvertisingId", {}, JavaValue("ad"), "\"ad\"", OP(VmSDK::getDeviceAdvertisingId())},
        {"addEventInAppPurchase", eClass::SDK, "addEventInAppPurchase", {Str("p"), Str("n"), Str("CNY"), Int(1), Int(6)}, {}, "",
         VOID(VmSDK::addEventInAppPurchase("p", "n", "CNY", 1, 6))},
        {"addEventAchievementComplete", eClass::SDK, "addEventAchievementComplete", {Str("a")}, {}, "",
         VOID(VmSDK::addEventAchievementComplete("a"))},
        {"addEventSelectContent", eClass::SDK, "addEventSelectContent", {Str("c")}, {}, "", VOID(VmSDK::addEventSelectContent("c"))},
        {"addEventTutorialBegin", eClass::SDK, "addEventTutorialBegin", {Str("s")}, {}, "", VOID(VmSDK::addEventTutorialBegin("s"))},
        {"addEventTutorialComplete", eClass::SDK, "addEventTutorialComplete", {Str("s")}, {}, "",
         VOID(VmSDK::addEventTutorialComplete("s"))},
        {"addEventLevelUp", eClass::SDK, "addEventLevelUp", {Str("l")}, {}, "", VOID(VmSDK::addEventLevelUp("l"))},
        {"addEventLevelComplete", eClass::SDK, "addEventLevelComplete", {Str("l")}, {}, "", VOID(VmSDK::addEventLevelComplete("l"))},
        {"addEventEarnVirtualCurrency", eClass::SDK, "addEventEarnCurrency", {Str("coins"), Str("race"), Int(5), Int(105)}, {}, "",
         VOID(VmSDK::addEventEarnVirtualCurrency("coins", "race", 5, 105))},
        {"addEventSpendVirtualCurrency", eClass::SDK, "addEventSpendCurrency", {Str("gems"), Str("shop"), Int(3), Int(7)}, {}, "",
         VOID(VmSDK::addEventSpendVirtualCurrency("gems", "shop", 3, 7))},
        {"isAdTrackingDisabled", eClass::SDK, "getAdTrackingEnabledStatus", {}, JavaValue(false), "true",
         OP(VmSDK::isAdTrackingDisabled())},
        {"mustShowGenderGate", eClass::SDK, "mustShowGenderGate", {}, JavaValue(true), "true", OP(VmSDK::mustShowGenderGate())},
        {"didUserPassAgeGate", eClass::SDK, "isAgeGatePassed", {}, JavaValue(true), "true", OP(VmSDK::didUserPassAgeGate())},
        {"getCurrentCountryCode", eClass::SDK, "getCountryCode", {}, JavaValue("CN"), "\"CN\"", OP(VmSDK::getCurrentCountryCode())},
        {"mustShowCountryCodeOverrideEnabled", eClass::SDK, "isCountryCodeOverrideEnabled", {}, JavaValue(true), "true",
         OP(VmSDK::mustShowCountryCodeOverrideEnabled())},
        {"mustShowGdprConsent", eClass::SDK, "mustShowGdprConsent", {}, JavaValue(std::int32_t{1}), "1", OP(VmSDK::mustShowGdprConsent())},
        {"getGdprConsentProviders", eClass::SDK, "getGdprConsentProviders", {Int(3)}, JavaValue("[]"), "\"[]\"",
         OP(VmSDK::getGdprConsentProviders(3))},
        {"setGdprConsentProviders", eClass::SDK, "setGdprConsentProviders", {Str("[]")}, {}, "", VOID(VmSDK::setGdprConsentProviders("[]"))},
        {"isGdprConsentRequired", eClass::SDK, "isGdprConsentRequired", {}, JavaValue(true), "true", OP(VmSDK::isGdprConsentRequired())},
        {"showInterstitial", eClass::SDK, "showInterstitial", {Str("TITLE_SCREEN"), Str(nullptr)}, {}, "future",
         OP(VmSDK::showInterstitial("TITLE_SCREEN", std::nullopt)), true},
        {"getManualNewsImageFilePath", eClass::SDK, "getManualNewsButtonPath", {}, JavaValue("/n.png"), "\"/n.png\"",
         OP(VmSDK::getManualNewsImageFilePath())},
        {"isAutoNewsReady", eClass::SDK, "isAutoNewsReady", {}, JavaValue(true), "true", OP(VmSDK::isAutoNewsReady())},
        {"isManualNewsReady", eClass::SDK, "isManualNewsReady", {}, JavaValue(true), "true", OP(VmSDK::isManualNewsReady())},
        {"showAutoNews", eClass::SDK, "showAutoNews", {}, JavaValue(true), "future", OP(VmSDK::showAutoNews()), true},
        {"showManualNews", eClass::SDK, "showManualNews", {}, JavaValue(true), "future", OP(VmSDK::showManualNews()), true},
        // ---- the advertising relay
        {"showBannerAd", eClass::ADVERTISING, "showBannerAd", {}, {}, "future", OP(VmSDK::showBannerAd()), true},
        {"hideBannerAd", eClass::ADVERTISING, "hideBannerAd", {}, {}, "future", OP(VmSDK::hideBannerAd()), true},
        {"pauseBanner", eClass::ADVERTISING, "pauseBanner", {}, {}, "future", OP(VmSDK::pauseBanner()), true},
        {"resumeBanner", eClass::ADVERTISING, "resumeBanner", {}, {}, "future", OP(VmSDK::resumeBanner()), true},
        {"setBannerBottomPosition", eClass::ADVERTISING, "setBannerBottomPosition", {Bool(true)}, {}, "future",
         OP(VmSDK::setBannerBottomPosition(true)), true},
        {"getBannerAdHeight", eClass::ADVERTISING, "getBannerAdHeight", {}, JavaValue(std::int32_t{150}), "150",
         OP(VmSDK::getBannerAdHeight())},
        {"fetchRewardedVideoAd", eClass::ADVERTISING, "fetchRewardedVideoAd", {}, {}, "future", OP(VmSDK::fetchRewardedVideoAd()), true},
        {"showRewardedVideoAd", eClass::ADVERTISING, "showRewardedVideoAd", {}, {}, "future", OP(VmSDK::showRewardedVideoAd()), true},
        {"openVideoGallery", eClass::ADVERTISING, "openVideoGallery", {}, {}, "future", OP(VmSDK::openVideoGallery("TITLE_SCREEN")), true},
        {"showAdsDebugMenu", eClass::ADVERTISING, "showAdsDebugMenu", {}, {}, "", VOID(VmSDK::showAdsDebugMenu())},
        // ---- user state, purchases, news, push
        {"restoreStateForApp", eClass::USER_STATE, "restoreStateForApp", {Str("/e"), Str("sig"), Str("NONE"), Str("{}")}, {}, "",
         VOID(VmSDK::restoreStateForApp("/e", "sig", "NONE", "{}"))},
        {"redeemCoupon", eClass::USER_STATE, "redeemCoupon", {Str("CODE"), Str("sig")}, {}, "", VOID(VmSDK::redeemCoupon("CODE", "sig"))},
        {"consume", eClass::PURCHASE, "consume", {Str("p1")}, {}, "", VOID(VmSDK::consume("p1"))},
        {"consumeDebug", eClass::PURCHASE, "consumeDebug", {}, {}, "", VOID(VmSDK::consumeDebug())},
        {"getManualNewsImageRepresentation", eClass::CROSS_PROMO, "readManualNewsImageFile", {},
         JavaValue(std::vector<std::uint8_t>{1, 2, 3}), "bytes:3", OP(VmSDK::getManualNewsImageRepresentation())},
        {"getManualNewsImageRepresentation null", eClass::CROSS_PROMO, "readManualNewsImageFile", {}, {}, "null",
         OP(VmSDK::getManualNewsImageRepresentation())},
        {"subscribeToPushNotifications", eClass::PUSH, "subscribeToPushNotifications", {}, {}, "future",
         OP(VmSDK::subscribeToPushNotifications()), true},
        {"unsubscribeToPushNotifications", eClass::PUSH, "unsubscribeToPushNotifications", {}, {}, "future",
         OP(VmSDK::unsubscribeToPushNotifications()), true},
        // ---- the edition's host
        {"NexogetOpenid", eClass::EDITION, "getOpenid", {}, JavaValue("oid"), "oid", [] { return VmSDK::NexogetOpenid(); }},
        {"SetBannerAtBottom", eClass::EDITION, "setBannerAtBottom", {Bool(true)}, {}, "", VOID(VmSDK::SetBannerAtBottom(true))},
        {"CallNativeAntiAddiction", eClass::EDITION, "isPlayedTimerEnd", {}, JavaValue(true), "true",
         OP(VmSDK::CallNativeAntiAddiction())},
        {"CallNativeShowIDCardView", eClass::EDITION, "showIDCardView", {}, {}, "", VOID(VmSDK::CallNativeShowIDCardView())},
        {"GotoPermissionSetting", eClass::EDITION, "setUpPermissions", {}, {}, "", VOID(VmSDK::GotoPermissionSetting())},
        {"GotoDeleteUserDataByAndroid", eClass::EDITION, "clearApplicationData", {}, {}, "", VOID(VmSDK::GotoDeleteUserDataByAndroid())},
        {"OpenProbabilitesByAndroid", eClass::EDITION, "showWebView", {Str("probabilities")}, {}, "",
         VOID(VmSDK::OpenProbabilitesByAndroid())},
        {"OpenInfoListByAndroid", eClass::EDITION, "showWebView", {Str("person_info")}, {}, "", VOID(VmSDK::OpenInfoListByAndroid())},
        {"OpenThirdShareListByAndroid", eClass::EDITION, "showWebView", {Str("info_shared")}, {}, "",
         VOID(VmSDK::OpenThirdShareListByAndroid())},
        {"ShowEULA", eClass::EDITION, "showWebView", {Str("eula")}, {}, "", VOID(VmWebSoftViewDialog::ShowEULA())},
        {"ShowPrivacyPolicy", eClass::EDITION, "showWebView", {Str("privacy_policy")}, {}, "",
         VOID(VmWebSoftViewDialog::ShowPrivacyPolicy())},
    };
    // The table is a local static, built on the first call and kept until the program ends, so the
    // returned reference stays valid.
    return ops;
}

#undef OP
#undef VOID

class Bridge : public testing_support::WorldFixture {};

TEST_F(Bridge, EveryOperationIsOneCallOfItsJavaMethodWithBoxedArguments) {
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        // Each row starts with an empty journal and no scripted answers. Without this the row that
        // expects "null" from readManualNewsImageFile would still get the three bytes scripted by
        // the row before it, and the count of one call would fail from the second row on.
        FakeMakerSdk::Install();
        if (!op.answer.IsVoid()) FakeMakerSdk::SetAnswer(op.cls, op.method, op.answer);
        // The answer is taken before the UI thread runs, so a posted operation is judged by the
        // future it returns, not by what Java later answers.
        std::string result = op.call();
        if (op.posted) {
            // Nothing reaches the SDK until the UI thread runs.
            EXPECT_TRUE(FakeMakerSdk::Journal().empty());
            // Exactly one task has to be waiting. Running it here makes the Java call, so the
            // checks below serve posted and direct operations alike.
            EXPECT_EQ(engine::FakeActivity::RunUiThreadTasks(), 1);
        }
        const std::vector<FakeMakerSdk::Call> journal = FakeMakerSdk::Journal();
        // An assertion, because the first entry is read next; a row that makes no call or two ends
        // the whole test here, and the later rows are not tried.
        ASSERT_EQ(journal.size(), 1u);
        const FakeMakerSdk::Call& call = journal[0];
        EXPECT_EQ(call.cls, op.cls);
        EXPECT_EQ(call.className, VmSDKJava::ClassName(op.cls));
        EXPECT_EQ(call.method, op.method);
        EXPECT_EQ(call.args, op.args);
        // The journal notes the thread of the call itself: a posted operation that called Java
        // directly would show "main" here, besides failing the check for an empty journal above.
        EXPECT_EQ(call.thread, op.posted ? "ui" : "main");
        EXPECT_EQ(result, op.result);
    }
}

TEST_F(Bridge, TheNineClassesAreTheStudiosRelaysAndTheSDKsMainClass) {
    // The position in this list is the enum's value: entry 0 is compared with the class bound to
    // value 0, and so on. A class inserted in the middle of the enum has to be inserted here at
    // the same place.
    const std::vector<std::string> expected{"com.velmora.vmsdk.VmSDK", "com.brakken.vmbridge.RLY", "com.brakken.vmbridge.USC",
                                            "com.brakken.vmbridge.PRC", "com.brakken.vmbridge.CFC", "com.brakken.vmbridge.AGM",
                                            "com.brakken.vmbridge.ADC", "com.brakken.vmbridge.CPC", "com.brakken.vmbridge.PHC"};
    // The enum's own count sets the bound, so this list must grow with it; a tenth bound class
    // would otherwise be read past the end of the nine names.
    for (std::size_t i = 0; i < VmSDKJava::BOUND_CLASSES; ++i)
        EXPECT_EQ(VmSDKJava::ClassName(static_cast<eClass>(i)), expected[i]);
    // The edition's host is not among the nine names above; its class name comes from a function
    // of its own.
    EXPECT_EQ(VmSDK::EditionBridgeClassName(), "com.brakken.aqua2.NexoNativeJava");
}

TEST_F(Bridge, AnEventFromTheJournalDecodesItsPresenceMask) {
    // The first number is 5, the second is absent and the third is a real 0, so the event holds
    // both kinds of zero that Java receives.
    VmSDK::addEvent("e", "g", std::nullopt, std::nullopt, 5, std::nullopt, std::nullopt, 0, std::nullopt, true);
    const std::vector<FakeMakerSdk::AnalyticsEvent> events = FakeMakerSdk::Events("e");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].mask, 5);
    // The decoded numbers are optional, and an empty optional equals no number, so this checks the
    // presence as well as the value.
    EXPECT_EQ(events[0].p3, 5);
    // This asks only whether a value is present; a decoded 0 would count as present and fail.
    EXPECT_FALSE(events[0].p4);  // sent as 0, absent by the mask
    EXPECT_EQ(events[0].res, 0);  // a real 0
    EXPECT_FALSE(events[0].sentAtOnce);
}

TEST_F(Bridge, ARelayFailureReachesTheCaller) {
    FakeMakerSdk::Throw(eClass::RELAY, "Util_isOnline", "java.lang.IllegalStateException", "no service");
    // The exception scripted on the Java side passes through the bridge as a C++ exception; the
    // bridge does not turn it into false, so callers of the relay have to be ready for it.
    EXPECT_THROW(VmSDK::isOnline(), engine::JavaException);
    // A class that is not there: the bound reference is null.
    engine::World::Get().Reset();
    engine::JavaRuntime::Remove(VmSDKJava::ClassName(eClass::SDK));
    // The lookup itself does not stop the call early: the missing class shows as an exception from
    // the operation that needs it.
    EXPECT_THROW(VmSDK::getAppConfiguration(), engine::JavaException);
}

TEST_F(Bridge, ThePostedOperationsBuildTheirActionOnceAndStayNotDoneUntilTheUIThreadRuns) {
    const VmSDK::FuturePtr first = VmSDK::showBannerAd();
    // The second call must neither replace nor join the first: each has its own future and its own
    // task, so two are pending below.
    const VmSDK::FuturePtr second = VmSDK::showBannerAd();
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(engine::FakeActivity::PendingUiThreadTasks(), 2u);
    // Queuing alone makes no Java call; the count stays at 0 until the frame below has run.
    EXPECT_EQ(FakeMakerSdk::Count("showBannerAd"), 0);
    RunFrames(1);  // the UI thread's work runs at the end of the frame
    // One frame runs the whole queue, so both futures are done after it, not one per frame.
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(FakeMakerSdk::Count("showBannerAd"), 2);
}

TEST_F(Bridge, TheBannerIsPostedUnlessTheChannelIsBaiduAndTheHostIsAlwaysTold) {
    for (const char* channel : {"normal", "baidu"}) {
        SCOPED_TRACE(channel);
        // The reset gives each round a new start: the journal is empty again, or the second round
        // would find two ShowBanner calls instead of one. The answer is scripted after it so that
        // it belongs to the new world.
        engine::World::Get().Reset();
        // The channel's name stands before the bar, as in "baidu|46001"; only that part differs
        // between the two rounds.
        FakeMakerSdk::SetAnswer(eClass::EDITION, "getChannel", JavaValue(std::string(channel) + "|46001"));
        VmSDK::SetNexoShowBanner();
        // The number of tasks is not checked, because it depends on the channel: the banner is
        // posted for "normal" and left out for "baidu".
        engine::FakeActivity::RunUiThreadTasks();
        const std::vector<FakeMakerSdk::Call> banner = FakeMakerSdk::Calls("ShowBanner");
        ASSERT_EQ(banner.size(), 1u);
        // The host gets the same argument, false, on both channels.
        EXPECT_EQ(banner[0].args, std::vector<Argument>{Bool(false)});
        EXPECT_EQ(FakeMakerSdk::Count("showBannerAd"), std::string(channel) == "baidu" ? 0 : 1);
    }
}

TEST_F(Bridge, TheEditionsFailuresGoToTheirOwnLogLines) {
    // With the class gone every call to the edition's host fails in the same way, so the
    // differences below come only from how each operation handles its failure.
    engine::JavaRuntime::Remove(VmSDK::EditionBridgeClassName());
    testing_support::LogCapture log;
    // The failure ends inside the operation and the caller gets an empty text, unlike the relay's
    // operations, which let the exception through.
    EXPECT_EQ(VmSDK::NexogetOpenid(), "");
    VmSDK::SetNexoShowBanner();
    VmSDK::SetBannerAtBottom(false);
    VmSDK::CallNativeShowIDCardView();
    VmSDK::GotoPermissionSetting();
    VmSDK::GotoDeleteUserDataByAndroid();
    VmSDK::OpenInfoListByAndroid();
    VmWebSoftViewDialog::ShowEULA();
    VmWebSoftViewDialog::ShowPrivacyPolicy();
    // Nine calls leave six lines. The ID card, permission and deletion calls log nothing; the
    // other six, from NexogetOpenid to ShowPrivacyPolicy, write one line each in the order of the
    // calls. Moving a call above means moving its entry in the list below.
    const std::vector<std::string> errors = log.Lines(engine::LogType::Error);
    // The visible edition line (yellow), the engine's error line, or nothing at all.
    const std::vector<std::string> starts{"<color=yellow>NexogetOpenid调用getOpenid错误===java.lang.ClassNotFoundException",
                                          "java.lang.ClassNotFoundException", "java.lang.ClassNotFoundException",
                                          "<color=yellow>调用person_info出错===", "<color=yellow>ShowEULA调用showWebView错误===",
                                          "<color=yellow>showWebView调用错误==="};
    // The loop indexes the errors by the expected list, so the sizes have to agree first; a silent
    // failure that started to log would show here as a seventh line.
    ASSERT_EQ(errors.size(), starts.size()) << ::testing::PrintToString(errors);
    // Only the start is fixed, since the exception's own text follows it.
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_TRUE(errors[i].starts_with(starts[i])) << errors[i];
    EXPECT_TRUE(errors[1].ends_with("=====SetNexoShowBanner调用安卓出错"));
    EXPECT_TRUE(errors[2].ends_with("=====SetBannerAtBottom调用安卓出错"));
}

TEST_F(Bridge, ThePlayTimeCheckKeepsItsLastGoodAnswer) {
    // Before any good answer has been scripted the check says false, so the true values below can
    // only come from the host.
    EXPECT_FALSE(VmSDK::CallNativeAntiAddiction());
    FakeMakerSdk::SetAnswer(eClass::EDITION, "isPlayedTimerEnd", JavaValue(true));
    EXPECT_TRUE(VmSDK::CallNativeAntiAddiction());
    FakeMakerSdk::Throw(eClass::EDITION, "isPlayedTimerEnd", "java.lang.RuntimeException", "down");
    // The host fails now, and the true of the call before is returned again; neither an exception
    // nor a fallback to false reaches the caller.
    EXPECT_TRUE(VmSDK::CallNativeAntiAddiction());
    EXPECT_TRUE(VmSDK::canShowAntiAddictionDialog());
}

TEST_F(Bridge, NoDeletionIsAskedWhileThePageBlocksIt) {
    // The page is only created, not passed on: the bridge finds it by itself. With no such page in
    // the world, as in the table's row for this operation, the request goes straight through.
    auto* page = engine::GameObject::Create("ClearUserDataSecondScreen")->AddComponent<cClearUserDataSecondScreen>();
    page->cantDeleteData = true;
    VmSDK::GotoDeleteUserDataByAndroid();
    // The whole journal is empty, so the blocked request makes no other Java call in its place.
    EXPECT_TRUE(FakeMakerSdk::Journal().empty());
    page->cantDeleteData = false;
    VmSDK::GotoDeleteUserDataByAndroid();
    // The flag is read on each call, so clearing it is enough; the blocked request before is not
    // made up for, and the count is 1, not 2.
    EXPECT_EQ(FakeMakerSdk::Count("clearApplicationData"), 1);
}

TEST_F(Bridge, StringArraysAndTheEditionsOwnAnswers) {
    EXPECT_EQ(VmSDKValueConversion::serializeStringArray({"a", "b"}), R"(["a","b"])");
    EXPECT_EQ(VmSDKValueConversion::deserializeAsStringArray(R"(["a","b"])"), (std::vector<std::string>{"a", "b"}));
    // No text gives no list, so a Java null passes through as an absent answer.
    EXPECT_FALSE(VmSDKValueConversion::deserializeAsStringArray(std::nullopt));
    // Text that cannot be parsed is also taken as an absent list, with no exception.
    EXPECT_FALSE(VmSDKValueConversion::deserializeAsStringArray("not json"));
    // Valid JSON of the wrong shape is treated differently and throws: here an object in place of
    // an array, and below an array with a number among its strings. A caller has to expect both
    // outcomes.
    EXPECT_THROW(VmSDKValueConversion::deserializeAsStringArray(R"({"a":1})"), std::invalid_argument);
    EXPECT_THROW(VmSDKValueConversion::deserializeAsStringArray(R"(["a",1])"), std::invalid_argument);
    // The app id is answered on the C++ side; the empty journal below shows that Java is not
    // asked.
    EXPECT_EQ(VmSDK::NexogetAppid(), "9");
    EXPECT_TRUE(FakeMakerSdk::Journal().empty());
}

TEST_F(Bridge, TheSecretsComeFromTheSettingsFileAndNeverReachTheLog) {
    testing_support::LogCapture log;
    // The reference is used only in the next two checks, before the resets further down make the
    // settings load again.
    const std::string& key = VmSDK::NexogetAppkey();
    ASSERT_EQ(key.size(), 32u);
    // Only the form is checked, 32 lower-case hexadecimal digits, so the value itself does not
    // have to appear in the test.
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(VmSDKSettings::IsUuid(VmSDKSettings::CloudSaveSignature()));
    EXPECT_TRUE(VmSDKSettings::IsUuid(VmSDKSettings::CouponSignature()));
    // The two signatures have the same form, so only this comparison would notice one of them
    // being returned for both.
    EXPECT_NE(VmSDKSettings::CloudSaveSignature(), VmSDKSettings::CouponSignature());
    // The open id and the device hash pass through and are not logged either.
    FakeMakerSdk::SetAnswer(eClass::EDITION, "getOpenid", JavaValue("open-id-1234"));
    FakeMakerSdk::SetAnswer(eClass::RELAY, "VmSDK_getUDIDHash", JavaValue("udid-hash-5678"));
    EXPECT_EQ(VmSDK::NexogetOpenid(), "open-id-1234");
    EXPECT_EQ(VmSDK::getUDIDHash(), "udid-hash-5678");
    // The capture has been open since before the first read, so it covers loading the settings as
    // well as the values from Java; any line at all fails the check, whatever its level.
    EXPECT_TRUE(log.Entries().empty()) << ::testing::PrintToString(log.Lines());

    // A settings file without a value: an error that names the key, not the other values.
    engine::World::Get().Reset();
    // A copy, because it has to outlive the next reset: it is written into the new file and then
    // searched for in the log.
    const std::string cloud = VmSDKSettings::CloudSaveSignature();
    // The assets path is not tied to this test, so it is kept here and put back once the
    // incomplete file has been read.
    const std::filesystem::path original = engine::Application::AssetsPath();
    testing_support::LogCapture missing;
    engine::Application::SetAssetsPath(testing_support::TestDataFolder::UseFreshSubfolder());
    // An output stream creates a file but not its folders, so the folder has to exist first.
    std::filesystem::create_directories(engine::Application::AssetsPath() / "Configurations");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the settings are read. It holds a valid cloud signature, a coupon signature of the
    // wrong form and no app key at all.
    std::ofstream(engine::Application::AssetsPath() / "Configurations/MakerSdk.json")
        << R"({"cloudSaveSignature": ")" << cloud << R"(", "couponSignature": "short"})";
    // The settings were already read from the first folder for the copy above; the reset makes the
    // next access read the new file.
    engine::World::Get().Reset();
    // Each value is judged by itself: the valid one is still returned although the other two are
    // unusable.
    EXPECT_EQ(VmSDKSettings::CloudSaveSignature(), cloud);
    // A value of the wrong form is not passed on: "short" is no UUID, so the caller gets an empty
    // text, the same as for the missing key below.
    EXPECT_EQ(VmSDKSettings::CouponSignature(), "");
    EXPECT_EQ(VmSDK::NexogetAppkey(), "");
    // The checks since the change only record a failure and go on, so the path is put back even
    // when one of them fails.
    engine::Application::SetAssetsPath(original);
    // A malformed value and a missing one give the same message, which tells them apart only by
    // the key.
    EXPECT_TRUE(missing.Contains("Configurations/MakerSdk has no valid \"couponSignature\""));
    EXPECT_TRUE(missing.Contains("Configurations/MakerSdk has no valid \"publisherAppKey\""));
    // The cloud signature was read from the same file as the two bad entries, so a message that
    // quoted the file's content would be caught here.
    for (const std::string& line : missing.Lines()) EXPECT_EQ(line.find(cloud), std::string::npos) << line;
}

}  // namespace
