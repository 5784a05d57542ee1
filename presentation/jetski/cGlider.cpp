/*
 * Hands the shared attachment code the glider's close animation and passes that animation's end
 * event to CloseAnimationComplete.
 */
#include "presentation/jetski/cGlider.h"

#include "engine/animation/AnimationEventRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/objects/ComponentType.h"

const int cGlider::ANIM_GLIDERCLOSE = engine::Animator::StringToHash("GliderClose");

JETRACE_COMPONENT(cGlider)
JETRACE_ANIMATION_EVENT(cGlider, GliderCloseAnimationComplete)
