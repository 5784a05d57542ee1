/*
 * Hands this component to Main on Awake and does no material work itself.
 */
#include "presentation/cSharedMaterialDipping.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cSharedMaterialDipping::Awake() {
    Main::SharedMaterialDipping = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cSharedMaterialDipping)
