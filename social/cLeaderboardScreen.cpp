/*
 * Awake stores the page in Main before reporting it as initialised.
 */
#include "social/cLeaderboardScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cLeaderboardScreen::Awake() {
    Main::LeaderboardScreen = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cLeaderboardScreen)
