#pragma once
// The countdown on the countdown page. Its clip tells the player's racer which speed-start window
// is open (four "SetPlayerState" events added at the tuned times when the component is created),
// beeps on "NotYet" and, at its end ("CountdownComplete"), starts the race. The start button shows
// how the player's press was judged. The first time, the speed-start tutorial freezes the
// countdown at its end until the player taps and holds; that press starts the race.
#include <string>

#include "core/Enums.h"
#include "engine/animation/AnimationClip.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine

class cCountdownAnimationTrigger : public engine::Component {
public:
    using eSpeedStartStates = Enums::eSpeedStartStates;

    engine::ObjectRef<engine::Animation> m_Animation;  // the countdown clip's player, on this object
    engine::AnimationEvent m_Event;                    // the last event added to the clip
    engine::ui::ObjectLink<engine::GameObject> m_StandardButton, m_GreyButton, m_FailedButton, m_PressedButton;
    engine::ui::ObjectLink<engine::Animation> m_ButtonAnimation;
    std::string m_ButtonAnimName = "StartButtonPressed";
    engine::ui::ObjectLink<engine::Animation> m_ButtonCountdownAnimation;
    engine::ui::ObjectLink<engine::GameObject> m_Foreground, m_Finger;
    engine::ui::ObjectLink<engine::Animator> m_FingerAnimator;
    bool m_bFTUEActive = false;

    static void DeclareFields(engine::FieldTable<cCountdownAnimationTrigger>& f);
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // --- clip events ---
    void SetPlayerState(int nBoostState);
    void NotYet();
    void CountdownComplete();

    // The player's speed-start press was judged (called by the player's racer).
    void InputReceived(eSpeedStartStates boostState);
    bool IsFTUEActive() const { return m_bFTUEActive; }
    // Whether the four speed-start events were added to this instance's clip.
    bool EventsAdded() const { return m_bEventsAdded; }

private:
    void AddSpeedStartEvents();
    void SetClipsSpeed(float speed);
    static void SetActive(engine::ui::ObjectLink<engine::GameObject>& link, bool active);
    bool m_bEventsAdded = false;
};
