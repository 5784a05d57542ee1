/*
 * Publishes itself in Main, then reports there that it is initialised.
 */
#include "race/cAIDifficultyManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cAIDifficultyManager::Awake() {
    Main::AIDifficultyManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cAIDifficultyManager)
