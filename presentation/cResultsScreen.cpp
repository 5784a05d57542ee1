#include "presentation/cResultsScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cResultsScreen::Awake() {
    Main::ResultsScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cResultsScreen)
