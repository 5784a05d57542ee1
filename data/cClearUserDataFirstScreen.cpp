/*
 * Announces the page to Main as initialised when it awakes.
 */
#include "data/cClearUserDataFirstScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cClearUserDataFirstScreen::Awake() {
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cClearUserDataFirstScreen)
