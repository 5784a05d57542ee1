// The sub-frame touch input over the studio's Android input agent: the activity's own agent
// with its back samples, the substitute built around the mimic when the activity has none,
// and neither (logged once, no touches, the input manager's frame goes on).
#include <gtest/gtest.h>

#include "core/input/SubFrameInput.h"
#include "core/input/cInputManager.h"
#include "engine/objects/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/device/Screen.h"
#include "engine/java/FakeActivity.h"
#include "engine/java/FakeInputAgent.h"
#include "engine/java/JavaRuntime.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using Brakken::SubFrameInput;
using engine::InputInjector;
using engine::TouchPhase;
using engine::Vector2;

// Drives touches through the injector, lets frames run, and reads them back through the static
// SubFrameInput calls. The binding behind those calls is shared static state: WithoutActivityAgent
// drops it after swapping the activity, and the next query binds again to whatever is there. The
// fixed 1280x720 screen is set after the world exists and reset before the world goes.
class SubFrame : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Screen::SetResolution(1280, 720, 60);
    }
    void TearDown() override {
        engine::Screen::Reset();
        WorldFixture::TearDown();
    }
    // Options{false} installs an activity without an agent of its own. Unbind comes second, so
    // that the next query binds against this activity and does not keep the agent found on the
    // previous one.
    static void WithoutActivityAgent() {
        engine::FakeActivity::Install(engine::FakeActivity::Options{false});
        SubFrameInput::Unbind();
    }
};

TEST_F(SubFrame, TheActivitysAgentKeepsTheSamplesBetweenFrames) {
    ASSERT_TRUE(SubFrameInput::IsBound());
    EXPECT_FALSE(SubFrameInput::UsesSubstitute());

    InputInjector::TouchDown(3, {100, 200});
    RunFrames(1);
    // Three moves in one frame: the last, (160, 220), becomes the frame's touch and the two before
    // it stay as back samples, so the count is 2. Index 0 is the newest sample and index 2 the
    // oldest, (110, 200).
    InputInjector::TouchMove(3, {110, 200});
    InputInjector::TouchMove(3, {130, 210});
    InputInjector::TouchMove(3, {160, 220});
    RunFrames(1);

    ASSERT_EQ(SubFrameInput::touchCount(), 1);
    ASSERT_EQ(SubFrameInput::GetBackTouchCount(0), 2);
    const Brakken::ConciseTouch newest = SubFrameInput::GetTouch(0, 0);
    EXPECT_EQ(newest.fingerId, 3);
    EXPECT_EQ(newest.phase, TouchPhase::Moved);
    EXPECT_NEAR(newest.position.x, 160.0f, 1e-3f);
    EXPECT_NEAR(newest.position.y, 220.0f, 1e-3f);
    const Brakken::ConciseTouch oldest = SubFrameInput::GetTouch(0, 2);
    EXPECT_NEAR(oldest.position.x, 110.0f, 1e-3f);
}

TEST_F(SubFrame, UpdateHandsTheMultiTouchFlagToTheAgentEveryFrame) {
    engine::GameObject* g = engine::GameObject::Create("InputManager");
    g->AddComponent<cInputManager>();
    // The counter is static, so the test compares differences: three frames with the manager in
    // the scene must add exactly 3.
    const int before = engine::FakeInputAgent::UpdateCount();
    RunFrames(3);
    EXPECT_EQ(engine::FakeInputAgent::UpdateCount() - before, 3);
    EXPECT_TRUE(engine::FakeInputAgent::LastMultiTouchFlag());
    engine::Input::setMultiTouchEnabled(false);
    // A direct call, so the changed flag is seen without running another frame.
    SubFrameInput::Update();
    EXPECT_FALSE(engine::FakeInputAgent::LastMultiTouchFlag());
}

TEST_F(SubFrame, WithoutTheActivitysAgentTheSubstituteAnswersFromTheTouchList) {
    WithoutActivityAgent();
    ASSERT_TRUE(SubFrameInput::IsBound());
    EXPECT_TRUE(SubFrameInput::UsesSubstitute());

    InputInjector::TouchDown(0, {333.3f, 111.1f});
    InputInjector::TouchDown(1, {900, 700});
    RunFrames(1);
    // Two moves in one frame would leave a back sample with the activity's agent; the substitute
    // has just the current touch list, so the count stays 0.
    InputInjector::TouchMove(1, {910, 650});
    InputInjector::TouchMove(1, {950, 600});
    RunFrames(1);

    EXPECT_EQ(SubFrameInput::touchCount(), 2);
    EXPECT_EQ(SubFrameInput::GetBackTouchCount(1), 0);
    // With no history, each back index, even 5, gives the engine's current touch.
    for (int back : {0, 1, 5}) {
        const Brakken::ConciseTouch t = SubFrameInput::GetTouch(1, back);
        const engine::Touch engineTouch = engine::Input::GetTouch(1);
        EXPECT_EQ(t.fingerId, engineTouch.fingerId);
        EXPECT_EQ(t.phase, engineTouch.phase);
        EXPECT_NEAR(t.position.x, engineTouch.position.x, 1e-3f);
        EXPECT_NEAR(t.position.y, engineTouch.position.y, 1e-3f);
    }
    const Brakken::ConciseTouch first = SubFrameInput::GetTouch(0, 0);
    EXPECT_NEAR(first.position.x, 333.3f, 1e-3f);
    EXPECT_NEAR(first.position.y, 111.1f, 1e-3f);

    const int before = engine::FakeInputAgent::UpdateCount();
    SubFrameInput::Update();  // the substitute ignores the flag, but is told
    EXPECT_EQ(engine::FakeInputAgent::UpdateCount(), before + 1);
}

TEST_F(SubFrame, WithNeitherAgentItLogsOnceReadsNoTouchesAndTheFrameGoesOn) {
    WithoutActivityAgent();
    // With this class gone as well, nothing is left to bind. The log capture starts before the
    // first frame, so a line repeated in any of the three frames would raise the count above 1.
    engine::JavaRuntime::Remove(SubFrameInput::SubstituteClassName);
    testing_support::LogCapture log;

    engine::GameObject* g = engine::GameObject::Create("InputManager");
    auto* input = g->AddComponent<cInputManager>();
    InputInjector::TouchDown(0, {400, 300});
    RunFrames(3);

    EXPECT_FALSE(SubFrameInput::IsBound());
    EXPECT_EQ(SubFrameInput::touchCount(), 0);
    EXPECT_EQ(SubFrameInput::GetBackTouchCount(0), 0);
    EXPECT_EQ(SubFrameInput::GetTouch(0, 0).fingerId, -1);
    EXPECT_EQ(log.Count("SubFrameInput: no input agent could be bound, touches are not read"), 1)
        << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(input->HasActiveFinger());  // the per-frame step went on
    EXPECT_EQ(input->GetActiveFingerPosition(), 400.0f);
    input->ProcessTouchInput();             // no samples: nothing
    EXPECT_FALSE(input->IsPressed());
}

TEST_F(SubFrame, AWorldResetDropsTheBinding) {
    WithoutActivityAgent();
    ASSERT_TRUE(SubFrameInput::UsesSubstitute());
    engine::World::Get().Reset();  // a new activity with its own agent
    EXPECT_TRUE(SubFrameInput::IsBound());
    EXPECT_FALSE(SubFrameInput::UsesSubstitute());
}

}  // namespace
