// The game scene's UI manager at its first frame (the UI camera, the channel's start-up call to
// the host activity, the notch in the top border) and the page timing of its "screen-enter"
// events, which the SDK manager advances every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/GameSceneFixture.h"
#include "engine/java/FakeActivity.h"
#include "engine/java/JavaRuntime.h"
#include "engine/rendering/Camera.h"
#include "engine/objects/GameObject.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "tests/support/LogCapture.h"

using namespace game_scene;
using testing_support::LogCapture;

namespace {

// The edition's Android host as the channel information asks it: the channel and SIM texts, the
// notch geometry, and the activity's "initComplete" (which may be missing).
struct ChannelHost {
    std::string channel;
    std::string notch;
    bool activityHasInitComplete = true;
    int initCompleteCalls = 0;

    void Install() {
        auto answer = [](const std::string& text) {
            return [&text](const engine::JavaObject&, std::span<const engine::JavaValue>) { return engine::JavaValue(text); };
        };
        engine::JavaRuntime::Define(VmSDK::EditionBridgeClassName())
            .AddStaticMethod("getChannel", "()Ljava/lang/String;", answer(channel))
            .AddStaticMethod("getPhoneBang", "()Ljava/lang/String;", answer(notch));
        if (activityHasInitComplete)
            engine::JavaRuntime::Define(engine::FakeActivity::ActivityClass)
                .AddMethod("initComplete", "()V", [this](const engine::JavaObject&, std::span<const engine::JavaValue>) {
                    ++initCompleteCalls;
                    return engine::JavaValue();
                });
    }
};

class UIManagerStart : public GameSceneFixture {};

}  // namespace

TEST_F(UIManagerStart, TheTencentChannelTellsTheActivityAndTheNotchMovesTheTopBorder) {
    struct Case {
        const char* name;
        std::string channel;
        bool activityHasInitComplete;
        int initCompleteCalls;
        std::string error;  // the start of the one error line; empty: none
    };
    const std::vector<Case> cases{
        {"tencent", "tencent|46001", true, 1, ""},
        {"tencent, the activity without initComplete", "tencent", false, 0,
         "<color=yellow>调用initComplete出错：java.lang.NoSuchMethodError"},
        {"another channel", "vivo|46001", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Get().Reset();  // a new launch: the host is asked again
        ChannelHost host{c.channel, R"({"brand": "x", "isNotchScreen": true, "notchHeigh": 80, "screenHeigh": 2340})",
                         c.activityHasInitComplete};
        LogCapture log;
        host.Install();  // before the scene: the adverts manager reads the channel at its creation
        Boot(Veteran);
        EXPECT_EQ(host.initCompleteCalls, c.initCompleteCalls);
        EXPECT_EQ(log.Count("enter initComplete...3"), c.channel.starts_with("tencent") ? 1 : 0);
        const std::vector<std::string> errors = log.Lines(engine::LogType::Error);
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_TRUE(errors[0].starts_with(c.error)) << errors[0];
            EXPECT_TRUE(errors[0].ends_with("......................Zo</color>")) << errors[0];
        }
        // The notch height (pixels, as the host reports it) is kept free above the top border.
        EXPECT_FLOAT_EQ(UI().m_UIBorderTop_Banner, 80.0f);
        EXPECT_FLOAT_EQ(UI().m_UIBorderTop, 80.0f + UI().m_UIBorderTop_SafeRegion);
        // The UI camera is found by its object's name.
        ASSERT_NE(UI().m_UICamera.get(), nullptr);
        EXPECT_EQ(UI().m_UICamera->gameObject().name(), "UICamera");
    }

    // With the headless host, which answers nothing, the defaults: no call, no notch, nothing logged.
    engine::World::Get().Reset();
    LogCapture log;
    Boot(Veteran);
    EXPECT_EQ(ChannelInfo::INSTANCE().MChannel(), MC::M_normal);
    EXPECT_FLOAT_EQ(UI().m_UIBorderTop_Banner, 0.0f);
    EXPECT_EQ(log.Count("initComplete"), 0);
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << ::testing::PrintToString(log.Lines(engine::LogType::Error));
}

TEST_F(UIManagerStart, TheScreenEnterEventTimesTheLastButtonAndThePage) {
    BootSettled();
    cScreenEventHelper& helper = *Main::ScreenEventHelper;
    UI().ShowPage(cPage::SETTINGS_SCREEN);
    RunFrames(1);  // the settings page begins at the end of this frame
    ASSERT_EQ(helper.LastPage, cPage::SETTINGS_SCREEN);
    EXPECT_EQ(helper.Timer, ScreenTiming::sInterval::ZERO);

    RunFrames(150);  // 2.5 s into the page the player presses a button
    EXPECT_EQ(helper.Timer.frameCount, 150);
    EXPECT_NEAR(helper.Timer.time, 2.5f, 1e-4f);
    helper.SetLastButton("SETTINGS_CLOSE");
    RunFrames(89);
    FakeMakerSdk::ClearJournal();
    UI().HidePage(cPage::SETTINGS_SCREEN);
    RunFrames(1);  // 4 s into the page the title is on screen again
    ASSERT_EQ(helper.LastPage, cPage::TITLE_SCREEN) << "another page came up in between";
    const std::vector<FakeMakerSdk::AnalyticsEvent> screenEvents = FakeMakerSdk::Events("screen-enter");
    ASSERT_EQ(screenEvents.size(), 1u);
    const FakeMakerSdk::AnalyticsEvent& e = screenEvents[0];
    EXPECT_EQ(e.mask, 7);
    EXPECT_EQ(e.p1, "SETTINGS_SCREEN");
    EXPECT_EQ(e.p2, "TITLE_SCREEN");
    EXPECT_EQ(e.p5, "SETTINGS_CLOSE");
    EXPECT_EQ(e.p3, 150);  // frames from the page's start to the button
    ASSERT_TRUE(e.p4 && e.res);
    EXPECT_NEAR(static_cast<double>(*e.p4), 1500.0, 1.0);   // from the button to the change
    EXPECT_NEAR(static_cast<double>(*e.res), 2500.0, 1.0);  // from the page's start to the button
}
