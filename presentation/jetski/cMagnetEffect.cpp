/*
 * Adds a one-time running-out trigger to the shared attachment: Open clears the flag, and the
 * first RunningOut after it sets the flag and fires the animation.
 */
#include "presentation/jetski/cMagnetEffect.h"

#include "engine/animation/AnimationEventRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/objects/ComponentType.h"

const int cMagnetEffect::ANIM_MAGNETCLOSE = engine::Animator::StringToHash("MagnetClose");
const int cMagnetEffect::ANIM_RUNNINGOUT = engine::Animator::StringToHash("RunningOut");

void cMagnetEffect::Open() {
    m_bMagnetRunningOut = false;
    cPowerupAttachment::Open();
}

void cMagnetEffect::RunningOut() {
    if (m_bMagnetRunningOut) return;
    // Set even when there is no animator to trigger.
    m_bMagnetRunningOut = true;
    if (engine::Animator* animator = m_Animator.get()) animator->SetTrigger(ANIM_RUNNINGOUT);
}

JETRACE_COMPONENT(cMagnetEffect)
JETRACE_ANIMATION_EVENT(cMagnetEffect, MagnetCloseAnimationComplete)
