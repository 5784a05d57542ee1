#include "progression/cCharacterManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cCharacterManager::Awake() {
    Main::CharacterManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cCharacterManager)
