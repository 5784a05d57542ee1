/*
 * Gives the shared attachment the hash of its close trigger and registers the animation event that
 * ends the close.
 */
#include "presentation/jetski/cSubmarine.h"

#include "engine/animation/AnimationEventRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/objects/ComponentType.h"

const int cSubmarine::ANIM_SUBMARINECLOSE = engine::Animator::StringToHash("SubmarineClose");

JETRACE_COMPONENT(cSubmarine)
JETRACE_ANIMATION_EVENT(cSubmarine, SubmarineCloseAnimationComplete)
