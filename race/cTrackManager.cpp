#include "race/cTrackManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cTrackManager::Awake() {
    Main::TrackManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cTrackManager)
