/*
 * Stores the page in Main before announcing it as initialised there.
 */
#include "data/cClearUserDataSecondScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cClearUserDataSecondScreen::Awake() {
    Main::ClearUserDataSecondScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cClearUserDataSecondScreen)
