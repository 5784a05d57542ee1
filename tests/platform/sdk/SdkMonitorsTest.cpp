// The SDK's answers as the native side sends them: each monitor registers its object's name
// with its relay, and each message raises its events or is refused with its error.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device/PlayerPrefs.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/EnumNames.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/cAdvertisingMonitor.h"
#include "platform/sdk/cAgeGateMonitor.h"
#include "platform/sdk/cConfigurationMonitor.h"
#include "platform/sdk/cCrossPromoMonitor.h"
#include "platform/sdk/cPurchaseMonitor.h"
#include "platform/sdk/cPushMonitor.h"
#include "platform/sdk/cUserStateMonitor.h"
#include "publisher/ads/TessarADManager.h"
#include "race/racer/cPlayerController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace VmSDKResponse;
using eClass = VmSDKJava::eClass;
using AdType = VmSDK::AdType;

// The enumerator's value indexes the table, so the four names must stay in the order of the enum's
// values. An enumerator added there needs its name here too, or the lookup reads past the end.
std::string Name(AdType t) {
    static const char* names[] = {"BANNER", "INTERSTITIAL", "REWARDED", "VIDEOGALLERY"};
    return names[static_cast<int>(t)];
}
// An absent text prints as null and an empty one as nothing, so an expected string can tell the
// two apart.
std::string Name(const VmSDK::Text& t) { return t ? *t : "null"; }
// A string literal passed to Name would pick this overload, because a pointer converts to bool
// before any class conversion is tried. Pass real strings or ad types.
std::string Name(bool b) { return b ? "true" : "false"; }

// Every monitor on one object, each event written down as it is raised.
class Monitors : public testing_support::WorldFixture {
protected:
    // Each event is turned into one line of text, its name and its arguments in brackets, so that
    // a test can compare a whole run of events with a list of strings. All monitors share one
    // object, which is why a single name is expected at every relay.
    void SetUp() override {
        WorldFixture::SetUp();
        object = engine::GameObject::Create("SDK");
        adverts = object->AddComponent<cAdvertisingMonitor>();
        ageGate = object->AddComponent<cAgeGateMonitor>();
        configuration = object->AddComponent<cConfigurationMonitor>();
        crossPromo = object->AddComponent<cCrossPromoMonitor>();
        purchases = object->AddComponent<cPurchaseMonitor>();
        push = object->AddComponent<cPushMonitor>();
        userState = object->AddComponent<cUserStateMonitor>();
        // Holds the fixture by pointer and is itself copied into each handler, so all of them
        // append to the same list in the order of raising.
        auto note = [this](std::string text) { raised.push_back(std::move(text)); };
        // Builds the handler for events that carry just an ad type. It keeps the name as a bare
        // pointer, so it must be given string literals, which outlive the handler.
        auto typed = [note](const char* event) { return [note, event](AdType t) { note(std::string(event) + "(" + Name(t) + ")"); }; };
        adverts->onSoftPause.Subscribe([note](AdType t, bool p) { note("onSoftPause(" + Name(t) + ", " + Name(p) + ")"); });
        adverts->onAdShowSuccess.Subscribe(typed("onAdShowSuccess"));
        adverts->onAdShowFail.Subscribe(typed("onAdShowFail"));
        adverts->onAdLoadSuccess.Subscribe(typed("onAdLoadSuccess"));
        adverts->onAdLoadFail.Subscribe(
            [note](AdType t, const VmSDK::Text& text) { note("onAdLoadFail(" + Name(t) + ", " + Name(text) + ")"); });
        adverts->onAdClosed.Subscribe(typed("onAdClosed"));
        adverts->onAdClicked.Subscribe(typed("onAdClicked"));
        adverts->onRewardedVideoCompleted.Subscribe([note](const VmSDK::Text& id) { note("onRewardedVideoCompleted(" + Name(id) + ")"); });
        adverts->onBannerAdHeightChanged.Subscribe([note] { note("onBannerAdHeightChanged"); });
        ageGate->onAgeGatePassed.Subscribe([note](bool b) { note("onAgeGatePassed(" + Name(b) + ")"); });
        configuration->onBackendConfigurationReady.Subscribe([note] { note("onBackendConfigurationReady"); });
        configuration->onBackendConfigurationError.Subscribe([note] { note("onBackendConfigurationError"); });
        crossPromo->onAutoNewsReady.Subscribe([note](bool b) { note("onAutoNewsReady(" + Name(b) + ")"); });
        crossPromo->onManualNewsReady.Subscribe([note](bool b) { note("onManualNewsReady(" + Name(b) + ")"); });
        crossPromo->onAutoNewsClosed.Subscribe([note] { note("onAutoNewsClosed"); });
        crossPromo->onManualNewsClosed.Subscribe([note] { note("onManualNewsClosed"); });
        // A missing list is written as null and an empty one as nothing between the brackets. The
        // comma goes in front of an id once the text is no longer empty: gems_1 then coins_2 gives
        // gems_1,coins_2.
        purchases->onBillingBecomesAvailable.Subscribe([note](const std::optional<std::vector<std::string>>& ids) {
            std::string list = ids ? "" : "null";
            if (ids)
                for (const std::string& id : *ids) list += (list.empty() ? "" : ",") + id;
            note("onBillingBecomesAvailable(" + list + ")");
        });
        purchases->onPurchaseSucceeded.Subscribe([note](const std::string& id) { note("onPurchaseSucceeded(" + id + ")"); });
        purchases->onPurchaseStateChange.Subscribe([note](const std::string& id) { note("onPurchaseStateChange(" + id + ")"); });
        // An absent count is written as none, which keeps it distinct from a count of 0.
        purchases->onPurchasesRestored.Subscribe([note](std::optional<int> n) {
            note("onPurchasesRestored(" + (n ? std::to_string(*n) : std::string("none")) + ")");
        });
        push->onRequestPauseGame.Subscribe([note](bool b) { note("onRequestPauseGame(" + Name(b) + ")"); });
        push->onSubscribedToPushNotifications.Subscribe([note](bool b) { note("onSubscribedToPushNotifications(" + Name(b) + ")"); });
        userState->onResponse.Subscribe([note](std::int32_t code, const std::string& text) {
            note("onResponse(" + std::to_string(code) + ", " + text + ")");
        });
        // The status is written as its number, so the expected strings depend on the enum's
        // values: the answer N is expected as 4 and V as 0.
        userState->onCouponResponse.Subscribe([note](VmSDK::CouponVerificationStatus s, const std::string& payload) {
            note("onCouponResponse(" + std::to_string(static_cast<int>(s)) + ", " + payload + ")");
        });
    }

    // The pointers here do not own anything. Once a test destroys the object, the monitor pointers
    // dangle and must not be used.
    engine::GameObject* object = nullptr;
    cAdvertisingMonitor* adverts = nullptr;
    cAgeGateMonitor* ageGate = nullptr;
    cConfigurationMonitor* configuration = nullptr;
    cCrossPromoMonitor* crossPromo = nullptr;
    cPurchaseMonitor* purchases = nullptr;
    cPushMonitor* push = nullptr;
    cUserStateMonitor* userState = nullptr;
    // Grows through the whole test and is not cleared between messages; a test that sends several
    // has to compare the full list or look at the last entry.
    std::vector<std::string> raised;
};

TEST_F(Monitors, EachMonitorGivesItsRelayTheObjectsNameWhileItExists) {
    const eClass relays[] = {eClass::ADVERTISING, eClass::AGE_GATE, eClass::CONFIGURATION, eClass::CROSS_PROMO,
                             eClass::PURCHASE,    eClass::PUSH,     eClass::USER_STATE};
    for (eClass relay : relays) EXPECT_EQ(FakeMakerSdk::MonitorName(relay), std::optional<std::string>("SDK"));
    // Destroyed at once rather than at the end of a frame, so the relays can be checked on the
    // next line without running one.
    engine::DestroyImmediate(object);
    for (eClass relay : relays) EXPECT_FALSE(FakeMakerSdk::MonitorName(relay));
    const std::vector<FakeMakerSdk::Call> calls = FakeMakerSdk::Calls("setMonitor");
    // Seven monitors, each calling once when added and once when destroyed: 7 + 7 = 14. A new
    // monitor in the fixture changes this number.
    ASSERT_EQ(calls.size(), 14u);
    // Unregistering is the same call with a null name, and the last call comes from the
    // destruction.
    EXPECT_TRUE(calls.back().args[0].value.IsNull());
}

// One row of the message table. The last two fields have defaults, so a row that sets just the
// flag word must still pass an empty error before it.
struct MessageCase {
    const char* message;
    const char* text;
    std::vector<std::string> raised;
    // Empty means that no exception may be logged at all.
    const char* error = "";  // the refusal, logged as the handler's exception
    // Matters for the messages whose content is fetched from the relay and not carried in the
    // text; the other rows leave it alone.
    std::int32_t word = FakeMakerSdk::NOTHING_NEW;  // the relay's flag word
};

// Takes the parameter through the interface class because Monitors already is a test fixture;
// TestWithParam would bring in a second test base.
class Messages : public Monitors, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(Messages, RaiseTheirEventsOrAreRefused) {
    const MessageCase& c = GetParam();
    // Set for all three relays whatever the message is, which spares the table a column naming the
    // relay.
    for (eClass relay : {eClass::AGE_GATE, eClass::CROSS_PROMO, eClass::PUSH})
        FakeMakerSdk::SetAnswer(relay, "update", engine::JavaValue(c.word));
    // The width is static and outlives the test, so it is remembered here and put back after the
    // row that changes it.
    const int widthBefore = cPlayerController::m_nScreenWidth;
    // Must be open before the frame runs, since a refusal shows up as an exception in the log and
    // not as a throw from the send.
    testing_support::LogCapture log;
    ASSERT_TRUE(FakeMakerSdk::Send(c.message, c.text));
    RunFrames(1);
    // Compares order and length too, so an extra event fails the row. For a refused message the
    // expected list is empty: nothing may be raised before the refusal.
    EXPECT_EQ(raised, c.raised);
    const std::vector<std::string> exceptions = log.Lines(engine::LogType::Exception);
    // Tests the first character, so an empty string counts as no error.
    if (*c.error) {
        ASSERT_EQ(exceptions.size(), 1u) << ::testing::PrintToString(exceptions);
        EXPECT_EQ(exceptions[0], c.error);
    } else {
        EXPECT_TRUE(exceptions.empty()) << ::testing::PrintToString(exceptions);
    }
    // Wrapped in a string to compare the text; two bare pointers would be compared by address.
    if (std::string(c.message) == "_SetScreenResolution") {
        // A height of 0 is still parsed and logged, but the player controller's width has to stay
        // as it was.
        if (std::string(c.text) == "1080|0") {
            EXPECT_TRUE(log.Contains("屏幕分辨率改变了===width=1080,height=0"));
            EXPECT_EQ(cPlayerController::m_nScreenWidth, widthBefore);
        } else if (!*c.error) {
            // The numbers are those of the one other accepted row, 1920|1080. Another valid
            // resolution in the table would need its own expectation here.
            EXPECT_TRUE(log.Contains("屏幕分辨率改变了===width=1920,height=1080"));
            EXPECT_EQ(cPlayerController::m_nScreenWidth, 1920);
            cPlayerController::m_nScreenWidth = widthBefore;
        }
    }
}

// An ad event is a type letter, an event letter and an optional text: IGno fill is an
// interstitial, a failed load and "no fill". The type is checked first, so XS fails on its type
// and R on its missing event. A restore response splits at its first colon, leaving
// conflict:details whole. 4294967296 is 2 to the 32nd and would wrap to 0 if it were cut to 32
// bits, so it must be refused. Test names begin with the row's index because messages repeat and
// names must be unique; inserting a row renames the later ones.
INSTANTIATE_TEST_SUITE_P(
    Table, Messages,
    ::testing::Values(
        MessageCase{"AdEvent", "RT", {"onAdLoadSuccess(REWARDED)"}},
        MessageCase{"AdEvent", "IG", {"onAdLoadFail(INTERSTITIAL, null)"}},
        MessageCase{"AdEvent", "IGno fill", {"onAdLoadFail(INTERSTITIAL, no fill)"}},
        MessageCase{"AdEvent", "BC", {"onAdClosed(BANNER)"}},
        MessageCase{"AdEvent", "GK", {"onAdClicked(VIDEOGALLERY)"}},
        MessageCase{"AdEvent", "IF", {"onAdShowFail(INTERSTITIAL)"}},
        MessageCase{"AdEvent", "IS", {"onAdShowSuccess(INTERSTITIAL)"}},
        MessageCase{"AdEvent", "BH", {"onBannerAdHeightChanged"}},
        MessageCase{"AdEvent", "BD", {}, "Ad event type not recognised"},
        MessageCase{"AdEvent", "XS", {}, "Ad type not recognised"},
        MessageCase{"AdEvent", "R", {}, "Ad event type not recognised"},
        MessageCase{"AdEvent", "", {}, "Ad type not recognised"},
        MessageCase{"SoftPause", "B1", {"onSoftPause(BANNER, true)"}},
        MessageCase{"SoftPause", "Rx", {"onSoftPause(REWARDED, false)"}},
        MessageCase{"SoftPause", "I", {}, "Soft pause state not recognised"},
        MessageCase{"SoftPause", "", {}, "Ad type not recognised"},
        MessageCase{"CrossPromoUpdate", "", {"onAutoNewsReady(true)", "onManualNewsReady(true)", "onAutoNewsClosed"}, "", 0x15},
        MessageCase{"CrossPromoUpdate", "", {}, "", 0xFF},
        MessageCase{"CrossPromoUpdate", "", {"onAutoNewsReady(false)", "onManualNewsReady(false)"}, "", 0xA0},
        MessageCase{"PushUpdate", "", {"onSubscribedToPushNotifications(true)"}, "", 0x06},
        MessageCase{"PushUpdate", "", {"onRequestPauseGame(false)", "onSubscribedToPushNotifications(false)"}, "", 0x0},
        MessageCase{"AgeGateUpdate", "", {"onAgeGatePassed(true)"}, "", 0x1},
        MessageCase{"AgeGateUpdate", "", {}},
        MessageCase{"BackendConfiguration", "0", {"onBackendConfigurationReady"}},
        MessageCase{"BackendConfiguration", "1", {"onBackendConfigurationError"}},
        MessageCase{"BackendConfiguration", "", {}, "Backend configuration message is empty"},
        MessageCase{"RestoreResponse", "409:conflict:details", {"onResponse(409, conflict:details)"}},
        MessageCase{"RestoreResponse", "0:", {"onResponse(0, )"}},
        MessageCase{"RestoreResponse", "200", {}, "Restore response without ':'"},
        MessageCase{"RestoreResponse", "abc:{}", {}, "Restore response code is not a number"},
        MessageCase{"RestoreResponse", "99999999999:{}", {}, "Restore response code is not a number"},
        MessageCase{"CouponResponse", "N", {"onCouponResponse(4, )"}},
        MessageCase{"CouponResponse", "V{\"gems\":5}", {"onCouponResponse(0, {\"gems\":5})"}},
        MessageCase{"CouponResponse", "Q", {}, "Coupon verification status not recognised"},
        MessageCase{"CouponResponse", "", {}, "Coupon verification status not recognised"},
        MessageCase{"PurchasesRestored", "", {"onPurchasesRestored(none)"}},
        MessageCase{"PurchasesRestored", "3", {"onPurchasesRestored(3)"}},
        MessageCase{"PurchasesRestored", "three", {}, "Purchases restored count is not a number"},
        MessageCase{"PurchasesRestored", "4294967296", {}, "Purchases restored count is not a number"},
        MessageCase{"BillingBecomesAvailable", "[\"gems_1\",\"coins_2\"]", {"onBillingBecomesAvailable(gems_1,coins_2)"}},
        MessageCase{"BillingBecomesAvailable", "not json", {"onBillingBecomesAvailable(null)"}},
        MessageCase{"PurchaseStateChange", "", {"onPurchaseStateChange()"}},
        MessageCase{"_SetScreenResolution", "1080|0", {}},
        MessageCase{"_SetScreenResolution", "1920|1080", {}},
        MessageCase{"_SetScreenResolution", "1920|x", {}, "Screen resolution is not a number"},
        MessageCase{"_SetScreenResolution", "99999999999|1080", {}, "Screen resolution is not a number"}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::to_string(info.index) + "_" + info.param.message; });

TEST_F(Monitors, APurchaseIsAcknowledgedToItsRelay) {
    ASSERT_TRUE(FakeMakerSdk::Send("PurchaseSuccess", "gems_1"));
    RunFrames(1);
    EXPECT_EQ(raised, std::vector<std::string>{"onPurchaseSucceeded(gems_1)"});
    // Counts the acknowledgement itself: one purchase, one call back to the SDK.
    EXPECT_EQ(FakeMakerSdk::Count("eventObserved"), 1);
}

TEST_F(Monitors, ARewardedVideoCountsForTodayOnTheLocalDate) {
    // Thirty seconds before midnight on day 70 of a leap year (31 + 29 + 10), so a short advance
    // changes the date.
    const engine::DateTime evening = *engine::DateTime::FromParts(2024, 3, 10, 23, 59, 30);
    engine::Clock::UseFixed(evening.Ticks(), 0);
    // The stored day equals the clock's day, so the stored count of 2 is still today's and the
    // next video makes it 3.
    engine::PlayerPrefs::SetInt(cAdvertisingStatus::VIDEO_DAY_KEY, evening.DayOfYear());
    engine::PlayerPrefs::SetInt(cAdvertisingStatus::VIDEO_COUNT_KEY, 2);
    FakeMakerSdk::Send("AdEvent", "RR42");
    RunFrames(1);
    EXPECT_EQ(raised, std::vector<std::string>{"onRewardedVideoCompleted(42)"});
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cAdvertisingStatus::VIDEO_COUNT_KEY), 3);
    // The clock moves to 00:00:30 on day 71. The stored day no longer matches, so the count starts
    // again at 1 instead of going on to 4.
    engine::Clock::Advance(60.0);  // past midnight
    FakeMakerSdk::Send("AdEvent", "RR");
    RunFrames(1);
    // The first video's entry is still in the list, hence the look at the last one. Without an id
    // after the two letters the event carries null, not an empty text.
    EXPECT_EQ(raised.back(), "onRewardedVideoCompleted(null)");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cAdvertisingStatus::VIDEO_DAY_KEY), evening.DayOfYear() + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cAdvertisingStatus::VIDEO_COUNT_KEY), 1);
    // The fixed clock is global state and would otherwise stay in force for later tests.
    engine::Clock::UseSystem();
}

// Both subscribers throw, but just the one on the closed event may reach the log; an exception
// from the failed-load event is swallowed.
TEST_F(Monitors, OnlyALoadFailuresSubscriberMayFailQuietly) {
    adverts->onAdLoadFail.Subscribe([](AdType, const VmSDK::Text&) { throw std::runtime_error("load subscriber"); });
    adverts->onAdClosed.Subscribe([](AdType) { throw std::runtime_error("close subscriber"); });
    testing_support::LogCapture log;
    FakeMakerSdk::Send("AdEvent", "IG");
    // Sent before any frame has run, so this also shows that the throw from the first message does
    // not keep the second from being handled.
    FakeMakerSdk::Send("AdEvent", "IC");
    RunFrames(1);
    EXPECT_EQ(log.Lines(engine::LogType::Exception), std::vector<std::string>{"close subscriber"});
}

// This message bypasses the recorded events, so the test looks at the ad manager's own fields. The
// manager sits on a separate object from the monitors.
TEST_F(Monitors, ANativeAdGoesToThePublishersAdManager) {
    auto* ads = engine::GameObject::Create("TessarAD")->AddComponent<TessarADManager>();
    // An empty answer means there is no ad to show, and the ready flag must stay down.
    FakeMakerSdk::Send("_GetNativeAd", "");
    RunFrames(1);
    EXPECT_FALSE(ads->InterstitialShowReady);
    FakeMakerSdk::Send("_GetNativeAd", R"({"ID":"7","Tag":"1002"})");
    RunFrames(1);
    // The text is kept exactly as it came, so the comparison is with the raw string and not with
    // parsed fields.
    EXPECT_EQ(ads->ADData, R"({"ID":"7","Tag":"1002"})");
    EXPECT_TRUE(ads->InterstitialShowReady);
}

}  // namespace
