/*
 * Checks the input device frame by frame: a test queues events through InputInjector, runs frames,
 * and reads Input as game code would. Queued events take effect when a frame runs, not at the
 * call, and a lifted finger is reported for one more frame before it disappears. Tap, Hold and
 * Swipe spread their events over several frames, so the number of frames run decides what a test
 * sees. World::Reset empties both the device and the queue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/objects/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

using Phases = std::vector<TouchPhase>;
constexpr TouchPhase B = TouchPhase::Began, M = TouchPhase::Moved, S = TouchPhase::Stationary, E = TouchPhase::Ended,
                     C = TouchPhase::Canceled;

class InputDevice : public testing_support::WorldFixture {
protected:
    // Runs frames until the device is idle and no finger touches; the phase of touch 0 per frame.
    Phases RecordFirstTouch(int maxFrames = 20) {
        Phases out;
        // The bound ends the loop even if the device does not become idle. The recorded phases
        // then fail the comparison instead of the test hanging.
        for (int i = 0; i < maxFrames; ++i) {
            RunFrames(1);
            // A frame without a touch is not yet the end: while events are still queued it is
            // skipped, and an idle device stops the loop.
            if (Input::touchCount() == 0) {
                if (InputInjector::Idle()) break;
                continue;
            }
            out.push_back(Input::GetTouch(0).phase);
        }
        return out;
    }
};

}  // namespace

TEST_F(InputDevice, GesturesAdvancePhasesLikeATouchScreen) {
    struct Case {
        const char* name;
        std::function<void()> inject;
        Phases expected;
    };
    // The expected list has one phase per frame in which the touch is reported. A hold of 4 frames
    // is down for four, B S S S, and ends in the fifth. A swipe over 3 frames begins at its start
    // point, moves three times, then ends.
    const Case cases[] = {
        {"tap", [] { InputInjector::Tap({10, 20}); }, {B, E}},
        {"hold 4 frames", [] { InputInjector::Hold({10, 20}, 4); }, {B, S, S, S, E}},
        {"swipe over 3 frames", [] { InputInjector::Swipe({0, 0}, {300, 0}, 3); }, {B, M, M, M, E}},
        {"down and up queued for one frame", [] { InputInjector::TouchDown(0, {5, 5}); InputInjector::TouchUp(0); }, {B, E}},
        {"down, moves and up queued for one frame",
         [] {
             // All four events are due in the same frame, yet Began gets a frame of its own and
             // Ended follows in the next. The two moves produce no phase.
             InputInjector::TouchDown(0, {5, 5});
             InputInjector::TouchMove(0, {6, 5});
             InputInjector::TouchMove(0, {7, 5});
             InputInjector::TouchUp(0);
         },
         {B, E}},
        {"cancel", [] { InputInjector::TouchDown(3, {1, 1}); InputInjector::TouchCancel(3); }, {B, C}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset keeps one case's touches from reaching the next. The fixed step is set after it,
        // so the reset cannot undo it.
        World::Get().Reset();
        World::Get().SetDeterministic(true, 1.0f / 60.0f);
        c.inject();
        EXPECT_EQ(RecordFirstTouch(), c.expected);
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

// The change of position decides the phase, not the arrival of a move event.
TEST_F(InputDevice, AMoveToTheSameSpotIsStationary) {
    InputInjector::TouchDown(0, {5, 5});
    RunFrames(1);
    InputInjector::TouchMove(0, {5, 5});
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
}

// 300 units over 3 frames are 100 per frame: x reads 0 at Began, then 100, 200 and 300. Ended
// repeats 300 with a zero delta.
TEST_F(InputDevice, SwipeReportsPositionsDeltasAndTimes) {
    int id = InputInjector::Swipe({0, 100}, {300, 100}, 3);
    RunFrames(1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, id);
    EXPECT_EQ(t.position, (Vector2{0, 100}));
    EXPECT_EQ(t.deltaPosition, (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(t.deltaTime, 0.0f);
    for (int i = 1; i <= 3; ++i) {
        RunFrames(1);
        t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, TouchPhase::Moved);
        // Positions and times are computed in floats, so they are compared with a tolerance.
        EXPECT_NEAR(t.position.x, 100.0f * static_cast<float>(i), 1e-3);
        EXPECT_NEAR(t.deltaPosition.x, 100.0f, 1e-3);
        EXPECT_NEAR(t.deltaTime, 1.0f / 60.0f, 1e-5);
    }
    RunFrames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, (Vector2{300, 100}));
    EXPECT_EQ(t.deltaPosition, (Vector2{0, 0}));
}

// The frame's delta runs from its first to its last position, (45, 12) - (10, 10) = (35, 2), while
// the samples keep the three single steps.
TEST_F(InputDevice, SeveralMovesInOneFrameAreOneMoveWithSubFrameSamples) {
    InputInjector::TouchDown(0, {10, 10});
    RunFrames(1);
    InputInjector::TouchMove(0, {20, 10});
    InputInjector::TouchMove(0, {30, 10});
    InputInjector::TouchMove(0, {45, 12});
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vector2{45, 12}));
    EXPECT_EQ(t.deltaPosition, (Vector2{35, 2}));
    const auto& samples = Input::GetTouchSamples(0);
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].position, (Vector2{20, 10}));
    EXPECT_EQ(samples[0].deltaPosition, (Vector2{10, 0}));
    EXPECT_EQ(samples[2].position, t.position);
    // Three moves share one frame of 1/60 s, so each sample gets a third of it, 1/180 s.
    EXPECT_NEAR(samples[0].deltaTime, 1.0f / 180.0f, 1e-6);
    EXPECT_TRUE(Input::GetTouchSamples(1).empty());
}

// The index of a touch is not its finger id. Finger 4 keeps index 0 during its Ended frame, and
// one frame later finger 7 moves from index 1 to 0.
TEST_F(InputDevice, FingersKeepTheirOrderAndLiftIndependently) {
    InputInjector::TouchDown(4, {10, 10});
    RunFrames(1);
    InputInjector::TouchDown(7, {500, 10});
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    InputInjector::TouchUp(4);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    // Id 0 is unused here, so it is offered even though 7 is still down.
    EXPECT_EQ(InputInjector::FreeFingerId(), 0);
}

TEST_F(InputDevice, WithoutMultiTouchASecondFingerIsIgnored) {
    Input::setMultiTouchEnabled(false);
    InputInjector::TouchDown(0, {10, 10});
    RunFrames(1);
    InputInjector::TouchDown(1, {50, 50});
    // The ignored finger's later events have to be ignored as well: a move must not start a touch.
    InputInjector::TouchMove(1, {60, 50});
    RunFrames(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Reset switches multi-touch back on, so the setting does not leak into later tests.
    World::Get().Reset();
    EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST_F(InputDevice, QuickSecondTapAtTheSameSpotCountsTwo) {
    InputInjector::Tap({100, 100});
    // The tap takes two frames, Began and Ended, and the third leaves the screen empty. The second
    // tap is then soon enough and, at (10, 5) away, near enough to count.
    RunFrames(3);
    InputInjector::Tap({110, 105});
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    RunFrames(2);
    InputInjector::Tap({400, 400});  // elsewhere
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    // 60 frames at 1/60 s are one second. The place is the same as before, so time alone sets the
    // count back to 1.
    RunFrames(60);
    InputInjector::Tap({400, 400});  // too late
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputDevice, EscapeIsDownForOneFrame) {
    InputInjector::PressKey(KeyCode::Escape);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    // PressKey without a frame count holds the key for one frame. The second frame reports the
    // release, and the third reports nothing.
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    // Down and up queued together still give one frame down.
    InputInjector::KeyDown(KeyCode::S);
    InputInjector::KeyUp(KeyCode::S);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::S));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));  // outside the table: false, no crash
}

TEST_F(InputDevice, ComponentsReadTheFrameStateInUpdate) {
    struct BackKeyReader : Component {
        std::vector<int> framesWithEscape;
        int frame = 0;
        void Update() override {
            ++frame;
            if (Input::GetKeyDown(KeyCode::Escape)) framesWithEscape.push_back(frame);
        }
    };
    auto* reader = GameObject::Create("Reader")->AddComponent<BackKeyReader>();
    RunFrames(2);
    // Two frames have passed, so the press arrives in frame 3. The key stays down for three frames
    // but GetKeyDown is true in the first, which gives {3} and not {3, 4, 5}.
    InputInjector::PressKey(KeyCode::Escape, 3);
    RunFrames(5);
    EXPECT_EQ(reader->framesWithEscape, (std::vector<int>{3}));
}

TEST_F(InputDevice, MouseClickAndPosition) {
    InputInjector::Click(0, {320, 240});
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), (Vector3{320, 240, 0}));
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // No button 7 was pressed, and asking for it simply gives false.
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
}

// No finger is down, so index 2 logs an error and returns a touch whose fingerId is -1 instead of
// throwing.
TEST_F(InputDevice, OutOfRangeTouchIsAnEmptyTouchAndAnError) {
    testing_support::LogCapture log;
    Touch t = Input::GetTouch(2);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_TRUE(log.Contains("Input.GetTouch: index 2 is out of range (0 touches)"));
}

TEST_F(InputDevice, InjectionFromAnotherThreadArrivesAtTheNextFrame) {
    std::thread player([] {
        InputInjector::Hold({50, 60}, 2);
        InputInjector::PressKey(KeyCode::Space);
    });
    // The join makes sure that both events are queued before the first check. The count is still 0
    // because the queue is read when a frame runs.
    player.join();
    EXPECT_EQ(Input::touchCount(), 0);
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputDevice, ReleaseAllAndWorldResetClearTheDevice) {
    InputInjector::TouchDown(0, {1, 1});
    InputInjector::KeyDown(KeyCode::Escape);
    RunFrames(1);
    // This swipe is queued but has not begun. ReleaseAll must drop it and also lift the finger and
    // the key that are down, which go through their normal Ended and key-up frame.
    InputInjector::Swipe({0, 0}, {10, 10}, 5);
    InputInjector::ReleaseAll();
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(InputInjector::Idle());

    InputInjector::Hold({1, 1}, 10);
    RunFrames(1);
    // Unlike ReleaseAll, Reset clears the touch at once, without an Ended frame.
    World::Get().Reset();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(InputInjector::Idle());
    World::Get().SetDeterministic(true, 1.0f / 60.0f);
    // Running on shows that the rest of the 10-frame hold did not stay in the queue.
    RunFrames(2);
    EXPECT_EQ(Input::touchCount(), 0);
}
