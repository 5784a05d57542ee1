#include "progression/jetskis/cJetskiCustomisationScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cJetskiCustomisationScreen::Awake() {
    Main::JetskiCustomisationScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cJetskiCustomisationScreen)
