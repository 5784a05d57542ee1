#pragma once
// The player's standing in the island leagues.
#include "core/Enums.h"

class cLeagueData {
public:
    // Updates the island league standing after a race from the finish place (0: not finished)
    // and saves. The league itself is not simulated here: the call is kept for its readers.
    void RecalculateLeagueStanding(Enums::eIsland league, int nRacePosition);

    Enums::eIsland m_LastLeague = Enums::eIsland::NONE;
    int m_nLastRacePosition = 0;
    int m_nRecalculations = 0;
};
