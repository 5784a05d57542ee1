#include "social/cLeaderboardScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cLeaderboardScreen::Awake() {
    Main::LeaderboardScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cLeaderboardScreen)
