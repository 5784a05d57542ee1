#include "presentation/cGameplayScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cGameplayScreen::Awake() {
    Main::GameplayScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cGameplayScreen)
