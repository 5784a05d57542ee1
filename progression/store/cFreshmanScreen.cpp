#include "progression/store/cFreshmanScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cFreshmanScreen::Awake() {
    Main::FreshmanScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cFreshmanScreen)
