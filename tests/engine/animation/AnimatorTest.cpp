/*
 * Runs animator controllers and legacy clip players frame by frame and checks which states are
 * entered, which events fire and what is logged. The controller tests parse JSON, set parameters
 * on an Animator and let frames pass; behaviours named in that JSON write to a shared log, while
 * clip events land in a component on the same object. Parse tests need no world and query the
 * controller directly. Timing checks rely on frames of 1/60 s and leave a small margin past each
 * event or clip end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/GameObject.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/objects/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Shared by the state behaviours, which are named in the JSON and not created by the tests, so a
// test has no pointer to them. AnimatorFixture::SetUp clears it, as it would otherwise carry
// entries from one test to the next.
std::vector<std::string> g_Log;

// Logs entering and leaving a state. Updates are merely counted, because logging them would make
// the expected lists depend on the number of frames.
class Recording : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { g_Log.push_back("enter " + Name(s)); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { g_Log.push_back("exit " + Name(s)); }
    // Finds the name by asking about the four states of kController in turn. A state added there
    // shows up as "?" until it is listed here too.
    static std::string Name(const AnimatorStateInfo& s) {
        for (const char* n : {"Idle", "Run", "Done", "Jump"})
            if (s.IsName(n)) return n;
        return "?";
    }
    int updates = 0;
};
// Makes the class known under its name, which is how "behaviours" in the JSON refers to it; an
// unknown name makes the parse fail.
JETRACE_STATE_BEHAVIOUR(Recording)

// Disables its animator when its state updates (as a page's "shown" state does).
class StopHere : public StateMachineBehaviour {
public:
    // Logs before disabling, so the number of "stop" entries equals the number of updates
    // received.
    void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override {
        g_Log.push_back("stop");
        a.SetEnabled(false);
    }
};
JETRACE_STATE_BEHAVIOUR(StopHere)

class EventReceiver : public Component {
public:
    // Calls in the order they came, with their argument, so a test can compare order and values in
    // one go.
    std::vector<std::string> calls;
    void OnStep() { calls.push_back("step"); }
    void OnNamed(const std::string& s) { calls.push_back("named " + s); }
    void OnCount(int n) { calls.push_back("count " + std::to_string(n)); }
};
// The component and its three functions are registered by name, since a clip event carries its
// function as text. The functions take nothing, a string or an int, filled from the event's own
// fields.
JETRACE_COMPONENT(EventReceiver)
JETRACE_ANIMATION_EVENT(EventReceiver, OnStep)
JETRACE_ANIMATION_EVENT(EventReceiver, OnNamed)
JETRACE_ANIMATION_EVENT(EventReceiver, OnCount)

const char* kController = R"({
  "parameters": {"Go": "Trigger", "Speed": "Float", "Grounded": {"type": "Bool", "default": true}, "Lives": "Int"},
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "loop": true, "behaviours": ["Recording"]},
    {"name": "Run", "length": 0.5, "behaviours": ["Recording"], "events": [{"time": 0.25, "function": "OnStep"}]},
    {"name": "Done", "loop": true, "behaviours": ["StopHere"]},
    {"name": "Jump", "length": 0.1}
  ],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "If"}, {"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
    {"from": "Run", "to": "Done", "exitTime": 1.0},
    {"from": "Any", "to": "Jump", "conditions": [{"parameter": "Grounded", "mode": "IfNot"}]},
    {"from": "Jump", "to": "Idle", "conditions": [{"parameter": "Lives", "mode": "NotEqual", "threshold": 0}]}
  ]})";

// Supplies an Actor object with an Animator running kController. Its tests start before the first
// frame, so the default state Idle has not been entered in the log yet.
class AnimatorFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        g_Log.clear();
        controller = AnimatorController::Parse(nlohmann::json::parse(kController), "Test");
        ASSERT_NE(controller, nullptr);
        object = GameObject::Create("Actor");
        // The receiver sits on the same object as the animator, which is where the events of the
        // state Run are delivered.
        receiver = object->AddComponent<EventReceiver>();
        animator = object->AddComponent<Animator>();
        // From here on parameters can be set, even before a frame has run; the test of paused
        // animators does so.
        animator->setRuntimeAnimatorController(controller);
    }
    std::shared_ptr<const AnimatorController> controller;
    GameObject* object = nullptr;
    EventReceiver* receiver = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorFixture, TriggersAndConditionsMoveThroughStatesInGameTime) {
    RunFrames(2);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"enter Idle"}));
    animator->SetTrigger("Go");  // the speed condition does not hold yet: the trigger waits
    RunFrames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_TRUE(animator->GetTrigger(Animator::StringToHash("Go")));
    // 1.0 is greater than the threshold 0.5, so both conditions now hold and the trigger that was
    // waiting is used up by the transition.
    animator->SetFloat("Speed", 1.0f);
    RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
    EXPECT_FALSE(animator->GetTrigger(Animator::StringToHash("Go")));  // consumed
    EXPECT_EQ(g_Log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Run"}));

    // The clip's event at 0.25 s and the exit at its end (0.5 s of frames of 1/60 s).
    RunSeconds(0.26);
    // 0.26 s is past the event at 0.25 s but short of the clip's end at 0.5 s, so there is one
    // call and no change of state yet.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"step"}));
    // Brings the total to 0.51 s. The exit time is a fraction of the clip, so 1.0 means 1.0 * 0.5
    // s = 0.5 s, and Run is left for Done.
    RunSeconds(0.25);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Done"));
    EXPECT_FALSE(animator->enabled());  // the behaviour on Done stopped it
    EXPECT_EQ(g_Log.back(), "stop");
    RunFrames(5);
    // Five more frames add no second "stop": a disabled animator no longer updates its state.
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "stop"), 1);
}

TEST_F(AnimatorFixture, AnyStateTransitionsAndNumberConditions) {
    RunFrames(1);
    // Grounded defaults to true, so the any-state transition was held back until now.
    animator->SetBool("Grounded", false);
    RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Jump"));
    RunFrames(10);  // Lives is 0: it stays, and an any-state transition does not restart it
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Jump"));
    // Jump lasts 0.1 s and ten frames take about 0.17 s, so the time runs on past 1. Re-entering
    // the state on each frame would have kept it near 0.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
    animator->SetInteger("Lives", 3);
    // Needed together with Lives: with Grounded still false, the any-state transition could take
    // the animator from Idle straight back to Jump.
    animator->SetBool("Grounded", true);
    RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorFixture, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    animator->SetFloat("Speed", 1);
    animator->SetTrigger("Go");
    RunFrames(1);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
    Time::setTimeScale(0);
    // Twice the length of Run, so an animator that ignored the time scale would have reached Done
    // by now.
    RunSeconds(1.0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));  // normal mode: frozen
    animator->setUpdateMode(Animator::UpdateMode::UnscaledTime);
    // The time scale is still 0; the change of mode alone lets the 0.5 s clip finish.
    RunSeconds(0.6);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Done"));
}

TEST_F(AnimatorFixture, UnknownParametersWarnAndDisabledAnimatorsKeepTheirState) {
    testing_support::LogCapture log;
    animator->SetTrigger("Nope");
    EXPECT_TRUE(log.Contains("Parameter 'Nope' does not exist."));
    animator->SetFloat("Speed", 1);
    animator->SetTrigger("Go");
    RunFrames(1);
    animator->SetEnabled(false);
    RunSeconds(1.0);
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
    // One frame of 1/60 s in a clip of 0.5 s gives about 0.033. The second spent disabled adds
    // nothing, and enabling neither restarts the clip nor returns to Idle.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f / 60 / 0.5f, 1e-4);
}

TEST(AnimatorControllerParse, ParametersAreFoundByIdInTheirOwnOrder) {
    const std::vector<std::string> names = {"Steer", "Stunt", "RaceStart", "Jump", "Land", "Speed", "Death", "Happy", "Sad"};
    // The smallest document that parses: the inner braces form an object and the outer pair the
    // one-element array that "states" has to be.
    nlohmann::json doc = {{"states", {{{"name", "A"}}}}, {"parameters", nlohmann::json::object()}};
    for (const std::string& n : names) doc["parameters"][n] = "Float";
    auto controller = AnimatorController::Parse(doc, "Many");
    ASSERT_NE(controller, nullptr);
    for (const std::string& n : names) {
        // The index is not compared with the position in `names`, because a nlohmann::json object
        // keeps its keys sorted. What counts is that the index leads back to the same name.
        const int i = controller->FindParameter(Animator::StringToHash(n));
        ASSERT_GE(i, 0) << n;
        EXPECT_EQ(controller->parameters()[static_cast<size_t>(i)].name, n);
    }
    EXPECT_EQ(controller->FindParameter(Animator::StringToHash("Missing")), -1);

    // Many parameters share table slots: each is still found, and names not there are not.
    doc["parameters"] = nlohmann::json::object();
    for (int n = 0; n < 40; ++n) doc["parameters"]["P" + std::to_string(n)] = "Float";
    controller = AnimatorController::Parse(doc, "More");
    ASSERT_NE(controller, nullptr);
    // P0 to P39 exist and P40 to P79 do not. A missing name that lands on an occupied slot must
    // still give -1 and not the parameter found there.
    for (int n = 0; n < 80; ++n) {
        const std::string name = "P" + std::to_string(n);
        const int i = controller->FindParameter(Animator::StringToHash(name));
        if (n >= 40) {
            EXPECT_EQ(i, -1) << name;
            continue;
        }
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(controller->parameters()[static_cast<size_t>(i)].name, name);
    }
    // Without parameters even the id 0 must find nothing, so an empty table may not pass for a
    // match.
    EXPECT_EQ(AnimatorController::Parse({{"states", {{{"name", "A"}}}}}, "None")->FindParameter(0), -1);
}

TEST(AnimatorControllerParse, EachStateListsTheTransitionsThatCanLeaveItInTheOrderTheyAreChecked) {
    auto controller = AnimatorController::Parse(nlohmann::json::parse(kController), "Test");
    ASSERT_NE(controller, nullptr);
    // Any -> Jump comes first, then each state's own; Jump is not left by its any-state entry.
    const auto to = [&](const std::string& state) {
        std::vector<std::string> names;
        // Two lookups by index: an exit is a position in transitions(), and its `to` is a position
        // in states().
        for (const int i : controller->ExitsFrom(controller->FindState(state)).transitions)
            names.push_back(controller->states()[static_cast<size_t>(controller->transitions()[static_cast<size_t>(i)].to)].name);
        return names;
    };
    // In the JSON the transition from Any stands third, after Idle's own, yet it is listed first:
    // any-state transitions are checked ahead of a state's own.
    EXPECT_EQ(to("Idle"), (std::vector<std::string>{"Jump", "Run"}));
    EXPECT_EQ(to("Run"), (std::vector<std::string>{"Jump", "Done"}));
    // Done has no transition of its own, so the any-state one is its sole way out.
    EXPECT_EQ(to("Done"), (std::vector<std::string>{"Jump"}));
    EXPECT_EQ(to("Jump"), (std::vector<std::string>{"Idle"}));
}

TEST(AnimatorControllerParse, MalformedControllersAreErrors) {
    // Pairs a document with a part of the message it must cause. The case giving fields to
    // Recording relies on that behaviour being registered above; otherwise the unknown-name error
    // would come first.
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"states": []})", "needs a non-empty \"states\" array"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "default state 'B' does not exist"},
        {R"({"states": [{"name": "A", "behaviours": ["Missing"]}]})", "unknown behaviour 'Missing'"},
        {R"({"states": [{"name": "A", "behaviours": [{"name": "Missing"}]}]})", "unknown behaviour 'Missing'"},
        {R"({"states": [{"name": "A", "behaviours": [{"fields": {}}]}]})", "a behaviour is a name or"},
        {R"({"states": [{"name": "A", "behaviours": [{"name": "Recording", "fields": {"m_nCount": 1}}]}]})",
         "behaviour 'Recording': takes no fields"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})", "names an unknown state"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})", "neither conditions nor an exit time"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "X"}]}]})",
         "unknown parameter 'X'"},
        {R"({"parameters": {"X": "Colour"}, "states": [{"name": "A"}]})", "parameter 'X' has no known type"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier document cannot satisfy a
        // later one.
        testing_support::LogCapture log;
        EXPECT_EQ(AnimatorController::Parse(nlohmann::json::parse(c.json), "Bad"), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(c.error)) << c.json;
    }
}

// Supplies a Clip object with a player holding two clips: Pop, which runs once for 0.5 s, and
// Spin, which loops every 0.2 s.
class LegacyAnimation : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        object = GameObject::Create("Clip");
        receiver = object->AddComponent<EventReceiver>();
        anim = object->AddComponent<Animation>();
        // Switched off before a frame runs, so that a clip starts when the test says so and event
        // times count from there.
        anim->playAutomatically = false;
        std::string err;
        AnimationClip pop, loop;
        ASSERT_TRUE(AnimationClip::FromJson(nlohmann::json::parse(R"({"name": "Pop", "length": 0.5,
            "events": [{"time": 0, "function": "OnNamed", "string": "start"}, {"time": 0.5, "function": "OnNamed", "string": "end"}]})"),
                                            pop, err));
        ASSERT_TRUE(AnimationClip::FromJson(nlohmann::json::parse(R"({"name": "Spin", "length": 0.2, "wrapMode": "Loop",
            "events": [{"time": 0.1, "function": "OnCount", "int": 7}]})"),
                                            loop, err));
        // Pop is added first and becomes the default clip, the one that Play without a name
        // starts. Swapping these two lines would change the tests.
        anim->AddClip(pop);
        anim->AddClip(loop);
    }
    GameObject* object = nullptr;
    EventReceiver* receiver = nullptr;
    Animation* anim = nullptr;
};

TEST_F(LegacyAnimation, ClipsPlayQueueAndRaiseTheirEvents) {
    EXPECT_EQ(anim->clip(), "Pop");
    EXPECT_FLOAT_EQ(anim->ClipLength("Spin"), 0.2f);
    EXPECT_FLOAT_EQ(anim->ClipLength("None"), 0.0f);
    ASSERT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("Pop"));
    anim->PlayQueued("Spin");
    EXPECT_FALSE(anim->IsPlaying("Spin"));
    RunSeconds(0.51);
    // Events at both edges count: the one at time 0 and the one exactly at the clip's length are
    // each raised once.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"named start", "named end"}));
    EXPECT_FALSE(anim->IsPlaying("Pop"));
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    receiver->calls.clear();
    RunSeconds(0.45);  // a looping clip raises its event every cycle
    // Spin raises its event 0.1 s into each 0.2 s cycle, so at 0.1 s and 0.3 s. The third would
    // come at 0.5 s, after these 0.45 s are over.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"count 7", "count 7"}));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(LegacyAnimation, AStoppedPlayerIsSkippedUntilAClipStartsAgain) {
    ASSERT_TRUE(anim->Play("Pop"));
    RunSeconds(0.6);
    EXPECT_FALSE(anim->isPlaying());
    // Once Pop has ended the player reports that its update can be skipped. Every way of starting
    // a clip has to end that, or the clip would stand still.
    EXPECT_TRUE(anim->updateIdle());
    receiver->calls.clear();
    // Started by Play, and through a state's enabled flag: the events come as before.
    ASSERT_TRUE(anim->Play("Pop"));
    EXPECT_FALSE(anim->updateIdle());
    RunSeconds(0.6);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"named start", "named end"}));
    ASSERT_TRUE(anim->updateIdle());
    receiver->calls.clear();
    AnimationState* spin = anim->GetState("Spin");
    ASSERT_NE(spin, nullptr);
    // Writes the state's field directly, without going through Play, and the player still has to
    // wake up for it.
    spin->enabled = true;
    RunSeconds(0.15);
    // 0.15 s covers the event at 0.1 s but not the one at 0.3 s. As Spin loops, the player stays
    // busy afterwards.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"count 7"}));
    EXPECT_FALSE(anim->updateIdle());
}

TEST_F(LegacyAnimation, EventsWithoutReceiverAreErrors) {
    testing_support::LogCapture log;
    AnimationClip lonely;
    lonely.name = "Lonely";
    lonely.length = 0.1f;
    // No function of this name is registered or present on the object, so reaching 0.05 s must log
    // an error that names both the function and the object.
    lonely.events.push_back({0.05f, "OnNobody", "", 0, 0});
    anim->AddClip(lonely);
    anim->Play("Lonely");
    RunSeconds(0.2);
    EXPECT_TRUE(log.Contains("AnimationEvent 'OnNobody' on animation of 'Clip' has no receiver!"));
    // An unknown clip name is reported through the return value.
    EXPECT_FALSE(anim->Play("Nothing"));
}
