#include "presentation/cGameplayScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cGameplayScreen::Awake() {
    Main::GameplayScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cGameplayScreen)
