/*
 * Makes the screen reachable through Main on waking and reports it initialised.
 */
#include "progression/cChestRewardScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cChestRewardScreen::Awake() {
    Main::ChestRewardScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cChestRewardScreen)
