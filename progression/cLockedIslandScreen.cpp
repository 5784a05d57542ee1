/*
 * Puts the locked island page in Main and reports it initialised.
 */
#include "progression/cLockedIslandScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cLockedIslandScreen::Awake() {
    Main::LockedIslandScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cLockedIslandScreen)
