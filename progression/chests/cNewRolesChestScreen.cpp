/*
 * Publishes the page in Main from Awake, then reports it as initialised.
 */
#include "progression/chests/cNewRolesChestScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cNewRolesChestScreen::Awake() {
    Main::NewRolesChestScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cNewRolesChestScreen)
