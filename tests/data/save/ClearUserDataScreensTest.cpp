// The clear-user-data pages on the game scene, driven through the operations their buttons
// call, with the cloud save going out through the SDK bridge to the scripted back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/GameSceneFixture.h"
#include "data/save/cClearUserDataFirstScreen.h"
#include "data/save/cClearUserDataSecondScreen.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/java/JavaRuntime.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"
#include "platform/sdk/FakeUserStateService.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/VmSDK.h"

namespace {

using Answer = FakeUserStateService::Answer;
constexpr const char* kAccepted = "{\"responseCode\":200,\"success\":true}";

// Each test starts on a booted, settled game scene that is online with an accepting back end. A
// test calls the page's operations, steps frames so that replies and timers can run, then compares
// the requests, the journal's events and m_Deletes. The host's clear call is replaced by a
// counter, so a deletion shows as a number and no real data is touched.
class ClearUserData : public game_scene::GameSceneFixture {
protected:
    // The scripted back end is in place before BootSettled, so what the boot sends is answered by
    // it. The journal is cleared last, after two frames, or events from the boot would be counted.
    // The request list is not cleared here, which is why tests compare its size with a count taken
    // beforehand.
    void SetUp() override {
        GameSceneFixture::SetUp();
        FakeUserStateService::Install();
        FakeUserStateService::SetDefaultAnswer(Answer::Accept);
        BootSettled();
        // The host's request to clear all application data, counted.
        engine::JavaRuntime::Define(VmSDK::EditionBridgeClassName())
            .AddStaticMethod("clearApplicationData", "()V", [this](const engine::JavaObject&, std::span<const engine::JavaValue>) {
                ++m_Deletes;
                return engine::JavaValue();
            });
        FakeMakerSdk::SetOnline(true);
        ASSERT_NE(Main::ClearUserDataSecondScreen.get(), nullptr);
        ASSERT_NE(Main::CloudSaveDataManager.get(), nullptr);
        // Settle whatever the boot sent.
        RunFrames(2);
        FakeMakerSdk::ClearJournal();
    }
    void TearDown() override {
        FakeMakerSdk::SetOnline(false);
        GameSceneFixture::TearDown();
    }
    static cClearUserDataSecondScreen& Page() { return *Main::ClearUserDataSecondScreen; }
    static cCloudSaveDataManager& Cloud() { return *Main::CloudSaveDataManager; }
    // An event counts when all four conditions hold, including sentAtOnce: the same event merely
    // queued for later would leave the count unchanged.
    static int DeleteEvents() {
        int n = 0;
        for (const auto& e : FakeMakerSdk::Events())
            if (e.eid == "data-delete" && e.gid == "tsr-check" && e.p1 == "data-delete-finish" && e.sentAtOnce) ++n;
        return n;
    }
    // Whole frames are run until the engine clock has moved on by at least the given time, so the
    // last frame can overshoot a little. Time checks therefore keep a margin on both sides of a
    // limit instead of testing it exactly.
    void RunSeconds(float seconds) {
        const double start = engine::Time::time();
        while (engine::Time::time() - start < seconds) RunFrames(1);
    }
    int m_Deletes = 0;
};

TEST_F(ClearUserData, AnAcceptedFreshStartClearsTheDataThreeSecondsLater) {
    const std::size_t before = FakeUserStateService::Requests().size();
    Page().OnClickToClearUserData();
    ASSERT_EQ(FakeUserStateService::Requests().size(), before + 1);
    EXPECT_EQ(FakeUserStateService::Requests().back().mode, "NEW");
    EXPECT_TRUE(Page().FreshStartRequestSent());
    EXPECT_TRUE(Page().bCanStartTimer);
    // The reply is handled in the frame after the click, so the flags for a request still in
    // flight have to be checked before this.
    RunFrames(1);  // the reply
    EXPECT_EQ(DeleteEvents(), 1);
    // The event goes out as soon as the reply is accepted, while the host call waits for the
    // delay.
    EXPECT_EQ(m_Deletes, 0);
    // A failure reported after the acceptance does not stop the deletion.
    Page().OpenTessarRestoreErrorPage();
    EXPECT_FALSE(UI().IsPageActive(cPage::CLEAR_USER_DATA_ERROR_SCREEN));
    // The three-second delay is bracketed: nothing after 2.5 seconds, one deletion after 3.5.
    RunSeconds(2.5f);
    EXPECT_EQ(m_Deletes, 0);
    RunSeconds(1.0f);
    EXPECT_EQ(m_Deletes, 1);
    EXPECT_FALSE(Page().isReotoreByTessar);
    // The reply timer does not fire the error page after the accepted deletion.
    RunSeconds(30.0f);
    EXPECT_FALSE(UI().IsPageActive(cPage::CLEAR_USER_DATA_ERROR_SCREEN));
    // Still one: the extra 30 seconds also show that the deletion does not repeat.
    EXPECT_EQ(m_Deletes, 1);
}

TEST_F(ClearUserData, TheSwitchOnThePageKeepsTheDataOnTheDevice) {
    // The switch suppresses just the host call. The request, the event and the end of the waiting
    // state happen as in a normal deletion, and four seconds is long enough for the delay to have
    // run out.
    Page().cantDeleteData = true;
    Page().OnClickToClearUserData();
    RunSeconds(4.0f);
    EXPECT_EQ(DeleteEvents(), 1);
    EXPECT_EQ(m_Deletes, 0);
    EXPECT_FALSE(Page().isReotoreByTessar);
}

TEST_F(ClearUserData, AReplyToAnEarlierRequestNeverWipesTheDevice) {
    // A save step whose reply is still out when the player confirms.
    FakeUserStateService::Script({Answer::Lose});
    Main::SaveDataPlayer()->SetNumberOfRaces(Main::SaveDataPlayer()->NumberOfRaces() + 1);
    Main::SaveDataPlayer()->LocalAndCloudSave();
    // The lost answer leaves the save waiting for its reply. Without this state the click below
    // would send its own request and the test would prove nothing.
    ASSERT_TRUE(Cloud().ResponseExpected());
    const std::size_t before = FakeUserStateService::Requests().size();

    Page().OnClickToClearUserData();
    EXPECT_EQ(FakeUserStateService::Requests().size(), before);  // nothing new went out
    EXPECT_FALSE(Page().FreshStartRequestSent());
    // The page waits although its request was not sent, so the time-out is what ends this state
    // later.
    EXPECT_TRUE(Page().isReotoreByTessar);

    // The earlier request's 200 arrives: not the deletion's answer.
    FakeUserStateService::SendAnswer(200, kAccepted);
    // Five seconds outlasts the three-second delay, so a deletion wrongly started by this reply
    // would have been counted.
    RunSeconds(5.0f);
    EXPECT_EQ(DeleteEvents(), 0);
    EXPECT_EQ(m_Deletes, 0);
    EXPECT_TRUE(Page().isReotoreByTessar);

    // The time-out then shows the error page.
    RunSeconds(26.0f);
    // 5 and 26 seconds make 31 since the click, just past the time-out.
    EXPECT_FALSE(Page().isReotoreByTessar);
    EXPECT_TRUE(UI().IsPageActive(cPage::CLEAR_USER_DATA_ERROR_SCREEN));
    EXPECT_EQ(m_Deletes, 0);
}

TEST_F(ClearUserData, AReplyAfterTheTimeOutFindsTheRequestGivenUp) {
    FakeUserStateService::Script({Answer::Lose});
    Page().OnClickToClearUserData();
    ASSERT_TRUE(Page().FreshStartRequestSent());
    // The time-out lies between the two checks: no error page at 29 seconds, the page shown at
    // 30.5.
    RunSeconds(29.0f);
    EXPECT_FALSE(UI().IsPageActive(cPage::CLEAR_USER_DATA_ERROR_SCREEN));
    RunSeconds(1.5f);
    EXPECT_TRUE(UI().IsPageActive(cPage::CLEAR_USER_DATA_ERROR_SCREEN));
    EXPECT_FALSE(Page().isReotoreByTessar);
    FakeUserStateService::SendAnswer(200, kAccepted);
    // The late 200 would be a valid acceptance if the page were still waiting. Four seconds gives
    // a deletion time to show.
    RunSeconds(4.0f);
    EXPECT_EQ(DeleteEvents(), 0);
    EXPECT_EQ(m_Deletes, 0);
}

TEST_F(ClearUserData, FailedRepliesShowTheErrorPageAtOnce) {
    for (Answer answer : {Answer::Refuse, Answer::Conflict409}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // The error page from the previous answer has to be hidden first, or the check below would
        // pass without this answer having caused it.
        UI().ForceHidePage(cPage::CLEAR_USER_DATA_ERROR_SCREEN);
        RunSeconds(1.0f);
        FakeUserStateService::Script({answer});
        Page().OnClickToClearUserData();
        RunFrames(1);
        EXPECT_FALSE(Page().isReotoreByTessar);
        EXPECT_TRUE(UI().IsPageActive(cPage::CLEAR_USER_DATA_ERROR_SCREEN));
        EXPECT_EQ(m_Deletes, 0);
        // Leave no conflict behind for the next case.
        Cloud().UseLocalSaveData();
        // The script held a single answer, so this save meets the default Accept, and the next
        // frame brings its reply in before the loop goes on.
        Main::SaveDataPlayer()->LocalAndCloudSave();
        RunFrames(1);
    }
}

TEST_F(ClearUserData, OfflineShowsTheConnectionPageAndSendsNothing) {
    FakeMakerSdk::SetOnline(false);
    const std::size_t before = FakeUserStateService::Requests().size();
    Page().OnClickToClearUserData();
    EXPECT_EQ(FakeUserStateService::Requests().size(), before);
    // The waiting state is not left on when offline, so no time-out follows the connection page.
    EXPECT_FALSE(Page().isReotoreByTessar);
    EXPECT_TRUE(UI().IsPageActive(cPage::INTERNET_CONNECTION_SCREEN));
}

// Both reply handlers are called with no deletion confirmed. Each has to check for that itself, as
// neither the delay nor the error page may start.
TEST_F(ClearUserData, AnAcceptedReplyOutsideADeletionChangesNothing) {
    Page().TessarClearUserDataSuccess();
    Page().OpenTessarRestoreErrorPage();
    RunSeconds(4.0f);
    EXPECT_EQ(DeleteEvents(), 0);
    EXPECT_EQ(m_Deletes, 0);
    EXPECT_FALSE(UI().IsPageActive(cPage::CLEAR_USER_DATA_ERROR_SCREEN));
}

TEST(ClearUserDataTexts, TranslateJsonStringTurnsTabsAndEscapedBreaks) {
    // A no-break space is two bytes in UTF-8, and one tab becomes three of them, so the two tabs
    // below give twelve bytes. The backslash and n turn into one line break, while the real line
    // break at the end passes through.
    const std::string nbsp3 = "\xC2\xA0\xC2\xA0\xC2\xA0";
    EXPECT_EQ(cClearUserDataFirstScreen::TranslateJsonString(""), "");
    EXPECT_EQ(cClearUserDataFirstScreen::TranslateJsonString("\t\tA\\nB\n"), nbsp3 + nbsp3 + "A\nB\n");
    // A backslash at the very end has no partner and is kept.
    EXPECT_EQ(cClearUserDataSecondScreen::TranslateJsonString("x\\"), "x\\");
    // The input is two backslashes and an n. The second pairs with the n to make the break, and
    // the first stays as it is.
    EXPECT_EQ(cClearUserDataSecondScreen::TranslateJsonString("\\\\n"), "\\\n");
}

class ClearUserDataPageTexts : public testing_support::WorldFixture {};

TEST_F(ClearUserDataPageTexts, BuiltInTextsUnlessBothRemoteTextsAreGivenAndSizesOnlyInPairs) {
    engine::GameObject* root = engine::GameObject::Create("Page");
    auto* title = engine::GameObject::Create("Title", &root->transform())->AddComponent<engine::ui::Text>();
    auto* body = engine::GameObject::Create("Body", &root->transform())->AddComponent<engine::ui::Text>();
    title->setFontSize(30);
    body->setFontSize(20);
    auto* page = root->AddComponent<cClearUserDataFirstScreen>();
    page->titleText = title;
    page->mainText = body;

    // One empty text is enough to reject the pair, so the title given here is dropped as well.
    page->SetTitleAndMainText("Remote title", "");
    EXPECT_EQ(title->text(), cClearUserDataFirstScreen::kBuiltInTitle);
    // rfind with position 0 matches at the start only, so this checks that the body opens with two
    // converted tabs.
    EXPECT_EQ(body->text().rfind("\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0", 0), 0u);
    EXPECT_EQ(body->text().find('\t'), std::string::npos);
    page->SetTitleAndMainText("T", "B\\n");
    EXPECT_EQ(title->text(), "T");
    // Remote texts are shown as given: the backslash and n stay two characters, unlike in the
    // built-in body.
    EXPECT_EQ(body->text(), "B\\n");

    // A zero for either size leaves both alone, so the valid 24 is not applied to the body.
    page->SetTitleAndMainTextSize(0, 24);
    EXPECT_EQ(title->fontSize(), 30);
    EXPECT_EQ(body->fontSize(), 20);
    page->SetTitleAndMainTextSize(40, 24);
    EXPECT_EQ(title->fontSize(), 40);
    EXPECT_EQ(body->fontSize(), 24);
}

}  // namespace
