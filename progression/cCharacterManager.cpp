#include "progression/cCharacterManager.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cCharacterManager::Awake() {
    Main::CharacterManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cCharacterManager)
