/*
 * Publishes the manager through Main; launches are recorded inline in the class.
 */
#include "presentation/cPickupManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cPickupManager::Awake() {
    Main::PickupManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cPickupManager)
