/*
 * Plays title clips by name, with the animation player switched on only from Play until the clip's
 * end event.
 */
#include "presentation/camera/cCameraAnimations.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"

void cCameraAnimations::Awake() { m_Animation = GetComponent<engine::Animation>(); }

void cCameraAnimations::Play(const std::string& clip) {
    m_LastPlayed = clip;
    if (engine::Animation* a = m_Animation.get()) {
        // Needed each time, because AnimationComplete left the player switched off after the
        // previous clip.
        a->SetEnabled(true);
        a->Play(clip);
    }
}

void cCameraAnimations::AnimationComplete() {
    if (engine::Animation* a = m_Animation.get()) a->SetEnabled(false);
}

JETRACE_COMPONENT(cCameraAnimations)
JETRACE_ANIMATION_EVENT(cCameraAnimations, AnimationComplete)
