#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/RoutineScheduler.h"
#include "engine/objects/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class Host : public Component {};
JETRACE_COMPONENT(Host)

std::vector<std::string> g_Steps;

Routine Inner() {
    g_Steps.push_back("inner begin");
    co_await NextFrame{};
    g_Steps.push_back("inner end");
}

Routine Outer(int* frameAtEnd) {
    g_Steps.push_back("outer begin");
    co_await Inner();
    g_Steps.push_back("outer after inner");
    co_await WaitForSeconds{1.0f};
    *frameAtEnd = Time::frameCount();
}

class Routines : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        g_Steps.clear();
    }
};

}  // namespace

TEST_F(Routines, NestedRoutinesAndTimedWaits) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int endFrame = -1;
    Coroutine co = h->StartCoroutine(Outer(&endFrame));
    EXPECT_EQ(g_Steps, (std::vector<std::string>{"outer begin", "inner begin"}));  // runs to its first wait at once
    RunFrames(1);
    EXPECT_EQ(g_Steps.back(), "outer after inner");
    EXPECT_TRUE(co.IsRunning());
    RunSeconds(1.1);
    EXPECT_FALSE(co.IsRunning());
    EXPECT_GE(endFrame, 60);
}

TEST_F(Routines, ScaledWaitsStopWithTimeScaleUnscaledDoNot) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    bool scaled = false, unscaled = false;
    h->StartCoroutine([](bool* done) -> Routine { co_await WaitForSeconds{0.5f}; *done = true; }(&scaled));
    h->StartCoroutine([](bool* done) -> Routine { co_await WaitForSecondsRealtime{0.5f}; *done = true; }(&unscaled));
    Time::setTimeScale(0.0f);
    RunSeconds(1.0);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
    Time::setTimeScale(1.0f);
    RunSeconds(0.6);
    EXPECT_TRUE(scaled);
}

TEST_F(Routines, WaitUntilEndOfFrameAndStopOnDeactivateOrDestroy) {
    GameObject* g = GameObject::Create("h");
    auto* h = g->AddComponent<Host>();
    bool flag = false;
    int after = 0;
    h->StartCoroutine([](bool* f, int* n) -> Routine {
        co_await WaitUntil{[f] { return *f; }};
        ++*n;
        co_await EndOfFrame{};
        ++*n;
        co_await NextFrame{};
        ++*n;
    }(&flag, &after));
    RunFrames(3);
    EXPECT_EQ(after, 0);
    flag = true;
    RunFrames(1);
    EXPECT_EQ(after, 2);  // condition met after Update, then the end of the same frame
    g->SetActive(false);  // deactivation stops its routines
    g->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(after, 2);

    int ticks = 0;
    h->StartCoroutine([](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame{};
        }
    }(&ticks));
    Destroy(g);
    RunFrames(3);
    EXPECT_LE(ticks, 2);
}

// A plain end-of-frame call runs where a routine looping on EndOfFrame would, among the other
// routines in the order they were started, and ends as that routine would.
TEST_F(Routines, EndOfFrameCallsRunInTheirPlaceAndEndLikeARoutine) {
    testing_support::LogCapture log;
    GameObject* g = GameObject::Create("h");
    auto* h = g->AddComponent<Host>();
    auto loop = [](const char* step) -> Routine {
        for (;;) {
            co_await EndOfFrame{};
            g_Steps.push_back(step);
        }
    };
    auto& routines = World::Get().Routines();
    h->StartCoroutine(loop("a"));
    Coroutine calls = routines.StartEndOfFrameCalls(*h, [](Component&) { g_Steps.push_back("call"); });
    h->StartCoroutine(loop("b"));
    EXPECT_TRUE(g_Steps.empty());  // nothing runs before the end of the frame
    RunFrames(2);
    EXPECT_EQ(g_Steps, (std::vector<std::string>{"a", "call", "b", "a", "call", "b"}));

    routines.Stop(calls);
    EXPECT_FALSE(calls.IsRunning());
    g_Steps.clear();
    RunFrames(1);
    EXPECT_EQ(g_Steps, (std::vector<std::string>{"a", "b"}));

    calls = routines.StartEndOfFrameCalls(*h, [](Component&) { g_Steps.push_back("call"); });
    g->SetActive(false);  // deactivation ends it
    g->SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(calls.IsRunning());

    g_Steps.clear();
    calls = routines.StartEndOfFrameCalls(*h, [](Component&) {
        g_Steps.push_back("throws");
        throw std::runtime_error("check failed");
    });
    RunFrames(2);  // a throw is logged and ends it
    EXPECT_EQ(g_Steps, (std::vector<std::string>{"throws"}));
    EXPECT_FALSE(calls.IsRunning());
    EXPECT_EQ(log.Lines(LogType::Exception), (std::vector<std::string>{"check failed"}));

    calls = routines.StartEndOfFrameCalls(*h, [](Component&) { g_Steps.push_back("call"); });
    g_Steps.clear();
    Destroy(g);
    RunFrames(2);
    EXPECT_EQ(g_Steps, (std::vector<std::string>{}));
    EXPECT_FALSE(calls.IsRunning());
}

TEST_F(Routines, ExceptionInRoutineIsLogged) {
    testing_support::LogCapture log;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartCoroutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }());
    RunFrames(2);
    EXPECT_EQ(log.Lines(LogType::Exception), (std::vector<std::string>{"routine failed"}));
}

// A throw of something that is no std::exception, from a callback, a frame hook, an invoke, a
// wait condition or a routine, is logged like any other exception and the frames go on.
class AnyThrower : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        if (updates == 1) throw 42;
    }
};
JETRACE_COMPONENT(AnyThrower)

TEST_F(Routines, AnythingThrownIsCaughtByTheOneGuard) {
    testing_support::LogCapture log;
    auto* t = GameObject::Create("t")->AddComponent<AnyThrower>();
    const int hook = World::Get().AddHook(FramePhase::EndOfFrame, [] { throw 'x'; });
    t->Invoke("later", [] { throw 3.5; }, 0.0f);
    t->StartCoroutine([]() -> Routine { co_await WaitUntil{[]() -> bool { throw 7; }}; }());
    t->StartCoroutine([]() -> Routine {
        co_await NextFrame{};
        throw "text";
    }());
    RunFrames(3);
    World::Get().RemoveHook(hook);
    EXPECT_EQ(t->updates, 3) << "the frames went on";
    // The update once, the hook at each of the three frames, the invoke, the wait condition and
    // the routine once each.
    EXPECT_EQ(log.Lines(LogType::Exception), std::vector<std::string>(7, "unknown exception"));
}
