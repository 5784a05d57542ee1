#include "race/cAIManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cAIManager::Awake() {
    Main::AIManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cAIManager)
