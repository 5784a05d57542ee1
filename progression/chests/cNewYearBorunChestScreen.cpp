#include "progression/chests/cNewYearBorunChestScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cNewYearBorunChestScreen::Awake() {
    Main::NewYearBorunChestScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cNewYearBorunChestScreen)
