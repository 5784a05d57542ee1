#include "progression/cShopScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cShopScreen::Awake() {
    Main::ShopScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cShopScreen)
