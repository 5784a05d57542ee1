#include "presentation/cSchoolOpenNoticeScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cSchoolOpenNoticeScreen::Awake() {
    Main::SchoolOpenNoticeScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cSchoolOpenNoticeScreen)
