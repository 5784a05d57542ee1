/*
 * Keeps the last race's league and place, counts the calls, then saves if a save manager exists.
 */
#include "social/cLeagueData.h"

#include "core/Main.h"
#include "data/cSaveDataManager.h"

void cLeagueData::RecalculateLeagueStanding(Enums::eIsland league, int nRacePosition) {
    m_LastLeague = league;
    m_nLastRacePosition = nRacePosition;
    ++m_nRecalculations;
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
}
