/*
 * Receives the upgrade animation's closing event and passes it to the registered reward page; with
 * no page registered, the event has no effect.
 */
#include "progression/chests/cChestUpgradedAnimation.h"

#include "core/Main.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"
#include "progression/chests/cChestRewardScreen.h"

JETRACE_COMPONENT(cChestUpgradedAnimation)
JETRACE_ANIMATION_EVENT(cChestUpgradedAnimation, AnimationComplete)

void cChestUpgradedAnimation::AnimationComplete() {
    if (cChestRewardScreen* reward = Main::ChestRewardScreen.get()) reward->UpgradeAnimationComplete();
}
