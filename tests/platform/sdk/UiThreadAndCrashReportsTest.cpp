// The SDK's threads, on real threads: futures completed by a real UI thread, and background
// threads whose failures the main thread takes over one per frame.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/java/FakeActivity.h"
#include "engine/objects/Application.h"
#include "engine/utilities/BackgroundThread.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/VmSDKCrashReporting.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace std::chrono_literals;
using eClass = VmSDKJava::eClass;

// Waits (at most 5 s) until `done` holds.
template <class F>
bool Eventually(F&& done) {
    // The condition is tested once more after the loop, so one that turns true during the last
    // sleep still counts; it has to bear repeated calls.
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(10ms);
    return done();
}

std::vector<std::string> Reports() {
    std::vector<std::string> out;
    // The first argument is the message; the second carries the trace or the thread's name and is
    // left out.
    for (const FakeMakerSdk::Call& call : FakeMakerSdk::Calls("VmSDK_saveAndSendStackTrace")) out.push_back(call.args[0].value.String());
    return out;
}

class UiThread : public testing_support::WorldFixture {
protected:
    // The UI thread stops before the world is taken down, so no posted task runs meanwhile. A test
    // may have stopped it already, so a second stop has to be harmless.
    void TearDown() override {
        engine::FakeActivity::StopUiThread();
        WorldFixture::TearDown();
    }
};

TEST_F(UiThread, APostedNewsCallIsDoneAndItsAnswerReadsWithoutBlocking) {
    FakeMakerSdk::SetAnswer(eClass::SDK, "showManualNews", engine::JavaValue(true));
    engine::FakeActivity::StartUiThread();
    const VmSDK::BoolFuturePtr news = VmSDK::showManualNews();
    ASSERT_TRUE(Eventually([&] { return news->IsDone(); }));
    EXPECT_TRUE(news->Result());
    const std::vector<FakeMakerSdk::Call> calls = FakeMakerSdk::Calls("showManualNews");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].thread, "ui");
}

TEST_F(UiThread, AFailingCallLeavesItsFutureNotDoneAndTheUIThreadGoesOn) {
    FakeMakerSdk::Throw(eClass::ADVERTISING, "hideBannerAd", "java.lang.IllegalStateException", "no banner");
    testing_support::LogCapture log;
    engine::FakeActivity::StartUiThread();
    const VmSDK::FuturePtr failed = VmSDK::hideBannerAd();
    const VmSDK::FuturePtr next = VmSDK::showBannerAd();
    // Both calls go through one queue in order, so once the later one is done the failing one has
    // had its turn, and its not-done state below is final.
    ASSERT_TRUE(Eventually([&] { return next->IsDone(); }));
    ASSERT_TRUE(engine::FakeActivity::WaitForUiThread(5s));
    EXPECT_FALSE(failed->IsDone());
    // With the thread stopped, its log line is complete before it is read.
    engine::FakeActivity::StopUiThread();
    EXPECT_TRUE(log.Contains("VmSDKAsync: a call posted to the UI thread failed; its future stays not done: "
                             "java.lang.IllegalStateException: no banner"));
}

class CrashReports : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The crash reporting registers before the watch because its handler holds the failing
        // thread until it is released; in the other order the watch would count threads that still
        // wait.
        VmSDKCrashReporting::RegisterForExceptions();
        m_Watch = engine::BackgroundThread::OnUnhandledException(
            [this](const std::shared_ptr<const engine::BackgroundThread::UnhandledException>&) { ++released; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is cancelled while the fixture still stands.
        m_Watch.Cancel();
        WorldFixture::TearDown();
    }
    // Starts a thread that fails, and waits until its exception is queued.
    std::thread Failing(const char* message) {
        const std::size_t queued = VmSDKCrashReporting::QueuedCount();
        // The lambda keeps only the pointer, so the message must outlive the thread; the tests
        // pass literals. The caller has to get the returned thread released and join it, since
        // destroying a joinable one ends the program.
        std::thread t = engine::BackgroundThread::Start(message, [message] { throw std::runtime_error(message); });
        EXPECT_TRUE(Eventually([&] { return VmSDKCrashReporting::QueuedCount() == queued + 1; }));
        return t;
    }
    // Handlers after the crash reporting's: told once its wait is over.
    std::atomic<int> released{0};

private:
    engine::Subscription m_Watch;
};

TEST_F(CrashReports, TwoThreadsFailingInOneFrameAreReleasedOverTwoPollsWithOneReport) {
    std::thread first = Failing("first");
    std::thread second = Failing("second");
    EXPECT_EQ(released, 0);
    VmSDKCrashReporting::Poll();
    // The count rises on the failing thread after it wakes, so it is waited for; after the join of
    // the second thread it can be read directly.
    ASSERT_TRUE(Eventually([&] { return released == 1; }));
    first.join();
    EXPECT_EQ(VmSDKCrashReporting::QueuedCount(), 1u);
    VmSDKCrashReporting::Poll();
    second.join();
    EXPECT_EQ(released, 2);
    EXPECT_EQ(Reports(), std::vector<std::string>{"first"});
    EXPECT_EQ(FakeMakerSdk::Calls("VmSDK_saveAndSendStackTrace")[0].args[1].value.String(), "in the thread first");
}

TEST_F(CrashReports, AnAssertCountsAsAReportAndAnErrorDoesNot) {
    engine::Log::Error("an error line");
    engine::Log::Warning("a warning");
    EXPECT_TRUE(Reports().empty());
    // Lines of other threads reach the SDK only as unhandled exceptions.
    std::thread([] { engine::Log::Exception("off the main thread"); }).join();
    EXPECT_TRUE(Reports().empty());
    engine::Log::Assert("first assert");
    engine::Log::Exception("later exception", "trace");
    // The assert uses up the one report, so the exception logged on the main thread after it adds
    // none.
    EXPECT_EQ(Reports(), std::vector<std::string>{"first assert"});
    EXPECT_TRUE(VmSDKCrashReporting::AlreadyDispatched());
    // A handed-over exception is then released without a report.
    std::thread t = Failing("late");
    VmSDKCrashReporting::Poll();
    t.join();
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(CrashReports, AResetOrAQuitReleasesAWaiterWithoutAReport) {
    std::thread waiting = Failing("waiting");
    engine::World::Get().Reset();
    // No poll has run, so this join returns only because the reset let the thread go.
    waiting.join();
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(Reports().empty());

    VmSDKCrashReporting::RegisterForExceptions();
    std::thread quitting = Failing("quitting");
    engine::Application::Quit();
    // The poll comes after the quit, so even a thread still queued gets no report.
    VmSDKCrashReporting::Poll();
    quitting.join();
    EXPECT_TRUE(Reports().empty());
}

TEST_F(CrashReports, ANullEntryIsTakenAndItsThreadReleased) {
    // The handler runs on a thread of its own because it waits for a poll, and the poll comes from
    // the test's thread.
    std::thread t([] { VmSDKCrashReporting::OnUnhandledException(nullptr); });
    ASSERT_TRUE(Eventually([] { return VmSDKCrashReporting::QueuedCount() == 1; }));
    VmSDKCrashReporting::Poll();
    t.join();
    EXPECT_EQ(VmSDKCrashReporting::QueuedCount(), 0u);
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
