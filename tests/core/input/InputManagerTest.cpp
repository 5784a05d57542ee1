// The input manager: the active finger and its positions, swipes, the input blockers and the
// UI event system they switch, the touch phase queries and the receiver path over the
// sub-frame samples. Touches come through the engine's input device.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/input/IReceiveInput.h"
#include "core/Main.h"
#include "core/input/cInputManager.h"
#include "engine/objects/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/adverts/cAdvertsManager.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::InputInjector;
using engine::Vector2;

// Holds an event system and an input manager on one object. Touches are injected and then seen by
// the manager in the next frame that runs.
class InputManager : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Later numbers depend on this size: the inverse height, the upper limit at 0.9 of 1024
        // and the button centre at (960, 512).
        engine::Screen::SetResolution(1920, 1024, 60);
        GameObject* g = GameObject::Create("InputManager");
        events = g->AddComponent<engine::ui::EventSystem>();
        input = g->AddComponent<cInputManager>();
        RunFrames(1);  // no finger yet: the lift flag is set
    }
    void TearDown() override {
        // The resolution and the density are global, and one test changes the density.
        engine::Screen::Reset();
        WorldFixture::TearDown();
    }
    // One frame after the finger went down it is tracked; from the next frame its positions queue.
    void PutDown(int finger, Vector2 at) {
        InputInjector::TouchDown(finger, at);
        RunFrames(1);
    }
    // One frame per move, so each call adds at most one position to the queue.
    void MoveTo(int finger, Vector2 to) {
        InputInjector::TouchMove(finger, to);
        RunFrames(1);
    }
    // Two frames are needed: in the first the touches are reported as ended and still listed, in
    // the second they are gone and the finger is released.
    void LiftAll() {
        InputInjector::ReleaseAll();
        RunFrames(2);
    }

    engine::ui::EventSystem* events = nullptr;
    cInputManager* input = nullptr;
};

// The minimum swipe length is compared with a squared distance: 25000 is about 158 pixels. A
// position of -1 stands for no finger.
TEST_F(InputManager, RegistersItselfAndStartsWithTheDensityThreshold) {
    EXPECT_EQ(Main::InputManager.get(), input);
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    EXPECT_FLOAT_EQ(input->m_fSwipeDPIMuliplier, 1.0f);  // 212 dpi, the window covers the screen
    EXPECT_FLOAT_EQ(input->m_fMinimumSwipeLength, 25000.0f);
    EXPECT_FLOAT_EQ(input->m_InverseScreenHeight, 1.0f / 1024.0f);
    EXPECT_FALSE(input->HasActiveFinger());
    EXPECT_EQ(input->GetActiveFingerPosition(), -1.0f);
}

TEST_F(InputManager, TheThresholdFollowsTheEffectiveDensity) {
    engine::Screen::SetDpi(424.0f);
    GameObject* g = GameObject::Create("Second");
    // A second manager is created because the first took its threshold from the density at its own
    // start. 424 dpi is twice 212, so the squared threshold doubles to 50000, about 224 pixels.
    auto* second = g->AddComponent<cInputManager>();
    EXPECT_FLOAT_EQ(second->m_fSwipeDPIMuliplier, 2.0f);
    EXPECT_FLOAT_EQ(second->m_fMinimumSwipeLength, 50000.0f);
}

// The position returned is the x coordinate alone. It is available in the first frame, when the
// queue is still empty, and a second finger does not change whose position it is.
TEST_F(InputManager, FollowsTheFirstFingerWhileASecondOneTouches) {
    PutDown(0, {100, 100});
    EXPECT_TRUE(input->HasActiveFinger());
    EXPECT_EQ(input->m_nActiveFingerID, 0);
    EXPECT_TRUE(input->m_ActiveFingerPositions.empty());
    EXPECT_EQ(input->GetActiveFingerPosition(), 100.0f);

    PutDown(1, {800, 300});
    MoveTo(0, {140, 120});
    EXPECT_EQ(input->m_nActiveFingerID, 0);
    EXPECT_EQ(input->GetActiveFingerPosition(), 140.0f);
    EXPECT_EQ(input->m_ActiveFingerLastPosition, Vector2(140, 120));
}

// When the active finger goes, the next one is adopted in the same frame, and its index becomes 0
// because the touch list has shrunk.
TEST_F(InputManager, TheSecondFingerTakesOverWithAnEmptyQueueWhenTheFirstLifts) {
    PutDown(0, {100, 100});
    PutDown(1, {800, 300});
    MoveTo(0, {400, 100});
    InputInjector::TouchUp(0);
    RunFrames(1);  // finger 0 ends this frame and is still listed
    EXPECT_EQ(input->m_nActiveFingerID, 0);
    RunFrames(1);  // gone: finger 1 is adopted at once
    EXPECT_EQ(input->m_nActiveFingerID, 1);
    EXPECT_EQ(input->m_nActiveFingerTouchIndex, 0);
    // If the old positions stayed, the jump from finger 0 at (100, 100) to finger 1 at (800, 300)
    // would count as a swipe: 700² + 200² is far above 25000.
    EXPECT_TRUE(input->m_ActiveFingerPositions.empty());
    input->m_bSwipeEnabled = true;
    EXPECT_EQ(input->GetHorizontalSwipe(), cInputManager::NONE);
    EXPECT_FALSE(input->HasActiveFingerSwipe());
}

// The touch-down position is not queued, so the 14 moves queue x = 10 to 140. The last ten run
// from 50 to 140, which gives a front of 50 and a swipe of 90.
TEST_F(InputManager, KeepsTheLastTenPositionsAndClearsThemInTheSecondFrameWithoutTouches) {
    PutDown(0, {0, 100});
    for (int i = 1; i <= 14; ++i) MoveTo(0, {10.0f * i, 100});
    EXPECT_EQ(input->m_ActiveFingerPositions.size(), 10u);
    EXPECT_EQ(input->m_ActiveFingerPositions.front(), Vector2(50, 100));
    EXPECT_EQ(input->GetActiveFingerSwipe(), Vector2(90, 0));

    InputInjector::TouchUp(0);
    RunFrames(2);  // ended, then gone: released, the queue stays
    EXPECT_FALSE(input->HasActiveFinger());
    EXPECT_EQ(input->m_ActiveFingerPositions.size(), 10u);
    // This is the second frame without touches, the one that clears the queue and the swipe
    // permission and sets the lift flag.
    RunFrames(1);
    EXPECT_TRUE(input->m_ActiveFingerPositions.empty());
    EXPECT_EQ(input->m_ActiveFingerLastPosition, Vector2(0, 0));
    EXPECT_TRUE(input->m_bLiftedFingerBetweenSwipes);
    EXPECT_FALSE(input->m_bSwipeEnabled);
}

// A drag from (100, 100) by d, with a swipe target pressed.
struct SwipeCase {
    const char* name;
    Vector2 d;
    bool hasSwipe;                  // HasActiveFingerSwipe
    // Named against the finger's movement: a drag to the right is LEFT and a drag to the left is
    // RIGHT.
    cInputManager::eSwipe horizontal;  // GetHorizontalSwipe
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class Swipes : public InputManager, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, AreMeasuredFromTheOldestQueuedPosition) {
    const SwipeCase& c = GetParam();
    PutDown(0, {100, 100});
    RunFrames(1);  // the start position is queued
    // Set by hand in place of pressing a swipe target; without it GetHorizontalSwipe would answer
    // NONE.
    input->m_bSwipeEnabled = true;
    MoveTo(0, Vector2(100, 100) + c.d);
    EXPECT_EQ(input->HasActiveFingerSwipe(), c.hasSwipe);
    EXPECT_EQ(input->GetHorizontalSwipe(), c.horizontal);
}

// HasActiveFingerSwipe needs more than the threshold, while GetHorizontalSwipe also accepts the
// exact value, so the first two rows differ in their answers. 158² = 24964 is below 25000 and 159²
// = 25281 is above. Equal horizontal and vertical parts count as horizontal; (50, 300) is long
// enough but mostly vertical, so it has no horizontal direction.
INSTANTIATE_TEST_SUITE_P(
    Table, Swipes,
    ::testing::Values(
        // 150² + 50² = 25000: at the threshold
        SwipeCase{"AtTheThresholdToTheRight", {150, 50}, false, cInputManager::LEFT},
        SwipeCase{"AtTheThresholdToTheLeft", {-150, -50}, false, cInputManager::RIGHT},
        SwipeCase{"JustBelow", {158, 0}, false, cInputManager::NONE},
        SwipeCase{"JustAbove", {159, 0}, true, cInputManager::LEFT},
        SwipeCase{"DiagonalCountsAsHorizontal", {-200, 200}, true, cInputManager::RIGHT},
        SwipeCase{"Vertical", {50, 300}, true, cInputManager::NONE}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST_F(InputManager, OneHorizontalSwipePerTouchAndOnlyAfterASwipeTargetWasPressed) {
    PutDown(0, {100, 100});
    RunFrames(1);
    MoveTo(0, {400, 100});
    EXPECT_EQ(input->GetHorizontalSwipe(), cInputManager::NONE);  // no swipe target pressed
    input->m_bSwipeEnabled = true;
    // The refused query above did not use up the swipe, so the same drag counts as soon as swiping
    // is enabled.
    EXPECT_EQ(input->GetHorizontalSwipe(), cInputManager::LEFT);
    MoveTo(0, {800, 100});
    // The finger has moved another 400 pixels, but this touch has already given its swipe. Only
    // after a lift can the next one count.
    EXPECT_EQ(input->GetHorizontalSwipe(), cInputManager::NONE);

    LiftAll();
    PutDown(0, {800, 100});
    RunFrames(1);
    input->m_bSwipeEnabled = true;
    MoveTo(0, {400, 100});
    EXPECT_EQ(input->GetHorizontalSwipe(), cInputManager::RIGHT);
}

// The limit is 921.6 and belongs to the allowed range. The next float above it already gives -1,
// though the finger stays active.
TEST_F(InputManager, AFingerAboveNineTenthsOfTheScreenHasNoPosition) {
    const float limit = 0.9f * 1024.0f;
    PutDown(0, {300, limit});
    EXPECT_EQ(input->GetActiveFingerPosition(), 300.0f);
    MoveTo(0, {300, std::nextafter(limit, 2000.0f)});
    EXPECT_EQ(input->GetActiveFingerPosition(), -1.0f);
    EXPECT_TRUE(input->HasActiveFinger());
}

// This blocker works by disabling the UI event system. Finger tracking does not look at it, so a
// touch that begins while it is set is still followed.
TEST_F(InputManager, TheEventSystemBlockerStopsClicksButNotTheFinger) {
    input->SetInputBlockerActive(cInputManager::GameEventSystem, true);
    EXPECT_FALSE(events->enabled());
    EXPECT_TRUE(input->IsInputBlocked());
    PutDown(0, {100, 100});
    EXPECT_TRUE(input->HasActiveFinger());
    RunFrames(5);
    EXPECT_FALSE(events->enabled());  // stays off until the blocker is cleared
    input->SetInputBlockerActive(cInputManager::GameEventSystem, false);
    EXPECT_TRUE(events->enabled());
    EXPECT_FALSE(input->IsInputBlocked());
}

// The counterpart of the event system blocker: clicks go on and tracking stops.
TEST_F(InputManager, TheGameTouchBlockerFreezesTheFingerButLeavesClicks) {
    PutDown(0, {100, 100});
    input->SetInputBlockerActive(cInputManager::GameTouchInput, true);
    EXPECT_TRUE(events->enabled());
    MoveTo(0, {500, 100});
    // The finger was adopted in its first frame and would have been queued in this one. The block
    // came in between, so the last position is still the initial zero.
    EXPECT_EQ(input->m_ActiveFingerLastPosition, Vector2(0, 0));  // frozen before it was queued
    EXPECT_TRUE(input->m_ActiveFingerPositions.empty());
    input->SetInputBlockerActive(cInputManager::GameTouchInput, false);
    // The finger never lifted, and tracking resumes with the new position without another
    // touch-down.
    MoveTo(0, {600, 100});
    EXPECT_EQ(input->m_ActiveFingerLastPosition, Vector2(600, 100));
}

// The blocker takes effect in the next frame and clears itself there.
TEST_F(InputManager, TheNextFrameBlockerLastsOneFrame) {
    input->SetInputBlockerActive(cInputManager::TouchInputNextFrame, true);
    PutDown(0, {100, 100});
    EXPECT_FALSE(input->HasActiveFinger());
    EXPECT_EQ(input->m_InputBlockers, 0);
    RunFrames(1);
    // The finger that was ignored is still down, so it is adopted one frame later without a new
    // touch-down.
    EXPECT_TRUE(input->HasActiveFinger());
}

// The adverts manager sets the blocker, and the input manager clears it by checking in its own
// frame whether an advert is still showing.
TEST_F(InputManager, TheAdBlockerIsClearedOnceTheAdvertsManagerIsIdle) {
    auto* adverts = GameObject::Create("Adverts")->AddComponent<cAdvertsManager>();
    adverts->m_ShowingFlags = 1u << 2;  // a rewarded video on screen
    adverts->PrepareInputBlocking();
    EXPECT_EQ(input->m_InputBlockers, cInputManager::AdFramework);
    EXPECT_FALSE(events->enabled());
    // Several frames pass to show that the blocker stays for as long as a showing flag is set,
    // unlike the one that lasts a single frame.
    RunFrames(3);
    EXPECT_EQ(input->m_InputBlockers, cInputManager::AdFramework);
    EXPECT_FALSE(events->enabled());
    adverts->m_ShowingFlags = 0;
    RunFrames(1);
    EXPECT_EQ(input->m_InputBlockers, 0);
    EXPECT_TRUE(events->enabled());
}

// Blockers are separate bits. Clearing one while another that stops the event system is still set
// must not enable it again.
TEST_F(InputManager, TheEventSystemComesBackOnlyWhenNoEventSystemBlockerRemains) {
    input->SetInputBlockerActive(cInputManager::GameEventSystem, true);
    input->SetInputBlockerActive(cInputManager::Tutorial, true);
    input->SetInputBlockerActive(cInputManager::GameEventSystem, false);
    EXPECT_FALSE(events->enabled());
    input->SetInputBlockerActive(cInputManager::Tutorial, false);
    EXPECT_TRUE(events->enabled());
}

// The flag chooses the phase: true asks for a touch that began this frame, false for one that
// ended. A tap begins in one frame and ends in the next, so the answers swap.
TEST_F(InputManager, PressedReportsTheFirstTouchBeganOrEndedThisFrame) {
    InputInjector::Tap({321, 123});
    Vector2 at(-1, -1);
    RunFrames(1);
    EXPECT_TRUE(input->IsPressed(at, true));
    EXPECT_EQ(at, Vector2(321, 123));
    EXPECT_FALSE(input->IsPressed(false));
    RunFrames(1);
    EXPECT_TRUE(input->IsPressed(false));
    EXPECT_FALSE(input->IsPressed(true));
    RunFrames(1);
    // Set to a recognisable value first, so that the check can tell an untouched output from a
    // written one.
    at = Vector2(-1, -1);
    EXPECT_FALSE(input->IsPressed(at, false));
    EXPECT_EQ(at, Vector2(-1, -1));  // left unchanged
}

// ProcessMouse is called by the test after the frame has updated the input. Unlike a touch, the
// mouse stores its position in the very frame of the press, and releasing the button drops the
// finger and the queue at once.
TEST_F(InputManager, TheMouseTracksLikeAFinger) {
    InputInjector::MouseMove({50, 60});
    InputInjector::MouseDown(0);
    RunFrames(1);
    input->ProcessMouse();
    EXPECT_TRUE(input->HasActiveFinger());
    EXPECT_EQ(input->m_ActiveFingerLastPosition, Vector2(50, 60));
    InputInjector::MouseUp(0);
    RunFrames(1);
    input->ProcessMouse();
    EXPECT_FALSE(input->HasActiveFinger());
    EXPECT_TRUE(input->m_ActiveFingerPositions.empty());
}

// ---------------------------------------------------------------- the receiver path

class Receiver : public engine::Component, public IReceiveInput {
public:
    // Read on registration and used as the swipe length of the receiver path. It is a plain
    // distance, separate from the squared threshold used for the active finger.
    float GetMinimumSwipeLength() override { return 100.0f; }
    void ProcessTapDown(Vector2 p) override { downs.push_back(p); }
    void ProcessTapUp(Vector2 s, Vector2 e) override { ups.push_back({s, e}); }
    void ProcessSwipe(Vector2 s, Vector2 e) override { swipes.push_back({s, e}); }
    std::vector<Vector2> downs;
    // Start and end points in pairs, in the order in which they were delivered.
    std::vector<std::pair<Vector2, Vector2>> ups, swipes;
};

// The receiver path is driven by calling ProcessTouchInput after each frame, and it keeps its own
// pressed and swiped state.
TEST_F(InputManager, TheReceiverGetsTapDownOneSwipeAndTapUp) {
    auto* receiver = GameObject::Create("Receiver")->AddComponent<Receiver>();
    input->RegisterInputReceiver(receiver, true);
    EXPECT_FLOAT_EQ(input->m_fSwipeMinimumLength, 100.0f);

    InputInjector::TouchDown(0, {100, 100});
    RunFrames(1);
    input->ProcessTouchInput();
    ASSERT_EQ(receiver->downs.size(), 1u);
    EXPECT_TRUE(input->IsPressed());

    // Distances from the start are 50, 150 and 200 against a minimum of 100. The swipe is reported
    // at the second move, and the third adds none because the touch has already swiped.
    for (float x : {150.0f, 250.0f, 300.0f}) {
        InputInjector::TouchMove(0, {x, 100});
        RunFrames(1);
        input->ProcessTouchInput();
    }
    EXPECT_EQ(receiver->swipes.size(), 1u);  // once, at 250
    EXPECT_TRUE(input->HasSwiped());

    InputInjector::TouchUp(0);
    RunFrames(1);
    input->ProcessTouchInput();
    ASSERT_EQ(receiver->ups.size(), 1u);
    // The tap-up still comes after a swipe and carries the original start together with the last
    // position.
    EXPECT_EQ(receiver->ups[0].first, Vector2(100, 100));
    EXPECT_EQ(receiver->ups[0].second, Vector2(300, 100));
    EXPECT_FALSE(input->IsPressed());
    EXPECT_FALSE(input->HasSwiped());

    // With false, the call removes the receiver only if it is the registered one, so an object
    // that stops late cannot unhook its successor.
    input->RegisterInputReceiver(nullptr, false);  // another receiver's stop leaves it
    EXPECT_EQ(input->InputReceiver(), receiver);
    engine::DestroyImmediate(&receiver->gameObject());
    // A destroyed receiver must read as null and not as a dangling pointer, even though it was not
    // unregistered.
    EXPECT_EQ(input->InputReceiver(), nullptr);
}

TEST_F(InputManager, ATapOnAButtonIsNotTheReceiversAndAResetClearsTheTap) {
    GameObject* canvasObject = GameObject::Create("UI");
    canvasObject->AddComponent<engine::ui::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->setUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The reference resolution equals the screen size, so UI units are pixels and the 200 by 200
    // button around the centre covers x 860 to 1060 and y 412 to 612.
    scaler->setReferenceResolution({1920, 1024});
    GameObject* buttonObject = GameObject::Create("Button", &canvasObject->transform());
    auto* rt = buttonObject->AddComponent<engine::ui::RectTransform>();
    rt->setAnchoredPosition({0, 0});
    rt->setSizeDelta({200, 200});
    buttonObject->AddComponent<engine::ui::Image>();
    buttonObject->AddComponent<engine::ui::Button>();
    // One frame lets the canvas and the button take effect before positions are tested against
    // them.
    RunFrames(1);

    EXPECT_TRUE(input->IsPositionOverUIObject({960, 512}));
    EXPECT_FALSE(input->IsPositionOverUIObject({100, 100}));

    auto* receiver = GameObject::Create("Receiver")->AddComponent<Receiver>();
    input->RegisterInputReceiver(receiver, true);
    InputInjector::TouchDown(0, {960, 512});
    RunFrames(1);
    input->ProcessTouchInput();
    // A touch that starts over a UI object belongs to the UI: the receiver hears nothing and the
    // path does not count as pressed.
    EXPECT_TRUE(receiver->downs.empty());
    EXPECT_FALSE(input->IsPressed());

    // The first touch has to be gone before finger 0 can begin a new one.
    LiftAll();
    InputInjector::TouchDown(0, {100, 100});
    RunFrames(1);
    input->ProcessTouchInput();
    EXPECT_TRUE(input->IsPressed());
    // Reset drops the tap in progress and its start position, while the tracked finger belongs to
    // separate state and stays.
    input->ResetInput();
    EXPECT_FALSE(input->IsPressed());
    EXPECT_EQ(input->m_StartPosition, Vector2(0, 0));
    EXPECT_TRUE(input->HasActiveFinger());  // the finger is not the receiver path's
}

}  // namespace
