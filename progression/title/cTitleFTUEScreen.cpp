#include "progression/title/cTitleFTUEScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cTitleFTUEScreen::Awake() {
    Main::TitleFTUEScreen = this;
    Main::ClassInitialised(this);
}

void cTitleFTUEScreen::Refresh() { ++m_nRefreshCount; }

JETRACE_COMPONENT(cTitleFTUEScreen)
