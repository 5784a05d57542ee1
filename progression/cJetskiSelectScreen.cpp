/*
 * Puts the jetski page in Main at Awake and reports it initialised.
 */
#include "progression/cJetskiSelectScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cJetskiSelectScreen::Awake() {
    Main::JetskiSelectScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cJetskiSelectScreen)
