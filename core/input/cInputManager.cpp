/*
 * Tracks one finger from the engine's per-frame touches and answers position and swipe queries
 * from the stored trail. Update first lets the sub-frame agent advance, then moves the finger
 * unless a blocker forbids it, and last drops the blockers that have run out. The tap and swipe
 * path keeps separate state and runs when ProcessTouchInput is called, reading older samples
 * before newer ones. Both paths leave their results in members, so queries reflect the latest step
 * that ran.
 */
#include "core/input/cInputManager.h"

#include <cmath>

#include "core/Main.h"
#include "core/input/SubFrameInput.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/input/Input.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "platform/framework/EffectiveDPI.h"
#include "platform/adverts/cAdvertsManager.h"

JETRACE_COMPONENT(cInputManager)

namespace {
constexpr float kReferenceDPI = 212.0f;
constexpr float kMinimumSwipeLengthAtReference = 25000.0f;
// The type name of the engine's input module that feeds pointers to the event system.
constexpr const char* kInputModuleType = "StandaloneInputModule";
}  // namespace

void cInputManager::Awake() {
    m_EventSystem = GetComponent<engine::ui::EventSystem>();
    for (engine::Component* c : gameObject().GetComponents<engine::Component>()) {
        // The module is found by type name, first match wins. If none matches, the reference stays
        // empty and SetEventSystemEnabled passes over it.
        if (c->TypeName() == kInputModuleType) {
            m_InputModule = c;
            break;
        }
    }
    engine::Input::setMultiTouchEnabled(true);
    m_fSwipeDPIMuliplier = EffectiveDPI::Value() / kReferenceDPI;
    m_fMinimumSwipeLength = m_fSwipeDPIMuliplier * kMinimumSwipeLengthAtReference;
    const int height = engine::Screen::height();
    m_InverseScreenHeight = height > 0 ? 1.0f / static_cast<float>(height) : 1.0f;
    Main::InputManager = this;
    Main::ClassInitialised(this);
}

void cInputManager::OnEnable() { ResetInput(); }

void cInputManager::Update() {
    Brakken::SubFrameInput::Update();
    // Tracking comes before the blockers are cleared, so TouchInputNextFrame costs exactly one
    // step: it is skipped here, the bit is removed below, and the next Update tracks again unless
    // another touch blocker is set.
    if ((m_InputBlockers & msc_TouchInputMask) == 0) ProcessActiveFinger();
    if (m_InputBlockers == 0) return;

    cAdvertsManager* adverts = Main::AdvertsManager.get();
    if (!adverts || !adverts->IsBusy()) m_InputBlockers &= ~static_cast<std::int32_t>(AdFramework);
    m_InputBlockers &= ~static_cast<std::int32_t>(TouchInputNextFrame);
    if ((m_InputBlockers & msc_EventSystemMask) == 0) SetEventSystemEnabled(true);
}

void cInputManager::ResetInput() {
    m_bPressed = false;
    m_bSwiped = false;
    m_StartPosition = engine::Vector2();
    m_EndPosition = engine::Vector2();
}

void cInputManager::SetEventSystemEnabled(bool bEnabled) {
    if (engine::ui::EventSystem* es = m_EventSystem.get()) es->SetEnabled(bEnabled);
    if (engine::Component* module = m_InputModule.get()) module->SetEnabled(bEnabled);
}

bool cInputManager::IsEventSystemEnabled() const {
    const engine::ui::EventSystem* es = m_EventSystem.get();
    return !es || es->enabled();
}

void cInputManager::SetInputBlockerActive(InputBlocker blocker, bool active) {
    if (active)
        m_InputBlockers |= static_cast<std::int32_t>(blocker);
    else
        m_InputBlockers &= ~static_cast<std::int32_t>(blocker);
    // Worked out from the whole mask, not from this blocker, so releasing GameEventSystem while
    // AdFramework is still set keeps the UI off. GameTouchInput (256) lies outside 0xFF00FF and
    // leaves the UI on while it stops the tracking.
    SetEventSystemEnabled((m_InputBlockers & msc_EventSystemMask) == 0);
}

float cInputManager::GetActiveFingerPosition() const {
    // The index was stored by an earlier step, and the touch list may have shrunk since.
    if (m_nActiveFingerTouchIndex == -1 || m_nActiveFingerTouchIndex >= engine::Input::touchCount()) return -1.0f;
    const engine::Touch t = engine::Input::GetTouch(m_nActiveFingerTouchIndex);
    // At a height of 2000, y 1900 gives 0.95, above the limit of 0.9, so the answer is -1.
    if (t.position.y * m_InverseScreenHeight > m_NormalisedYLimit) return -1.0f;
    return t.position.x;
}

bool cInputManager::HasActiveFingerSwipe() const {
    if (m_ActiveFingerPositions.empty()) return false;
    // Both sides are squared, which saves the root: a drag of 150 by 60 gives 26100 and passes a
    // limit of 25000. It is measured from the oldest position still kept, so a slow drag longer
    // than the trail may not count.
    return (m_ActiveFingerLastPosition - m_ActiveFingerPositions.front()).sqrMagnitude() > m_fMinimumSwipeLength;
}

engine::Vector2 cInputManager::GetActiveFingerSwipe() const {
    if (m_ActiveFingerPositions.empty()) return engine::Vector2();
    return m_ActiveFingerLastPosition - m_ActiveFingerPositions.front();
}

cInputManager::eSwipe cInputManager::GetHorizontalSwipe() {
    if (m_ActiveFingerPositions.empty() || !m_bSwipeEnabled || !m_bLiftedFingerBetweenSwipes) return NONE;
    const engine::Vector2 d = m_ActiveFingerLastPosition - m_ActiveFingerPositions.front();
    if (d.sqrMagnitude() < m_fMinimumSwipeLength) return NONE;
    if (std::fabs(d.x) < std::fabs(d.y)) return NONE;
    // Cleared only once a swipe is accepted, so a drag still too short can be asked about again.
    // ProcessActiveFinger sets it again when no touch is left.
    m_bLiftedFingerBetweenSwipes = false;
    return d.x > 0.0f ? LEFT : RIGHT;
}

bool cInputManager::IsPressed(bool bTouchBegan) const {
    engine::Vector2 ignored;
    return IsPressed(ignored, bTouchBegan);
}

bool cInputManager::IsPressed(engine::Vector2& position, bool bTouchBegan) const {
    if (engine::Input::touchCount() < 1) return false;
    const engine::Touch t = engine::Input::GetTouch(0);
    const engine::TouchPhase wanted = bTouchBegan ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
    if (t.phase != wanted) return false;
    position = t.position;
    return true;
}

IReceiveInput* cInputManager::InputReceiver() const {
    // The raw pointer cannot tell that its object was destroyed, but the weak reference can. A
    // receiver that is not an engine object has no such check and must deregister before it goes
    // away.
    if (m_bReceiverIsObject && !m_InputReceiverObject) return nullptr;
    return m_InputReceiver;
}

void cInputManager::RegisterInputReceiver(IReceiveInput* receiver, bool bReceive) {
    if (bReceive) {
        m_InputReceiver = receiver;
        auto* object = dynamic_cast<engine::Object*>(receiver);
        m_bReceiverIsObject = object != nullptr;
        m_InputReceiverObject = object;
        // At 424 DPI the factor is 2, so a minimum of 100 becomes 200 pixels.
        m_fSwipeMinimumLength = receiver ? receiver->GetMinimumSwipeLength() * (EffectiveDPI::Value() / kReferenceDPI) : 0.0f;
    } else if (m_InputReceiver == receiver) {
        m_InputReceiver = nullptr;
        m_InputReceiverObject.reset();
        m_bReceiverIsObject = false;
    }
}

bool cInputManager::IsPositionOverUIObject(engine::Vector2 position) const {
    if (!engine::ui::EventSystem::current()) return false;
    for (const engine::ui::RaycastResult& hit : engine::ui::EventSystem::RaycastAll(position)) {
        engine::GameObject* g = hit.gameObject.get();
        // Hits without a button are passed over, so a plain background image does not block a tap.
        if (g && g->GetComponentInParent<engine::ui::Button>()) return true;
    }
    return false;
}

void cInputManager::ProcessTouchInput() {
    using Brakken::SubFrameInput;
    if (SubFrameInput::touchCount() <= 0) return;
    // Counts down because 0 is the newest sample: with two back samples the order is 2, 1, 0,
    // which keeps began, moved and ended in sequence.
    for (int b = SubFrameInput::GetBackTouchCount(0); b >= 0; --b) {
        const Brakken::ConciseTouch t = SubFrameInput::GetTouch(0, b);
        if (m_bPressed) {
            m_EndPosition = t.position;
            // The press is closed before the swipe test, so the last sample can still complete a
            // swipe. The receiver then gets ProcessSwipe before ProcessTapUp, and m_bSwiped is
            // cleared for the next tap.
            if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) m_bPressed = false;
            if (IsSwipe()) {
                m_bSwiped = true;
                if (IReceiveInput* r = InputReceiver()) r->ProcessSwipe(m_StartPosition, m_EndPosition);
            }
            if (!m_bPressed) {
                if (IReceiveInput* r = InputReceiver()) r->ProcessTapUp(m_StartPosition, m_EndPosition);
                m_bSwiped = false;
            }
        } else if (t.phase != engine::TouchPhase::Began) {
            // Reached when the touch began over a button or its start was not seen; the samples
            // are dropped until a new Began arrives.
            ResetInput();
        } else if (!IsPositionOverUIObject(t.position)) {
            m_StartPosition = m_EndPosition = t.position;
            m_bPressed = true;
            if (IReceiveInput* r = InputReceiver()) r->ProcessTapDown(t.position);
        }
    }
}

bool cInputManager::IsSwipe() const {
    if (m_bSwiped) return false;
    return (m_EndPosition - m_StartPosition).magnitude() >= m_fSwipeMinimumLength;
}

// The newest position is also kept apart from the trail. With the limit at 10, the eleventh entry
// pushes out the oldest.
void cInputManager::PushPosition(engine::Vector2 position) {
    m_ActiveFingerLastPosition = position;
    m_ActiveFingerPositions.push_back(position);
    while (static_cast<int>(m_ActiveFingerPositions.size()) > m_nMaxFingerPositions) m_ActiveFingerPositions.pop_front();
}

void cInputManager::ProcessActiveFinger() {
    const int n = engine::Input::touchCount();
    if (n == 0) {
        // Release takes two steps. The first one without touches drops the finger but keeps the
        // trail, so HasActiveFingerSwipe can still be asked after the lift; the next one clears
        // the trail.
        if (m_nActiveFingerID != -1) {
            m_nActiveFingerID = -1;
            m_nActiveFingerTouchIndex = -1;
        } else if (!m_ActiveFingerPositions.empty()) {
            m_ActiveFingerLastPosition = engine::Vector2();
            m_ActiveFingerPositions.clear();
        }
        m_bLiftedFingerBetweenSwipes = true;
        m_bSwipeEnabled = false;
        return;
    }
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    for (int i = 0; i < n; ++i) {
        // Matched by finger id, since a finger's place in the list can change when another one
        // lifts.
        if (touches[static_cast<size_t>(i)].fingerId == m_nActiveFingerID) {
            m_nActiveFingerTouchIndex = i;
            PushPosition(touches[static_cast<size_t>(i)].position);
            return;
        }
    }
    // The active finger is gone or there was none, so the first touch takes over. Its position is
    // not stored until the next step, and the emptied trail keeps the old finger's path out of the
    // new swipe.
    m_nActiveFingerID = touches.front().fingerId;
    m_nActiveFingerTouchIndex = 0;
    m_ActiveFingerPositions.clear();
}

void cInputManager::ProcessMouse() {
    if (engine::Input::GetMouseButton(0)) {
        m_nActiveFingerID = 0;
        m_nActiveFingerTouchIndex = 0;
        const engine::Vector3 m = engine::Input::mousePosition();
        PushPosition(engine::Vector2(m.x, m.y));
    } else {
        // Unlike the touch path, releasing the button clears the finger and its trail in one step.
        m_nActiveFingerID = -1;
        m_nActiveFingerTouchIndex = -1;
        m_ActiveFingerLastPosition = engine::Vector2();
        m_ActiveFingerPositions.clear();
        m_bLiftedFingerBetweenSwipes = true;
        m_bSwipeEnabled = false;
    }
}
