/*
 * Stores the notice page in Main first, then reports it as initialised.
 */
#include "presentation/cSchoolOpenNoticeScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cSchoolOpenNoticeScreen::Awake() {
    Main::SchoolOpenNoticeScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cSchoolOpenNoticeScreen)
