#pragma once
// The player's standing in the generated infinite-mode league of an island (the leagues are
// cInfiniteLeagueJsonData's), and the authored league records, which no standing rule reads
// (none are authored: m_Leagues stays empty).
#include <map>
#include <string>
#include <vector>

#include "core/Enums.h"

class cInfiniteLeagueData {
public:
    // The preference of the best distance reached in an island's league: the key + the island's
    // number.
    static constexpr const char* BEST_DISTANCE_KEY = "playerBestOfHistoryDistanceKey";

    // 1-based standing of the player record's RaceDistance in the island's league (scores best
    // first): the number of rows + 1 when it does not beat the last row, else the index + 1 of
    // the first score it reaches or beats; then the island's best distance is raised to it.
    int GetNewStanding(Enums::eIsland league);
    // The new standing and an old one for the leaderboard page's animation (new + 6..10, within
    // the league) handed to the infinite leaderboard page, then a local and cloud save.
    void RecalculateLeagueStanding(Enums::eIsland league);
    // Rows + 1 (the player).
    int GetLeagueSize(Enums::eIsland league) const;
    // Row `index` of the island's table: its name, its score as decimal text, the country code
    // of its opponent; empty (logged) for a row beyond the table.
    std::string GetPlayerName(Enums::eIsland league, int index) const;
    std::string GetPlayerScore(Enums::eIsland league, int index) const;
    std::string GetPlayerCountryCode(Enums::eIsland league, int index) const;

    static int BestDistance(Enums::eIsland league);

    // An authored league: the island league's layout and the opponents' score range.
    struct cLeague {
        Enums::eIsland m_Island = Enums::eIsland::NONE;
        std::vector<int> m_LeagueOpponents;
        std::vector<int> m_IslandBuildCountToTargetStanding;
        std::vector<int> m_LeagueOpponentsScores;
        int m_MinScore = 0;
        int m_MaxScore = 0;
    };
    std::vector<cLeague> m_Leagues;
    std::map<Enums::eIsland, cLeague> m_LeaguesDict;
    // Files every league under its island; a second league for an island is logged and left out.
    void Init();

    // The last standing computed (0: none yet).
    int m_nLastStanding = 0;
};
