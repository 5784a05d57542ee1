#include "race/cRaceTypeManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cRaceTypeManager::Awake() {
    Main::RaceTypeManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cRaceTypeManager)
