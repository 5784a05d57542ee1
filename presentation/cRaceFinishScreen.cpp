/*
 * Sets Main's reference before reporting the finish page as initialised.
 */
#include "presentation/cRaceFinishScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cRaceFinishScreen::Awake() {
    Main::RaceFinishScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cRaceFinishScreen)
