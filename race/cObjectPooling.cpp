/*
 * Stores the pool manager in Main before announcing it as initialised.
 */
#include "race/cObjectPooling.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cObjectPooling::Awake() {
    Main::ObjectPooling = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cObjectPooling)
