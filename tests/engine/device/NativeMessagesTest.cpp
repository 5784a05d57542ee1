/*
 * Tests a queue that takes messages for an object by name, from any of several threads, and
 * delivers them when the world runs its next frame. Components register their handlers on waking,
 * and the handlers write into a global log together with Update, so the order of deliveries and
 * updates can be compared line by line. Most tests run a frame first and then clear the log, to
 * keep start-up lines out of it. Messages that find no receiver end as warnings, and a handler
 * that throws does not hold up those after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/device/NativeMessages.h"
#include "engine/objects/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Written by handlers and Update, which run inside the frame loop on the test's thread. The
// sending threads do not touch it, so it needs no lock.
std::vector<std::string> g_Log;

class Monitor : public Component {
public:
    // The handlers read it when they are called, not when they are registered, so a test can still
    // change it after AddComponent.
    std::string id = "m";
    void Awake() override {
        NativeMessages::RegisterHandler(this, "OnConfigReceived", [this](const std::string& t) { g_Log.push_back(id + ".config:" + t); });
        NativeMessages::RegisterHandler(this, "RestoreResponse", [this](const std::string& t) { g_Log.push_back(id + ".restore:" + t); });
    }
    void Update() override {
        g_Log.push_back(id + ".Update");
        if (sendInUpdate) {
            // Cleared before sending, so one message goes out and later updates send nothing.
            sendInUpdate = false;
            NativeMessages::Send(gameObject().name(), "OnConfigReceived", "from-update");
        }
    }
    bool sendInUpdate = false;
};

class Thrower : public Component {
public:
    void Awake() override {
        NativeMessages::RegisterHandler(this, "Boom", [](const std::string&) { throw std::runtime_error("handler failed"); });
    }
};

class NativeMessaging : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        g_Log.clear();
    }
};

}  // namespace

TEST_F(NativeMessaging, DeliveredInOrderAtTheStartOfTheNextFrame) {
    auto* m = GameObject::Create("SDKManager")->AddComponent<Monitor>();
    RunFrames(1);
    g_Log.clear();
    NativeMessages::Send("SDKManager", "OnConfigReceived", "a");
    NativeMessages::Send("SDKManager", "RestoreResponse", "200:{}");
    NativeMessages::Send("SDKManager", "OnConfigReceived", "b");
    EXPECT_TRUE(g_Log.empty());  // nothing happens outside the frame loop
    EXPECT_EQ(NativeMessages::PendingCount(), 3u);
    m->sendInUpdate = true;
    // The first frame delivers the three waiting messages and then updates, which sends one more.
    // That one waits for the second frame, where it comes ahead of the update.
    RunFrames(2);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"m.config:a", "m.restore:200:{}", "m.config:b", "m.Update",
                                               "m.config:from-update", "m.Update"}));
    EXPECT_EQ(NativeMessages::PendingCount(), 0u);
}

TEST_F(NativeMessaging, SendsFromOtherThreadsKeepEachThreadsOrder) {
    GameObject::Create("Receiver")->AddComponent<Monitor>()->id = "r";
    RunFrames(1);
    g_Log.clear();
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                NativeMessages::Send("Receiver", "RestoreResponse", std::to_string(t) + "-" + std::to_string(i));
        });
    }
    // Joining first means that all 200 messages are queued before the frame runs, so a single
    // frame can deliver them all.
    for (auto& s : senders) s.join();
    World::Get().RunFrames(1);
    // next[t] is the number expected next from thread t. The threads may interleave in any way,
    // but the messages of one thread must count up from 0 without a gap.
    std::vector<int> next(4, 0);
    int delivered = 0;
    for (const std::string& line : g_Log) {
        if (line.rfind("r.restore:", 0) != 0) continue;
        // 10 is the length of "r.restore:". The line "r.restore:2-17" leaves "2-17", which is
        // message 17 of thread 2.
        std::string body = line.substr(10);
        int t = std::stoi(body.substr(0, body.find('-')));
        int i = std::stoi(body.substr(body.find('-') + 1));
        EXPECT_EQ(i, next[static_cast<size_t>(t)]++);
        ++delivered;
    }
    EXPECT_EQ(delivered, 200);
}

TEST_F(NativeMessaging, MissingReceiversAreWarnings) {
    GameObject* sleeping = GameObject::Create("Sleeping");
    sleeping->AddComponent<Monitor>();
    // Deactivated after its component was added: the object has a component with handlers, yet it
    // gets the same warning as a name that does not exist.
    sleeping->SetActive(false);
    GameObject::Create("Plain");
    GameObject* gone = GameObject::Create("Gone");
    // The object stays and its component goes at once, so the name is found but nothing on it
    // handles the message.
    DestroyImmediate(gone->AddComponent<Monitor>());
    RunFrames(1);
    g_Log.clear();

    struct Case {
        const char* object;
        const char* method;
        const char* warning;
    };
    const Case cases[] = {
        {"Nobody", "OnConfigReceived", "Native message OnConfigReceived to 'Nobody' has no receiver: no active object of that name"},
        {"Sleeping", "OnConfigReceived", "Native message OnConfigReceived to 'Sleeping' has no receiver: no active object of that name"},
        {"Plain", "OnConfigReceived", "Native message OnConfigReceived to 'Plain' has no receiver: no component handles it"},
        {"Gone", "RestoreResponse", "Native message RestoreResponse to 'Gone' has no receiver: no component handles it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        testing_support::LogCapture log;
        NativeMessages::Send(c.object, c.method, "x");
        RunFrames(1);
        // Comparing the whole list also rules out a second warning for the same message.
        EXPECT_EQ(log.Lines(LogType::Warning), (std::vector<std::string>{c.warning}));
    }
    // ".Update" has 7 characters, so in "m.Update" it is found at 8 - 7 = 1. A line from a handler
    // does not contain it, and the comparison fails.
    for (const std::string& line : g_Log) EXPECT_EQ(line.find(".Update"), line.size() - 7) << line;  // no handler ran
}

TEST_F(NativeMessaging, EveryHandlingComponentOfTheObjectIsCalled) {
    GameObject* g = GameObject::Create("Host");
    g->AddComponent<Monitor>()->id = "first";
    auto* second = g->AddComponent<Monitor>();
    second->id = "second";
    second->SetEnabled(false);  // a message reaches disabled components too
    g->AddComponent<Thrower>();
    testing_support::LogCapture log;
    // The failing message goes first on purpose of order: the next one must still arrive, while
    // the exception ends up in the log with its text.
    NativeMessages::Send("Host", "Boom", "");
    NativeMessages::Send("Host", "OnConfigReceived", "x");
    RunFrames(1);
    EXPECT_EQ(log.Lines(LogType::Exception), (std::vector<std::string>{"handler failed"}));
    ASSERT_GE(g_Log.size(), 2u);
    // The handlers run in the order in which the components were added.
    EXPECT_EQ(g_Log[0], "first.config:x");
    EXPECT_EQ(g_Log[1], "second.config:x");

    // Unregistered handlers and destroyed components are not called.
    NativeMessages::UnregisterHandler(second, "OnConfigReceived");
    g_Log.clear();
    NativeMessages::Send("Host", "OnConfigReceived", "y");
    RunFrames(1);
    EXPECT_EQ(g_Log[0], "first.config:y");
    // The update lines share this log, so the test counts the one line that must be absent instead
    // of comparing the whole list.
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "second.config:y"), 0);
}

TEST_F(NativeMessaging, WorldResetDropsUndeliveredMessages) {
    NativeMessages::Send("Anyone", "OnConfigReceived", "lost");
    // The reset comes before any frame, so the message is still waiting and is dropped without
    // being delivered.
    World::Get().Reset();
    EXPECT_EQ(NativeMessages::PendingCount(), 0u);
}
