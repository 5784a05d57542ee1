/*
 * Publishes the component through Main on waking, then reports it as initialised.
 */
#include "progression/cNewYearBorunChestScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cNewYearBorunChestScreen::Awake() {
    Main::NewYearBorunChestScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cNewYearBorunChestScreen)
