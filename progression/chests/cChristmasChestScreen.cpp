#include "progression/chests/cChristmasChestScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cChristmasChestScreen::Awake() {
    Main::ChristmasChestScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cChristmasChestScreen)
