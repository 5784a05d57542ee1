#include "progression/cChestRewardScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cChestRewardScreen::Awake() {
    Main::ChestRewardScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cChestRewardScreen)
