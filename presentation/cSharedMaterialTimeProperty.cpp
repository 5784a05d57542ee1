/*
 * Makes the component reachable through Main on Awake, before its initialisation is reported
 * there.
 */
#include "presentation/cSharedMaterialTimeProperty.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cSharedMaterialTimeProperty::Awake() {
    Main::SharedMaterialTimeProperty = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cSharedMaterialTimeProperty)
