/*
 * Registers an empty receiver so that the animation event has something to call.
 */
#include "progression/chests/cCelebrationProgressBarEvent.h"

#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cCelebrationProgressBarEvent)
JETRACE_ANIMATION_EVENT(cCelebrationProgressBarEvent, StartProgressBarAnimationEvent)
