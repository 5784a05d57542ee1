/*
 * Stores the new component in Main before reporting it initialised.
 */
#include "platform/cAgeGateScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cAgeGateScreen::Awake() {
    Main::AgeGateScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cAgeGateScreen)
