#include "social/cMultiplayerManager.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cMultiplayerManager::Awake() {
    Main::MultiplayerManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cMultiplayerManager)
