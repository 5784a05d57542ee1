/*
 * Plays the default clip at normal speed and, at its end, throws the racer out with the owning
 * bumper's exit values, or with built-in ones when there is no bumper.
 */
#include "race/objects/cPinballBumperAnimation.h"

#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"
#include "race/objects/cPinballBumper.h"

void cPinballBumperAnimation::Awake() {
    m_PinballBumper = GetComponentInParent<cPinballBumper>();
    cRideAnimation::Awake();
}

engine::Transform* cPinballBumperAnimation::Play(cPlayerController* racer) { return StartRide(racer, {}, 1.0f); }

void cPinballBumperAnimation::OnAnimationComplete() {
    cPinballBumper* bumper = m_PinballBumper.get();
    if (cPlayerController* racer = m_Player.get())
        racer->UnattachFromPinballBumper(bumper ? bumper->m_ExitSpeedBoost : 6.0f, bumper ? bumper->m_ExitJumpSpeed : 18.0f);
    // Cleared once the racer is released, so neither Update nor OnDestroy can end the same ride
    // again.
    m_Player = nullptr;
    if (bumper) bumper->UnattachPlayer(this);
    StopAndSwitchOff();
}

JETRACE_COMPONENT(cPinballBumperAnimation)
JETRACE_ANIMATION_EVENT(cPinballBumperAnimation, OnAnimationComplete)
