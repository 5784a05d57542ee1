/*
 * Publishes the component in Main, then reports it as initialised.
 */
#include "presentation/cAnimationManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cAnimationManager::Awake() {
    Main::AnimationManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cAnimationManager)
