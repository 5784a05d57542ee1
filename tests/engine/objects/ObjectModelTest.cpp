/*
 * Runs the world frame by frame and checks which callbacks happen, how often and in what order.
 * The components and hooks defined here append to one shared list of calls, which the fixture
 * empties before each test, and a test compares either the whole list or its last entries.
 * Callbacks that come with every frame are mostly counted instead. Each test builds its own
 * objects, advances a number of frames or seconds, and then reads the list, the counters or the
 * captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Holds the entries in the order of the calls. An entry left over from an earlier step would break
// the comparisons of the whole list, so some tests also clear it halfway.
std::vector<std::string> g_Calls;

// Writes the rare lifecycle callbacks to the list but only counts the per-frame ones, so the last
// entry is still the latest lifecycle event after many frames.
class Recorder : public Component {
public:
    // The default shows up in calls made before anyone sets the id: AddComponent gives "?.Awake",
    // while a prefab, which sets fields first, gives "root.Awake".
    std::string id = "?";
    void Awake() override { g_Calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_Calls.push_back(id + ".OnEnable"); }
    void Start() override { g_Calls.push_back(id + ".Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { g_Calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_Calls.push_back(id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { g_Calls.push_back(id + (p ? ".Pause" : ".Resume")); }
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    // Makes the id available to templates under "fields".
    static void DeclareFields(FieldTable<Recorder>& f) { f.Add("id", &Recorder::id); }
};
JETRACE_COMPONENT(Recorder)

class OrderA : public Component {
public:
    // Both callbacks are logged here, since the test of the execution order compares whole frames
    // of two components.
    void Start() override { g_Calls.push_back("A.Start"); }
    void Update() override { g_Calls.push_back("A.Update"); }
};
JETRACE_COMPONENT(OrderA)
class OrderB : public Component {
public:
    void Start() override { g_Calls.push_back("B.Start"); }
    void Update() override { g_Calls.push_back("B.Update"); }
};
JETRACE_COMPONENT(OrderB)

class Thrower : public Component {
public:
    // Fails in every frame, so a test can tell what happens once from what happens each time.
    void Update() override { throw std::runtime_error("bad frame"); }
};
JETRACE_COMPONENT(Thrower)

class Quiet : public Component {};
// Quiet overrides no callback, so queries and timed calls can be tested without entries in the
// list.
JETRACE_COMPONENT(Quiet)

class ObjectModel : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Cleared last, so the list is empty when the test body begins.
        g_Calls.clear();
    }
};

}  // namespace

TEST_F(ObjectModel, LifecycleCallbacksRunInEngineOrder) {
    GameObject* g = GameObject::Create("Obj");
    auto* r = g->AddComponent<Recorder>();
    r->id = "r";
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"?.Awake", "?.OnEnable"}));  // at AddComponent
    // Start waits for the first frame and runs ahead of the first Update, which is why the id set
    // after AddComponent appears in it.
    RunFrames(1);
    EXPECT_EQ(g_Calls.back(), "r.Start");
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->lateUpdates, 1);
    g->SetActive(false);
    EXPECT_EQ(g_Calls.back(), "r.OnDisable");
    RunFrames(2);
    EXPECT_EQ(r->updates, 1);  // inactive objects get no frame calls
    g->SetActive(true);
    EXPECT_EQ(g_Calls.back(), "r.OnEnable");
    World::Get().SetApplicationPaused(true);
    World::Get().SetApplicationPaused(false);
    EXPECT_EQ(g_Calls[g_Calls.size() - 2], "r.Pause");
    EXPECT_EQ(g_Calls.back(), "r.Resume");
}

TEST_F(ObjectModel, DestroyedObjectsAreFreedAtEndOfFrameAndHandlesReadNull) {
    GameObject* g = GameObject::Create("Obj");
    GameObject* child = GameObject::Create("Child", &g->transform());
    auto* r = child->AddComponent<Recorder>();
    r->id = "c";
    // These handles do not keep their objects alive. They are expected to read null once the
    // objects are freed, where a raw pointer would dangle.
    ObjectRef<Recorder> ref = r;
    ObjectRef<GameObject> gref = g;
    // Destroys its target in the middle of a frame and checks the handle straight afterwards,
    // while the object still has to be there.
    struct Killer : Component {
        ObjectRef<GameObject> target;
        bool sawLiveAfterDestroy = false;
        void Update() override {
            if (!target) return;
            Destroy(target.get());
            sawLiveAfterDestroy = target.IsLive();
        }
    };
    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    killer->target = g;
    RunFrames(1);
    EXPECT_TRUE(killer->sawLiveAfterDestroy);  // live until the frame ends
    // Only the parent was destroyed, yet the handle to the child's component is empty too, so the
    // children go with it.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(gref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(g_Calls.back(), "c.OnDestroy");
    // Of the three objects created, only the killer is left.
    EXPECT_EQ(World::Get().ObjectCount(), 1u);
}

TEST_F(ObjectModel, AnIdleComponentMissesOnlyItsUpdatesAndAnEarlierOneCanWakeItInTheFrame) {
    // Clears the idle state from inside its own Update, and only once the test has set the flag.
    struct Waker : Component {
        ObjectRef<Recorder> target;
        bool wake = false;
        void Update() override {
            if (Recorder* t = target.get(); t && wake) t->SetUpdateIdle(false);
        }
    };
    auto* waker = GameObject::Create("Waker")->AddComponent<Waker>();  // created first: updates first
    auto* r = GameObject::Create("Obj")->AddComponent<Recorder>();
    waker->target = r;
    RunFrames(1);
    r->SetUpdateIdle(true);
    // Taken after the component went idle, so any further update would show as a difference.
    const int updates = r->updates, lates = r->lateUpdates, fixed = r->fixedUpdates;
    RunSeconds(0.5);
    EXPECT_EQ(r->updates, updates);
    // Half a second covers many frames and fixed steps, so both of the other counters must have
    // grown.
    EXPECT_GT(r->lateUpdates, lates);
    EXPECT_GT(r->fixedUpdates, fixed);
    waker->wake = true;
    RunFrames(1);
    EXPECT_EQ(r->updates, updates + 1);  // woken before its turn: updated in the same frame
}

TEST_F(ObjectModel, ComponentsSwitchedOffAndOnKeepTheirOrderAndASwitchInTheFrameCountsFromTheNextTurn) {
    // A walk of the frame's updates: one component switches others on and off, before and after
    // its own turn, while others are gone from the frame lists (switched off a frame before).
    struct Named : Component {
        std::string id;
        void Update() override { g_Calls.push_back(id); }
    };
    struct Switcher : Component {
        std::vector<GameObject*> on, off;
        void Update() override {
            // Logged before the switching starts, so "S" marks the point in the frame at which the
            // changes are made.
            g_Calls.push_back("S");
            for (GameObject* g : on) g->SetActive(true);
            for (GameObject* g : off) g->SetActive(false);
            // Emptied so that the switches happen in one frame only and later frames leave the
            // objects alone.
            on.clear();
            off.clear();
        }
    };
    std::vector<GameObject*> objects;
    // No execution order is set in this test, so the order of creation, a, b, S, c, d, is the
    // order of updates that every expected list follows.
    auto named = [&](const char* id) {
        GameObject* g = GameObject::Create(id);
        g->AddComponent<Named>()->id = id;
        objects.push_back(g);
        return g;
    };
    GameObject* a = named("a");
    GameObject* b = named("b");
    auto* switcher = GameObject::Create("S")->AddComponent<Switcher>();
    GameObject* c = named("c");
    GameObject* d = named("d");
    RunFrames(1);
    for (GameObject* g : {a, c, d}) g->SetActive(false);
    RunFrames(2);  // the frame lists lose them
    g_Calls.clear();
    switcher->on = {a, c};  // a's turn is past: it waits for the next frame; c's is still to come
    // b has already had its turn in this frame and so still appears in the list. d is inactive
    // already, so switching it off again changes nothing.
    switcher->off = {b, d};
    RunFrames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"b", "S", "c"}));
    g_Calls.clear();
    for (GameObject* g : {b, d}) g->SetActive(true);
    // Switching the component off and on between two frames must not move it to the end: a is
    // still expected first.
    a->GetComponent<Named>()->SetEnabled(false);
    a->GetComponent<Named>()->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a", "b", "S", "c", "d"}));
}

TEST_F(ObjectModel, ExecutionOrderTableOrdersStartAndUpdate) {
    // Lower numbers run first. OrderA is created first but has 10 against -10, so the result can't
    // come from the order of creation.
    World::Get().SetExecutionOrder("OrderA", 10);
    World::Get().SetExecutionOrder("OrderB", -10);
    GameObject::Create("a")->AddComponent<OrderA>();
    GameObject::Create("b")->AddComponent<OrderB>();
    RunFrames(1);
    // Both Start calls come before either Update, so the order applies within each kind of
    // callback and not object by object.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"B.Start", "A.Start", "B.Update", "A.Update"}));
}

TEST_F(ObjectModel, FixedStepsFollowAccumulatorAndTimeScale) {
    auto* r = GameObject::Create("Obj")->AddComponent<Recorder>();
    RunFrames(1);  // Start happens before the first steps
    int before = r->fixedUpdates;
    RunSeconds(1.0);
    // One second divided into steps of 0.02 s makes 50. The tolerance of one allows for the part
    // of a step carried over at either end.
    EXPECT_NEAR(r->fixedUpdates - before, 50, 1);
    Time::setTimeScale(0.0f);
    before = r->fixedUpdates;
    RunSeconds(1.0);
    // At time scale zero no game time builds up, so the count must be exactly the same.
    EXPECT_EQ(r->fixedUpdates, before);
    Time::setTimeScale(0.5f);
    // At half speed one real second is 0.5 s of game time, and steps of 0.01 s again make 50.
    Time::setFixedDeltaTime(0.02f * 0.5f);
    before = r->fixedUpdates;
    RunSeconds(1.0);
    EXPECT_NEAR(r->fixedUpdates - before, 50, 1);
}

TEST_F(ObjectModel, FrameHooksRunInTheirPhaseInTheOrderAddedAndFollowChanges) {
    World& w = World::Get();
    int late = 0;
    w.AddHook(FramePhase::FrameStart, [&] {
        g_Calls.push_back("A");
        // Adds a hook while the hooks of a phase are being run. The id stays 0 until then, so the
        // test keeps later frames from adding another.
        if (late == 0) late = w.AddHook(FramePhase::EndOfFrame, [] { g_Calls.push_back("D"); });
    });
    w.AddHook(FramePhase::EndOfFrame, [] { g_Calls.push_back("B"); });
    const int c = w.AddHook(FramePhase::FrameStart, [] { g_Calls.push_back("C"); });
    w.AddHook(FramePhase::PhysicsStep, [] { g_Calls.push_back("step"); });
    Time::setTimeScale(0.0f);  // no physics steps
    RunFrames(1);
    // A hook added during a frame runs from its phase's next turn, the same frame's here.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A", "C", "B", "D"}));
    g_Calls.clear();
    // Hooks are removed by the id that AddHook returned; A and B stay in place.
    w.RemoveHook(c);
    w.RemoveHook(late);
    RunFrames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A", "B"}));
    g_Calls.clear();
    Time::setTimeScale(1.0f);
    RunFrames(3);  // 3/60 s: two physics steps of 0.02 s
    // One frame gives 0.0167 s, too little for a step. The second brings the sum to 0.0333 s and
    // the third to 0.05 s, so each of these takes one step, between the start and the end of its
    // frame.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A", "B", "A", "step", "B", "A", "step", "B"}));
}

TEST_F(ObjectModel, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    testing_support::LogCapture log;
    int crashes = 0;
    // The crash hook fires once until this latch is reset, so a crash recorded earlier would leave
    // the count at 0.
    Log::ResetCrashLatch();
    Log::SetCrashHook([&](const LogEntry&) { ++crashes; });
    GameObject::Create("t")->AddComponent<Thrower>();
    // Created after the thrower and therefore updated after it: its three updates show that the
    // exception stops neither the frame nor the components that follow.
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    RunFrames(3);
    // The hook holds a reference to a local variable and must be gone before the test returns.
    Log::SetCrashHook(nullptr);
    EXPECT_EQ(r->updates, 3);
    EXPECT_EQ(log.Lines(LogType::Exception).size(), 3u);
    EXPECT_EQ(log.Lines(LogType::Exception)[0], "bad frame");
    EXPECT_EQ(crashes, 1);
}

TEST_F(ObjectModel, QueriesTransformsAndFind) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", &root->transform());
    GameObject* b = GameObject::Create("B", &a->transform());
    b->AddComponent<Quiet>();
    // Deactivating A also hides B below it, although B's own state is not touched.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Quiet>(), nullptr);
    // The argument includes inactive objects, which the search skips by default.
    EXPECT_NE(root->GetComponentInChildren<Quiet>(true), nullptr);
    // A path search from a transform does reach inactive children, unlike the search by name
    // below.
    EXPECT_EQ(root->transform().Find("A/B"), &b->transform());
    EXPECT_EQ(GameObject::Find("B"), nullptr);  // inactive objects are not found by name
    a->SetActive(true);
    EXPECT_EQ(GameObject::Find("B"), b);
    // The search upwards begins with the object itself, so B finds its own component.
    EXPECT_EQ(b->GetComponentInParent<Quiet>(), b->GetComponent<Quiet>());
    root->transform().setLocalPosition({1, 2, 3});
    a->transform().setLocalPosition({1, 0, 0});
    // The offsets add up along the parents: (1, 2, 3) from the root and (1, 0, 0) from A, with B
    // at its parent's origin.
    EXPECT_EQ(b->transform().position(), (Vector3{2, 2, 3}));
    GameObject* c = GameObject::Create("C", &root->transform());
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0), &c->transform());
    // C has moved to the front, which pushes A from index 0 to 1.
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
}

TEST_F(ObjectModel, PrefabBuildsTreeSetsFieldsAndWakesAfterward) {
    testing_support::LogCapture log;
    // One tree with three cases: a root that is all valid, a child that starts inactive, and a
    // child with an unknown type, an unknown field and a field of the wrong type.
    auto tree = nlohmann::json::parse(R"({
        "name": "Root", "components": [{"type": "Recorder", "fields": {"id": "root"}}],
        "children": [
            {"name": "Kid", "active": false, "components": [{"type": "Recorder", "fields": {"id": "kid"}}]},
            {"name": "Bad", "components": [{"type": "NoSuchType"}, {"type": "Recorder", "fields": {"nope": 1, "id": 5}}]}
        ]})");
    GameObject* g = Prefab::Instantiate(tree);
    ASSERT_NE(g, nullptr);
    // Fields were set before Awake; the inactive child sleeps.
    EXPECT_EQ(g_Calls[0], "root.Awake");
    EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "kid.Awake"), 0);
    // Each fault is logged and skipped, and the tree is still built.
    EXPECT_TRUE(log.Contains("unknown component type 'NoSuchType'"));
    EXPECT_TRUE(log.Contains("Recorder has no field 'nope'"));
    EXPECT_TRUE(log.Contains("Recorder.id: expected a string"));
    g->transform().Find("Kid")->gameObject().SetActive(true);
    // Activation gives Awake and then OnEnable, so Awake is the last entry but one.
    EXPECT_EQ(g_Calls[g_Calls.size() - 2], "kid.Awake");
}

TEST_F(ObjectModel, InvokesAndRepeatingInvokes) {
    auto* q = GameObject::Create("q")->AddComponent<Quiet>();
    int once = 0, rep = 0;
    q->Invoke("once", [&] { ++once; }, 0.5f);
    // The first number is the delay before the first call, the second the time between calls.
    q->InvokeRepeating("rep", [&] { ++rep; }, 0.0f, 0.25f);
    EXPECT_TRUE(q->IsInvoking("once"));
    // The extra hundredth of a second lets the call due at 1.0 fall within the run.
    RunSeconds(1.01);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rep, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
    q->CancelInvoke("rep");
    RunSeconds(1.0);
    // Another second would have brought more calls, so an unchanged count shows that cancelling by
    // name took effect.
    EXPECT_EQ(rep, 5);
}
