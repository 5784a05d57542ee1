#include "progression/chests/cChestPreviewPopup.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cChestPreviewPopup::Awake() {
    Main::ChestPreviewPopupScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cChestPreviewPopup)
