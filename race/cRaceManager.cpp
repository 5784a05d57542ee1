#include "race/cRaceManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cRaceManager::Awake() {
    Main::RaceManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cRaceManager)
