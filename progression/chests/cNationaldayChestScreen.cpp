#include "progression/chests/cNationaldayChestScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cNationaldayChestScreen::Awake() {
    Main::NationaldayChestScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cNationaldayChestScreen)
