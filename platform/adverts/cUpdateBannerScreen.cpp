#include "platform/adverts/cUpdateBannerScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cUpdateBannerScreen::Awake() {
    Main::UpdateBannerScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cUpdateBannerScreen)
