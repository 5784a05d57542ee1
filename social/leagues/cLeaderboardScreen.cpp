#include "social/leagues/cLeaderboardScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cLeaderboardScreen::Awake() {
    Main::LeaderboardScreen = this;
    Main::ClassInitialised(this);
}

void cLeaderboardScreen::SetupPlayerLeaguePosition(Enums::eIsland league, int nOldPosition, int nNewPosition) {
    m_League = league;
    m_nOldLeaguePosition = nOldPosition;
    m_nNewLeaguePosition = nNewPosition;
}

JETRACE_COMPONENT(cLeaderboardScreen)
