#pragma once
// The game's single touch-input service. Each frame it follows one finger, the active
// finger, and keeps its last ten positions; from them it answers where the finger is (the
// racer steers by it), whether it was dragged far enough to count as a swipe, and whether a
// horizontal swipe was made on a swipe target (the carousels). It also answers whether the
// first touch began or ended this frame.
//
// It owns the input blockers: a blocker in the low 16 bits freezes the finger tracking, one
// in 0xFF00FF switches the UI event system (the source of button clicks) and its input
// module off. Pages set the event-system blocker while the transition page shows; the
// adverts manager sets the ad blocker while an advert is prepared and this manager clears
// it once the adverts manager is idle.
//
// A second path reports taps and swipes from the sub-frame touch samples to one
// IReceiveInput receiver; the per-frame step does not drive it (ProcessTouchInput).
//
// Positions are screen pixels, origin at the bottom left. Main thread only.
#include <cstdint>
#include <deque>

#include "core/input/IReceiveInput.h"
#include "engine/objects/Component.h"
#include "engine/utilities/Math.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class EventSystem;
}

class cInputManager : public engine::Component {
public:
    enum InputBlocker : std::int32_t {
        None = 0,
        AdFramework = 1,
        Tutorial = 2,
        Purchasing = 4,
        GameTouchInput = 256,
        TouchInputNextFrame = 512,
        GameEventSystem = 65536,
    };

    enum eSwipe : std::int32_t { NONE = 0, LEFT = 1, RIGHT = 2, UP = 3, DOWN = 4 };

    // --- receiver path ---
    bool m_bPressed = false;
    bool m_bSwiped = false;
    float m_fSwipeMinimumLength = 0.0f;  // pixels
    engine::Vector2 m_EndPosition;
    engine::Vector2 m_StartPosition;

    // The UI event system and its input module on this object (found at creation).
    engine::ObjectRef<engine::ui::EventSystem> m_EventSystem;
    engine::ObjectRef<engine::Component> m_InputModule;
    // The one receiver of the tap and swipe path (none: null). A receiver that is a scene
    // object is held weakly and counts as gone once destroyed.
    IReceiveInput* InputReceiver() const;

    static constexpr std::int32_t msc_TouchInputMask = 0xFFFF;
    static constexpr std::int32_t msc_EventSystemMask = 0xFF00FF;
    std::int32_t m_InputBlockers = 0;

    // --- the active finger ---
    float m_InverseScreenHeight = 1.0f;
    float m_NormalisedYLimit = 0.9f;
    bool m_bLiftedFingerBetweenSwipes = false;
    bool m_bSwipeEnabled = false;
    std::int32_t m_nActiveFingerID = -1;
    std::int32_t m_nActiveFingerTouchIndex = -1;
    engine::Vector2 m_ActiveFingerLastPosition;
    std::deque<engine::Vector2> m_ActiveFingerPositions;  // oldest first
    std::int32_t m_nMaxFingerPositions = 10;
    float m_fSwipeDPIMuliplier = 1.0f;
    float m_fMinimumSwipeLength = 25000.0f;  // squared pixels
    float m_fMinimumHoldTime = 0.2f;         // seconds

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Clears the receiver path's pressed and swiped flags and positions (not the finger).
    void ResetInput();
    void SetEventSystemEnabled(bool bEnabled);
    // UI input reaches the pages (the event system is on; true without one).
    bool IsEventSystemEnabled() const;
    void SetInputBlockerActive(InputBlocker blocker, bool active);
    bool IsInputBlocked() const { return m_InputBlockers != 0; }

    bool HasActiveFinger() const { return m_nActiveFingerTouchIndex != -1; }
    // x of the active finger in pixels; -1 without one, or when it is above 0.9 of the screen height.
    float GetActiveFingerPosition() const;
    bool HasActiveFingerSwipe() const;
    engine::Vector2 GetActiveFingerSwipe() const;
    // LEFT or RIGHT once per touch, after a swipe target was pressed during it; else NONE.
    eSwipe GetHorizontalSwipe();
    float GetMinimumHoldTime() const { return m_fMinimumHoldTime; }

    // Touch 0 began (bTouchBegan) or ended this frame; `position` receives where when true.
    bool IsPressed(bool bTouchBegan) const;
    bool IsPressed(engine::Vector2& position, bool bTouchBegan) const;
    // The receiver path's state.
    bool IsPressed() const { return m_bPressed; }
    bool HasSwiped() const { return m_bSwiped; }

    void RegisterInputReceiver(IReceiveInput* receiver, bool bReceive);
    // Whether a UI button (on the object hit or a parent) lies under the position.
    bool IsPositionOverUIObject(engine::Vector2 position) const;
    // The receiver path over the sub-frame samples of touch 0.
    void ProcessTouchInput();
    // The finger tracking from mouse button 0 instead of touches.
    void ProcessMouse();

private:
    IReceiveInput* m_InputReceiver = nullptr;
    engine::ObjectRef<engine::Object> m_InputReceiverObject;
    bool m_bReceiverIsObject = false;

    void ProcessActiveFinger();
    void PushPosition(engine::Vector2 position);
    bool IsSwipe() const;
};
