// The SDK manager in the game scene: what it sets up, the configuration's ready and error
// handlers in their order, the overlay of the remote application configuration, and the share
// screenshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Main.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/GameObject.h"
#include "engine/rendering/Camera.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/VmSDKCrashReporting.h"
#include "platform/sdk/cConfigurationMonitor.h"
#include "platform/sdk/cPushMonitor.h"
#include "platform/sdk/cSDKManager.h"
#include "platform/sdk/cScreenShotHelper.h"
#include "platform/sdk/cUserStateMonitor.h"
#include "progression/settings/cCouponHelper.h"
#include "progression/store/cIAPHelper.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using eClass = VmSDKJava::eClass;
using game_scene::GameSceneFixture;

// The SDK getters the configuration handlers reach, in the order they were called.
std::vector<std::string> RefreshCalls() {
    std::vector<std::string> out;
    for (const FakeMakerSdk::Call& call : FakeMakerSdk::Journal())
        if (call.method.starts_with("get") || call.method == "VmSDK_getOnDemandEventsList") out.push_back(call.method);
    return out;
}

class SDKManager : public GameSceneFixture {
protected:
    static cSDKManager& Sdk() { return *Main::SDKManager; }
    static void Configuration(const char* text) {
        FakeMakerSdk::ClearJournal();
        ASSERT_TRUE(FakeMakerSdk::Send("BackendConfiguration", text));
        engine::World::Get().RunFrames(1);
    }
};

TEST_F(SDKManager, AtCreationAndWakingItRegistersItsMonitorsAndStartsPurchases) {
    Boot(game_scene::Veteran);
    // Created in the scene and woken by the game manager.
    std::vector<std::string> registered;
    for (const FakeMakerSdk::Call& call : FakeMakerSdk::Journal())
        if (call.method == "setMonitor" || call.method == "PurchaseManager_checkBillingSupported")
            registered.push_back(call.className + "." + call.method);
    // The adverts manager adds the advertising and cross-promotion monitors at its creation.
    const std::vector<std::string> expected{"com.brakken.vmbridge.USC.setMonitor", "com.brakken.vmbridge.ADC.setMonitor",
                                            "com.brakken.vmbridge.CPC.setMonitor", "com.brakken.vmbridge.CFC.setMonitor",
                                            "com.brakken.vmbridge.PHC.setMonitor", "com.brakken.vmbridge.PRC.setMonitor",
                                            "com.brakken.vmbridge.RLY.PurchaseManager_checkBillingSupported"};
    EXPECT_EQ(registered, expected);
    for (eClass relay : {eClass::USER_STATE, eClass::CONFIGURATION, eClass::PUSH, eClass::PURCHASE})
        EXPECT_EQ(FakeMakerSdk::MonitorName(relay), std::optional<std::string>("SDKManager"));
    ASSERT_TRUE(Main::IAPHelper && Main::CouponHelper && Main::ScreenEventHelper && Main::SaveHelper && Main::PlayerSettings);

    // Crash reporting is on: the first exception of the run is reported.
    engine::Log::Exception("boom", "at here");
    const std::vector<FakeMakerSdk::Call> reports = FakeMakerSdk::Calls("VmSDK_saveAndSendStackTrace");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].args[0].value.String(), "boom");
    EXPECT_EQ(reports[0].args[1].value.String(), "at here");

    // A coupon answer reaches the coupon helper.
    Main::CouponHelper->m_CodeAnticipatingConversion = "CODE";
    ASSERT_TRUE(FakeMakerSdk::Send("CouponResponse", R"(V{"gems":5})"));
    RunFrames(1);
    EXPECT_TRUE(Main::CouponHelper->m_CodeAnticipatingConversion.empty());
    EXPECT_EQ(Main::CouponHelper->m_RewardQueue, std::deque<std::string>{R"({"gems":5})"});

    // Wiping the game: the configuration, push and purchase monitors go.
    Sdk().GameWillBeWiped();
    RunFrames(1);
    for (eClass relay : {eClass::CONFIGURATION, eClass::PUSH, eClass::PURCHASE}) EXPECT_FALSE(FakeMakerSdk::MonitorName(relay));
    EXPECT_EQ(FakeMakerSdk::MonitorName(eClass::USER_STATE), std::optional<std::string>("SDKManager"));
    EXPECT_EQ(Sdk().ConfigurationMonitor(), nullptr);
    EXPECT_EQ(Sdk().PushMonitor(), nullptr);
}

TEST_F(SDKManager, ReadyThenErrorThenReadyRefreshInTheirOrder) {
    BootSettled();
    FakeMakerSdk::SetAnswer(eClass::SDK, "getExtConfig", engine::JavaValue(R"({"rTs": {"nRBRT": 6}, "rCE": true})"));
    FakeMakerSdk::SetAnswer(eClass::SDK, "getIapuPacks", engine::JavaValue(R"([{"id": "pack_1"}])"));
    // No remote tables: nothing to download, now or from the stored list on the error.
    FakeMakerSdk::SetAnswer(eClass::SDK, "getCDNItemsConfiguration", engine::JavaValue("[]"));
    const std::vector<std::string> ready{"getExtConfig",   "getIapuPacks", "getExtConfig", "VmSDK_getOnDemandEventsList",
                                         "getCDNItemsConfiguration", "getUpdateBanner"};
    testing_support::LogCapture log;

    Configuration("0");
    EXPECT_EQ(RefreshCalls(), ready);
    EXPECT_TRUE(Sdk().BackendConfigurationReady());
    EXPECT_EQ(Sdk().ApplicationConfig()["rCE"], true);
    EXPECT_EQ(Main::IAPHelper->m_IAPuPacks.size(), 1u);
    EXPECT_EQ(Main::TweakablesManager->m_NormalRacesBeforeRaceType, 6);

    // The error: nothing is read of the SDK but the update banners; the tuning table stays.
    Main::TweakablesManager->m_NormalRacesBeforeRaceType = 9;
    Configuration("1");
    EXPECT_EQ(RefreshCalls(), std::vector<std::string>{"getUpdateBanner"});
    EXPECT_FALSE(Sdk().BackendConfigurationReady());
    EXPECT_TRUE(Sdk().ApplicationConfig().is_null());
    EXPECT_TRUE(Main::IAPHelper->m_IAPuPacks.empty());
    EXPECT_EQ(Main::TweakablesManager->m_NormalRacesBeforeRaceType, 9);

    Configuration("0");
    EXPECT_EQ(RefreshCalls(), ready);
    EXPECT_TRUE(Sdk().BackendConfigurationReady());
    EXPECT_EQ(Sdk().ApplicationConfig()["rCE"], true);
    EXPECT_EQ(Main::IAPHelper->m_IAPuPacks.size(), 1u);
    EXPECT_TRUE(log.Lines(engine::LogType::Warning).empty()) << ::testing::PrintToString(log.Lines(engine::LogType::Warning));
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << ::testing::PrintToString(log.Lines(engine::LogType::Error));
}

struct OverlayCase {
    const char* name;
    const char* base;
    const char* overlay;
    const char* merged;
};

class Overlay : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(Overlay, RemoteLeavesReplaceBuiltInOnesAndObjectsMerge) {
    const OverlayCase& c = GetParam();
    nlohmann::json dict = nlohmann::json::parse(c.base);
    cSDKManager::OverlayDictionaryEntries(dict, nlohmann::json::parse(c.overlay));
    EXPECT_EQ(dict, nlohmann::json::parse(c.merged));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Overlay,
    ::testing::Values(OverlayCase{"ObjectsMergeListsReplace", R"({"a": {"x": 1, "y": 2}, "b": [1, 2], "c": 3})",
                                  R"({"a": {"y": 5}, "b": [9], "d": true})", R"({"a": {"x": 1, "y": 5}, "b": [9], "c": 3, "d": true})"},
                      OverlayCase{"ANumberReplacesAnObject", R"({"a": {"x": 1}})", R"({"a": 7})", R"({"a": 7})"},
                      OverlayCase{"AnObjectReplacesANumber", R"({"a": 7})", R"({"a": {"x": 1}})", R"({"a": {"x": 1}})"}),
    [](const ::testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.name); });

TEST_F(SDKManager, AShareScreenshotActsAfterTheCamerasNextRender) {
    BootSettled();
    auto* camera = engine::GameObject::Create("ShareCamera")->AddComponent<engine::Camera>();
    auto* helper = camera->gameObject().AddComponent<cScreenShotHelper>();
    EXPECT_EQ(helper->m_Type, cButton::COUNT);

    // The character share uses up one rendered frame and shares nothing.
    helper->TakeScreenshot(cButton::SHARE_CHARACTER_SHARE);
    EXPECT_TRUE(helper->isActiveAndEnabled());
    camera->Render();
    EXPECT_FALSE(helper->m_bTakeScreenshot);
    EXPECT_EQ(helper->m_Type, cButton::SHARE_CHARACTER_SHARE);
    EXPECT_TRUE(helper->isActiveAndEnabled());
    camera->Render();
    EXPECT_EQ(helper->m_Type, cButton::COUNT);
    EXPECT_FALSE(helper->isActiveAndEnabled());

    // The result share tries the share sheet; this platform has no share link, and the
    // screenshot is not armed again.
    helper->TakeScreenshot(cButton::GAME_RESULT_SHARE);
    EXPECT_THROW(camera->Render(), std::runtime_error);
    EXPECT_FALSE(helper->m_bTakeScreenshot);
}

}  // namespace
