#include "presentation/cRaceFinishScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cRaceFinishScreen::Awake() {
    Main::RaceFinishScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cRaceFinishScreen)
