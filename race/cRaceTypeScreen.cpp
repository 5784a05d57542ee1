/*
 * Waking stores the page in Main, then reports it initialised.
 */
#include "race/cRaceTypeScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cRaceTypeScreen::Awake() {
    Main::RaceTypeScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cRaceTypeScreen)
