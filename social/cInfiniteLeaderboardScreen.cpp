/*
 * Awake publishes the page in Main, then reports it as initialised.
 */
#include "social/cInfiniteLeaderboardScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cInfiniteLeaderboardScreen::Awake() {
    Main::InfiniteLeaderboardScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cInfiniteLeaderboardScreen)
