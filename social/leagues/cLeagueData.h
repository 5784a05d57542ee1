#pragma once
// The island leagues: per home island a fixed list of generated opponents in rank order, with the
// player slotted in at a standing (1 = top) kept per island in the player record. After a race the
// standing moves by the finishing place and by a pull toward a target standing that depends on
// how far the island has been built up; reaching 1 puts a PLATINUM chest in SLOT_LEADERBOARD,
// which the leaderboard page's trophy sequence leads on to.
//
// A data asset: the file "Data/LeagueData" (assets/Data/LeagueData.json), read and checked by
// Load(); a missing or invalid file is logged and the copy built into the game is used. The
// metagame manager loads it at its creation and calls Init().
#include <map>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "data/cContentReader.h"

class cLeagueData {
public:
    static constexpr const char* RESOURCE_PATH = "Data/LeagueData";
    // The share of the distance to the target standing that a race pulls the player along.
    static constexpr float PULL_FACTOR = 0.33f;
    // No race moves the standing by more places than this.
    static constexpr int MAX_CHANGE = 10;
    // Build counts run from 0 (nothing built) to both upgrades at their top level.
    static constexpr int BUILD_COUNTS = 2 * (static_cast<int>(Enums::eIslandUpgrade::COUNT) - 1) + 1;

    class cLeague {
    public:
        Enums::eIsland m_Island = Enums::eIsland::NONE;
        // The opponents in rank order, best first: indices into the generated opponent names.
        std::vector<int> m_LeagueOpponents;
        // The target standing by build count (house level + props level of the island).
        std::vector<int> m_IslandBuildCountToTargetStanding = std::vector<int>(8);
    };

    // Standing changes for finishing first, second, third and not finishing (any other place).
    float m_StandingModifierFor_1st = -1;
    float m_StandingModifierFor_2nd = -0.5f;
    float m_StandingModifierFor_3rd = 0.5f;
    float m_StandingModifierFor_DNF = 1;
    std::vector<cLeague> m_Leagues = std::vector<cLeague>(5);
    // Built by Init: every lookup by island goes through it.
    std::map<Enums::eIsland, cLeague> m_LeaguesDict;

    // Files every league under its island; a second league for an island is logged and left out.
    void Init();
    // Opponents + 1 (the player); 0 for an island without a league (logged).
    int GetLeagueSize(Enums::eIsland league) const;
    // The stored standing, or the league size (last place) when none is stored; a stored value
    // beyond the league also reads as last place. 0 for an island without a league (logged).
    int GetCurrentLeagueStanding(Enums::eIsland league) const;
    // The generated name and the country code of the opponent at rank `index` (0-based) of the
    // league; a bad index is logged and named as the name list's first opponent.
    std::string GetPlayerName(Enums::eIsland league, int index) const;
    std::string GetPlayerCountryCode(Enums::eIsland league, int index) const;
    // Moves the standing of the league after a race from the human's place (1 to 3, 0 for not
    // finished), hands the old and new standing to the leaderboard page, awards the PLATINUM
    // chest on reaching 1, and saves. Before the competitive tutorial race, in a boss race and
    // after a boss was just beaten the standing stays (it is stored and saved); a standing of 1
    // is final (nothing is stored or saved).
    void RecalculateLeagueStanding(Enums::eIsland league, int nRacePosition);

    // The standing change a race gives before it is applied: the pull toward the target and the
    // place's modifier, truncated toward zero and cut to MAX_CHANGE places either way.
    int StandingChange(int nStanding, int nTarget, int nRacePosition) const;
    // The target standing of a league at a build count; a count beyond the table uses its nearest
    // end (logged).
    static int TargetStanding(const cLeague& league, int nBuildCount);

    // --- content ---
    static cLeagueData Load(const std::string& path = RESOURCE_PATH);
    static const cLeagueData& BuiltIn();
    void Read(cContentReader& reader, const nlohmann::json& doc);
    // Finite modifiers; one league for each island RUKO to TAVI; every league with opponents, no
    // opponent twice, and a target standing within the league for every build count.
    void Validate(cContentReader& reader) const;

private:
    // The league of an island from m_LeaguesDict; null (logged) when there is none.
    const cLeague* FindLeague(Enums::eIsland league) const;
};
