// Native alerts and the share sheet on a real Android UI thread of the stand-in: the dialogs as
// built there, the button codes that come back as messages, the order of requests, a builder that
// fails, and the share intent with and without the app's file provider.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/java/FakeActivity.h"
#include "engine/java/FakeAndroidServices.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaRuntime.h"
#include "engine/objects/GameObject.h"
#include "engine/rendering/Texture.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/framework/BrakkenApp_AndroidJava.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace std::chrono_literals;
using Android = engine::FakeAndroidServices;
using Brakken::BrakkenApp;
using Brakken::BrakkenApp_AndroidJava;
using Kind = BrakkenApp::eNativeMessageType;

// The values Android's DialogInterface uses for its positive and negative buttons. They are not
// the codes the game reads, which are 0 and 1.
constexpr int POSITIVE = -1, NEGATIVE = -2;

// Alerts are posted to a second thread, so a test calls Drain() before it looks at dialogs or
// started activities. Answers travel the other way and are read after a frame has run.
class NativeAlerts : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Both folders lie in the test's own temporary directory; ImageFile() looks for the shared
        // screenshot below this cache folder.
        Android::SetFolders(m_Dir.Path() / "files", m_Dir.Path() / "cache");
        app = engine::GameObject::Create("BrakkenApp")->AddComponent<BrakkenApp>();
        engine::FakeActivity::StartUiThread();
    }
    void TearDown() override {
        // The UI thread stops first, so that no posted work runs while the world is being torn
        // down.
        engine::FakeActivity::StopUiThread();
        WorldFixture::TearDown();
    }
    // The UI thread has done what was posted.
    static void Drain() { ASSERT_TRUE(engine::FakeActivity::WaitForUiThread(5s)); }
    // Presses a button of dialog `index` and delivers its answer: the code the game read.
    std::optional<int> PressAndRead(std::size_t index, int which) {
        // The capture starts before the press and covers this press alone, so the line of an
        // earlier answer cannot be taken for this one. A press that is refused and an answer that
        // never arrives both give nullopt.
        testing_support::LogCapture log;
        if (!Android::Press(index, which)) return std::nullopt;
        RunFrames(1);
        for (int code : {0, 1})
            if (log.Contains("Button pressed = " + std::to_string(code))) return code;
        return std::nullopt;
    }
    static std::vector<std::string> ShownTitles() {
        std::vector<std::string> titles;
        // Dialogs that were built but not shown are left out, so the result is what the player
        // would have seen, in order.
        for (const Android::Dialog& d : Android::Dialogs())
            if (d.shown) titles.push_back(d.title);
        return titles;
    }

    testing_support::TempDir m_Dir;
    BrakkenApp* app = nullptr;
};

TEST_F(NativeAlerts, ButtonsAreBuiltOnTheUiThreadAndAnswerTheirCodes) {
    struct Case {
        const char* name;
        std::optional<std::string> other;
        std::map<int, std::string> buttons;
        std::vector<std::pair<int, int>> pressAndCode;  // which button, the code the game reads
    };
    // The code follows the meaning of the button and not its position: cancel is 0 even when it
    // stands alone and moves to the positive place. Code 1 needs a second button.
    const std::vector<Case> cases = {
        {"two buttons: cancel on -2, the other on -1", "Settings", {{NEGATIVE, "Cancel"}, {POSITIVE, "Settings"}},
         {{NEGATIVE, 0}, {POSITIVE, 1}}},
        {"one button: on -1 with code 0", std::nullopt, {{POSITIVE, "Cancel"}}, {{POSITIVE, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Android::Install();
        // Each press gets a new alert, since one dialog takes one answer. Its index is the number
        // of dialogs before the request, so the check does not depend on how many came earlier.
        for (const auto& [which, code] : c.pressAndCode) {
            const std::size_t index = Android::Dialogs().size();
            ASSERT_TRUE(BrakkenApp_AndroidJava::ShowNativeAlert("Title", "Message", "Cancel", c.other));
            Drain();
            ASSERT_EQ(Android::Dialogs().size(), index + 1);
            const Android::Dialog d = Android::Dialogs()[index];
            EXPECT_EQ(d.buttons, c.buttons);
            EXPECT_FALSE(d.cancelable);
            EXPECT_EQ(d.thread, "ui");
            EXPECT_EQ(PressAndRead(index, which), code);
        }
    }
}

TEST_F(NativeAlerts, TwoAlertsOfOneFrameShowInOrderAndAFailedBuilderLeavesTheNextOne) {
    // The first builder throws on the UI thread. That request has to leave the queue with its
    // failure; if it stayed, the next run would take "first" again and the titles would lag one
    // behind.
    Android::FailBuilders(1);
    testing_support::LogCapture log;
    // No frame runs between the three requests, so none of them can wait for the answer to the one
    // before.
    for (const char* title : {"first", "second", "third"}) BrakkenApp::_ShowNativeAlert(title, "m", "OK");
    Drain();
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"second", "third"}));
    EXPECT_TRUE(log.Contains("[BrakkenApp_AndroidJava] A native alert failed on the UI thread: java.lang.RuntimeException"));
    EXPECT_EQ(BrakkenApp_AndroidJava::QueuedAlerts(), 0u);
}

TEST_F(NativeAlerts, AnAlertThatCannotBePostedLeavesNothingQueued) {
    const engine::JavaClass player(engine::JavaRuntime::PlayerClassName);
    const engine::JavaObject activity = engine::FakeActivity::Current();
    // Without a current activity there is no UI thread to post to. The real activity was read
    // first, so that it can be put back for the second half of the test.
    player.SetStatic("currentActivity", engine::JavaObject());
    testing_support::LogCapture log;
    app->onImageSaveFailed("");  // from a message handler: nothing may escape
    EXPECT_TRUE(log.Contains("A native alert could not be posted to the UI thread"));
    // The alert never appeared, so no answer will come to clear this state; the failed post has to
    // do it.
    EXPECT_FALSE(app->IsShowingNativeMessage());
    EXPECT_EQ(BrakkenApp_AndroidJava::QueuedAlerts(), 0u);

    player.SetStatic("currentActivity", activity);
    BrakkenApp::_ShowNativeAlert("after", "m", "OK");
    Drain();
    EXPECT_EQ(ShownTitles(), std::vector<std::string>{"after"}) << "no stale alert shows in its place";
}

TEST_F(NativeAlerts, TheAnswerActsByTheKindOfTheLastAlert) {
    // With translation off the labels are the literal texts, which lets the test compare the
    // button with "Settings".
    app->m_UseTranslation = false;
    app->onImageSaveFailed("");
    Drain();
    EXPECT_EQ(Android::Dialogs().back().buttons.at(POSITIVE), "Settings");
    // Dialogs add up over the test, so the indices 0, 1 and 2 below are its three alerts in order.
    EXPECT_EQ(PressAndRead(0, NEGATIVE), 0);
    EXPECT_TRUE(Android::StartedActivities().empty()) << "0 only closes it";
    EXPECT_FALSE(app->IsShowingNativeMessage());

    app->onImageSaveFailed("");
    Drain();
    EXPECT_EQ(PressAndRead(1, POSITIVE), 1);
    // The same alert answered with 1 opens the settings. The count is still 1 at the end of the
    // test, which shows that the later OK acts for the update alert and not for this one.
    ASSERT_EQ(Android::StartedActivities().size(), 1u);
    EXPECT_EQ(Android::StartedActivities()[0].action, "android.settings.SETTINGS");

    // A suggested update shows once however often it is asked for; its OK asks for the store page,
    // which this configuration has not: a log line, no throw.
    app->ShowVersionUpdate();
    app->ShowVersionUpdate();
    Drain();
    // Two save alerts and one update alert: the second request for the update added none.
    EXPECT_EQ(ShownTitles().size(), 3u);
    EXPECT_EQ(app->GetLastShownNativeMessage(), Kind::NATIVE_MESSAGE_SUGGEST_UPDATE_VERSION);
    // PressAndRead opens its own capture inside this one; the store line has to be read here,
    // because the inner log is gone when it returns.
    testing_support::LogCapture log;
    EXPECT_EQ(PressAndRead(2, POSITIVE), 1);
    EXPECT_TRUE(log.Contains("No app-in-store URL provided for this configuration"));
    EXPECT_EQ(Android::StartedActivities().size(), 1u);
}

// ---------------------------------------------------------------- share sheet

TEST(ShareText, JoinsTheTitleAndTheUrl) {
    struct Case {
        std::optional<std::string> title, url, text;
    };
    // An empty string counts as absent. Two empty parts give no text at all, and an empty title
    // leaves no space in front of the URL.
    const std::vector<Case> cases = {
        {"Look", std::nullopt, "Look"},
        {std::nullopt, "https://x.test/a", "https://x.test/a"},
        {"Look", "https://x.test/a", "Look https://x.test/a"},
        {std::nullopt, std::nullopt, std::nullopt},
        {"", "", std::nullopt},
        {"", "https://x.test/a", "https://x.test/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrakkenApp_AndroidJava::ShareText(c.title, c.url), c.text) << c.title.value_or("(none)") << " / " << c.url.value_or("(none)");
}

// Builds on the alert fixture for its UI thread and temporary folders, since the share sheet is
// also opened by posted work.
class ShareSheet : public NativeAlerts {
protected:
    // Shares a screenshot with a title, a subject and a URL; the intent the chooser wraps.
    Android::Intent Share() {
        const std::shared_ptr<engine::Texture> shot = BrakkenApp::TakeScreenshot();
        BrakkenApp::ShowShareSheet("My race", "Jetrace", shot, "https://x.test/r");
        Drain();
        // ASSERT macros need a void function, so this helper uses EXPECT and returns an empty
        // intent when there is nothing to read.
        EXPECT_EQ(Android::StartedActivities().size(), 1u);
        if (Android::StartedActivities().empty()) return {};
        // The activity that starts is the chooser; the send intent with the text and the image is
        // wrapped inside it.
        const Android::Intent chooser = Android::StartedActivities()[0];
        EXPECT_NE(chooser.Chosen(), nullptr);
        return chooser.Chosen() ? *chooser.Chosen() : Android::Intent{};
    }
    std::filesystem::path ImageFile() const { return m_Dir.Path() / "cache" / "images" / "screenshot_image.png"; }
};

TEST_F(ShareSheet, TheImageGoesThroughTheFileProviderOfFilePaths) {
    // The first list gives each provider's authority and the resource id of its paths, the second
    // the names of those ids. The provider is found by the name "file_paths": id 3 is passed over
    // although it comes first, and id 7 leads to the authority expected in the stream URI.
    Android::SetProviders({{"com.other.cache", 3}, {"com.brakken.aqua2.fileprovider", 7}}, {{3, "other_paths"}, {7, "file_paths"}});
    const Android::Intent intent = Share();
    EXPECT_EQ(intent.action, "android.intent.action.SEND");
    EXPECT_EQ(intent.type, std::optional<std::string>("image/png"));
    ASSERT_NE(intent.Find("android.intent.extra.STREAM"), nullptr);
    EXPECT_NE(intent.Find("android.intent.extra.STREAM")->value.String().find("com.brakken.aqua2.fileprovider"), std::string::npos);
    EXPECT_EQ(intent.Find("android.intent.extra.TEXT")->value.String(), "My race https://x.test/r");
    EXPECT_EQ(intent.Find("android.intent.extra.SUBJECT")->value.String(), "Jetrace");
    std::ifstream png(ImageFile(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    // The first eight bytes are the PNG signature, so the file holds an encoded image and not raw
    // pixels.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "a real PNG in the cache folder";
}

TEST_F(ShareSheet, WithoutAFilePathsProviderTheShareIsTextOnly) {
    // Two ways not to qualify: a paths resource with another name, and a provider without any.
    // Neither may stop the share, which only loses its image.
    Android::SetProviders({{"com.other.cache", 3}, {"com.no.meta", std::nullopt}}, {{3, "other_paths"}});
    const Android::Intent intent = Share();
    EXPECT_EQ(intent.Find("android.intent.extra.STREAM"), nullptr);
    EXPECT_EQ(intent.Find("android.intent.extra.TEXT")->value.String(), "My race https://x.test/r");
}

TEST_F(ShareSheet, ANewScreenSizeLeavesTheLastScreenshotWholeToItsHolder) {
    const std::shared_ptr<engine::Texture> held = BrakkenApp::TakeScreenshot();
    EXPECT_EQ(BrakkenApp::TakeScreenshot(), held) << "reused while the size stays";
    // The screenshot texture is reused between calls, so a new size could resize or destroy it
    // under its holder. A second texture is expected instead, 640 wide, while the held one keeps
    // the default width.
    engine::Screen::SetResolution(640, 360, 60);
    const std::shared_ptr<engine::Texture> next = BrakkenApp::TakeScreenshot();
    EXPECT_NE(next, held);
    EXPECT_EQ(next->width(), 640);
    EXPECT_FALSE(held->destroyed());
    EXPECT_EQ(held->width(), engine::Screen::Default.width);
    BrakkenApp::ShowShareSheet(std::nullopt, std::nullopt, held, "https://x.test/r");
    Drain();
    EXPECT_EQ(Android::StartedActivities().size(), 1u) << "the held screenshot is still shared";
}

}  // namespace
