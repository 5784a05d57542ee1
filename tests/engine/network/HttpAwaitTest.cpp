/*
 * Runs engine coroutines that wait on HTTP transfers, against a loopback server. The fixture
 * installs a FrameStart hook that calls Http::PollAll, so transfers move on as frames run. A test
 * starts a routine on a component, runs frames with real pauses between them, then reads the
 * coroutine handle and whatever the routine wrote through its pointers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/objects/GameObject.h"
#include "engine/network/Http.h"
#include "engine/network/HttpAwait.h"
#include "engine/objects/World.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class HttpHost : public Component {};
JETRACE_COMPONENT(HttpHost)

class HttpAwaitTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        m_Server.Server().Get("/table", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("[1,2,3]", "application/json");
        });
        m_Server.Server().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            m_Server.Hold();
            res.set_content("late", "text/plain");
        });
        ASSERT_TRUE(m_Server.Start());
        // The frame loop advances the transfers once per frame.
        World::Get().AddHook(FramePhase::FrameStart, [] { Http::PollAll(); });
    }
    void TearDown() override {
        m_Server.Stop();
        WorldFixture::TearDown();
    }

    // Runs frames until done() holds, giving the sockets real time between frames.
    bool RunFramesUntil(const std::function<bool()>& done) {
        // The limit is real time, not game time. It turns a transfer that never ends into a false
        // result instead of a hung test.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    testing_support::HttpTestServer m_Server;
};

// The url is taken by value because the routine outlives the caller's temporary string. The two
// pointers are kept across the suspension, so the caller's variables must outlive the routine. A
// failed request leaves body untouched but still sets finished.
Routine Download(std::string url, std::string* body, bool* finished) {
    auto request = HttpRequest::Get(std::move(url));
    co_await HttpAwait(request);
    if (request->Succeeded()) *body = request->Body();
    *finished = true;
}

TEST_F(HttpAwaitTest, ARoutineResumesWhenItsRequestIsDone) {
    auto* host = GameObject::Create("downloader")->AddComponent<HttpHost>();
    std::string body;
    bool finished = false;
    Coroutine co = host->StartCoroutine(Download(m_Server.Url("/table"), &body, &finished));
    EXPECT_TRUE(co.IsRunning());
    ASSERT_TRUE(RunFramesUntil([&] { return finished; }));
    EXPECT_EQ(body, "[1,2,3]");
    EXPECT_FALSE(co.IsRunning());
}

TEST_F(HttpAwaitTest, StoppingTheRoutineReleasesAndAbortsItsRequest) {
    auto* host = GameObject::Create("downloader")->AddComponent<HttpHost>();
    std::string body;
    bool finished = false;
    Coroutine co = host->StartCoroutine(Download(m_Server.Url("/hang"), &body, &finished));
    // Waiting for the held handler proves the request has reached the server, so the stop hits a
    // transfer in flight.
    ASSERT_TRUE(RunFramesUntil([&] { return m_Server.HeldCount() > 0; }));
    EXPECT_EQ(Http::ActiveCount(), 1u);
    host->StopCoroutine(co);
    // The count is read one frame after the stop, which leaves room for a release on the next
    // frame.
    RunFrames(1);
    EXPECT_EQ(Http::ActiveCount(), 0u);
    EXPECT_FALSE(finished);
}

TEST_F(HttpAwaitTest, ANullRequestEndsAtOnce) {
    auto* host = GameObject::Create("downloader")->AddComponent<HttpHost>();
    // No frame runs between start and check, so the wait on null must end inside StartCoroutine
    // itself.
    Coroutine co = host->StartCoroutine(HttpAwait(nullptr));
    EXPECT_FALSE(co.IsRunning());
}

}  // namespace
