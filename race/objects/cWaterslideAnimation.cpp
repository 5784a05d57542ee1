/*
 * Plays the slide's clip at a rate matched to the racer and, when it ends, releases the racer,
 * frees the owner's slot and stops the clip.
 */
#include "race/objects/cWaterslideAnimation.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"
#include "race/objects/cWaterslide.h"

void cWaterslideAnimation::Awake() {
    m_Waterslide = GetComponentInParent<cWaterslide>();
    if (const engine::Animation* animation = GetComponent<engine::Animation>()) m_AnimationName = animation->clip();
    cRideAnimation::Awake();
}

engine::Transform* cWaterslideAnimation::Play(cPlayerController* racer, float fTimeToCover1stUnit) {
    // A racer at 20 units per second with 0.283 s per unit plays the clip at about 5.7 times its
    // normal rate, covering 20 units each second.
    return StartRide(racer, m_AnimationName, racer ? racer->GetSpeedForWaterslide() * fTimeToCover1stUnit : 0.0f);
}

void cWaterslideAnimation::OnAnimationComplete() {
    if (cPlayerController* racer = m_Player.get()) racer->UnattachFromWaterslide();
    m_Player = nullptr;
    if (cWaterslide* slide = m_Waterslide.get()) slide->UnattachPlayer(this);
    StopAndSwitchOff();
}

JETRACE_COMPONENT(cWaterslideAnimation)
JETRACE_ANIMATION_EVENT(cWaterslideAnimation, OnAnimationComplete)
