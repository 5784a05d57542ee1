#include "progression/cCharacterSelectScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cCharacterSelectScreen::Awake() {
    Main::CharacterSelectScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cCharacterSelectScreen)
