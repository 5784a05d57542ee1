#include "progression/chests/cNewYearJetskiChestScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cNewYearJetskiChestScreen::Awake() {
    Main::NewYearJetskiChestScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cNewYearJetskiChestScreen)
