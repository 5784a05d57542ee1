#include "progression/islands/cLockedIslandScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cLockedIslandScreen::Awake() {
    Main::LockedIslandScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cLockedIslandScreen)
