#include "presentation/cPhasedRender.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cPhasedRender::Awake() {
    Main::PhasedRender = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cPhasedRender)
