#include "social/leagues/cInfiniteLeaderboardScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cInfiniteLeaderboardScreen::Awake() {
    Main::InfiniteLeaderboardScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cInfiniteLeaderboardScreen)
