#pragma once
// The UI element that flying pickup icons of one kind fly to (the race coin counter, the boss
// bar). Each arrival makes it spin (full turns along its rotation curve, arrivals during a spin
// extending it) and plays its arrival animation; between spins it sways. It registers with the
// pickup manager when its page is created; the first destination of an id wins.
#include "core/ui/IAwake.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "presentation/hud/PickupIds.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

class cPickupDestination : public engine::Component, public IAwake {
public:
    enum class eState : int { ROTATE = 0, IDLE = 1 };

    PickupIds::ePickupDestination m_PickupDestination = PickupIds::ePickupDestination::NOT_SET;
    engine::ui::ObjectLink<engine::Animation> m_Animation;  // played on each arrival
    engine::ui::ObjectLink<engine::GameObject> m_RotationParticles, m_SwayParticles;  // on while spinning / swaying
    engine::AnimationCurve m_RotationCurve;
    float m_DurationPerPickup = 0.5f;
    int m_RotationsPerPickup = 0;
    bool m_Rotate = false;
    engine::AnimationCurve m_SwayCurve;
    float m_SwayDuration = 1, m_SwayAmount = 0;
    bool m_Sway = false;
    eState m_State = eState::IDLE;
    float m_fStartingRotation = 0, m_fCurrentRotation = 0, m_fRotation = 0;  // degrees about the vertical axis
    float m_fDuration = 0, m_fTimer = 0;

    static void DeclareFields(engine::FieldTable<cPickupDestination>& f);
    void Awake() override;
    void OnAwake() override;
    void Update() override;

    // An icon has arrived.
    void PickupKilled(int nAmount);
    // One frame of `dt` seconds.
    void Step(float dt);
    // The rotation shown about the vertical axis.
    float Rotation() const { return m_fShownRotation; }

private:
    void Initialise();
    void ApplyRotation(float degrees);
    bool m_bInitialised = false;
    float m_fShownRotation = 0;
};
