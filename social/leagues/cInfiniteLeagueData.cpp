/*
 * Works out where a run's distance places the player in an island's generated league and serves
 * that league's rows to the leaderboard. RecalculateLeagueStanding drives the path after a race:
 * GetNewStanding compares the distance with the scores and raises the stored best, the page
 * receives an old and a new standing, and the player record is saved. The rows belong to the
 * cInfiniteLeagueJsonData singleton, while the best distances live in the preferences.
 */
#include "social/leagues/cInfiniteLeagueData.h"

#include <algorithm>
#include <string>

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "social/leagues/cInfiniteLeaderboardScreen.h"
#include "social/leagues/cInfiniteLeagueJsonData.h"
#include "social/leagues/cMultiplayerManager.h"

namespace {
// Island number 2 gives the key "playerBestOfHistoryDistanceKey2"; renumbering the islands would
// detach the stored distances.
std::string BestKey(Enums::eIsland league) {
    return cInfiniteLeagueData::BEST_DISTANCE_KEY + std::to_string(static_cast<int>(league));
}
}  // namespace

void cInfiniteLeagueData::Init() {
    m_LeaguesDict.clear();
    for (const cLeague& league : m_Leagues)
        if (!m_LeaguesDict.emplace(league.m_Island, league).second)
            engine::Log::Error("InfiniteLeagueData: a second league for " + engine::EnumToString(league.m_Island) + " is left out");
}

int cInfiniteLeagueData::BestDistance(Enums::eIsland league) { return engine::PlayerPrefs::GetInt(BestKey(league), 0); }

int cInfiniteLeagueData::GetLeagueSize(Enums::eIsland league) const {
    const auto* role = cInfiniteLeagueJsonData::GetInstance().GetLeague(league);
    // An island without a role still gets the size of a full table.
    return role ? static_cast<int>(role->names.size()) + 1 : cInfiniteLeagueJsonData::ROWS_PER_LEAGUE + 1;
}

namespace {
// The row of a role, or null (logged) for an island without a role or a row beyond it.
template <class Value>
const Value* Row(Enums::eIsland league, int index, std::vector<Value> cInfiniteLeagueJsonData::cLeagueRole::*column) {
    // One bounds check serves every column through the member pointer. The result points into the
    // singleton's vector, so it must not outlive a change of that vector.
    const auto* role = cInfiniteLeagueJsonData::GetInstance().GetLeague(league);
    if (role && index >= 0 && index < static_cast<int>((role->*column).size())) return &(role->*column)[static_cast<size_t>(index)];
    engine::Log::Error("InfiniteLeagueData: no row " + std::to_string(index) + " in the league of " + engine::EnumToString(league));
    return nullptr;
}
}  // namespace

std::string cInfiniteLeagueData::GetPlayerName(Enums::eIsland league, int index) const {
    const std::string* name = Row(league, index, &cInfiniteLeagueJsonData::cLeagueRole::names);
    return name ? *name : std::string();
}

std::string cInfiniteLeagueData::GetPlayerScore(Enums::eIsland league, int index) const {
    const int* score = Row(league, index, &cInfiniteLeagueJsonData::cLeagueRole::scores);
    return score ? std::to_string(*score) : std::string();
}

std::string cInfiniteLeagueData::GetPlayerCountryCode(Enums::eIsland league, int index) const {
    const int* opponent = Row(league, index, &cInfiniteLeagueJsonData::cLeagueRole::opponents);
    const cMultiplayerManager* names = Main::MultiplayerManager.get();
    // A missing row and a missing multiplayer manager both give the unknown country code.
    return opponent && names ? names->GetMultiplayerCountryCode(*opponent) : std::string(cMultiplayerManager::UNKNOWN_COUNTRY_CODE);
}

// With scores 300, 200, 100, a distance of 200 gives standing 2, 101 gives 3, and 100 gives 4,
// outside the table. The search relies on scores sorted best first.
int cInfiniteLeagueData::GetNewStanding(Enums::eIsland league) {
    const auto* record = Main::SaveDataPlayer();
    const int distance = record ? record->RaceDistance() : 0;
    const cInfiniteLeagueJsonData::cLeagueRole* rows = cInfiniteLeagueJsonData::GetInstance().GetLeague(league);
    const int count = rows ? static_cast<int>(rows->scores.size()) : 0;
    const int size = count + 1;
    int standing = size;
    // A tie with a row ranks above it, but a tie with the last row does not enter the table.
    if (count > 0 && distance > rows->scores.back()) {
        for (int i = 0; i < count; ++i) {
            if (distance >= rows->scores[static_cast<size_t>(i)]) {
                standing = i + 1;
                break;
            }
        }
        // The best is raised only for a run that entered the table, so a distance below the last
        // row is not stored even when it is the longest so far.
        if (static_cast<int>(league) >= 0 && distance > BestDistance(league)) engine::PlayerPrefs::SetInt(BestKey(league), distance);
    }
    m_nLastStanding = std::clamp(standing, 1, size);
    return m_nLastStanding;
}

void cInfiniteLeagueData::RecalculateLeagueStanding(Enums::eIsland league) {
    // Runs before the hand-over to the page, because it raises the stored best that the page's
    // marker is matched against.
    const int standing = GetNewStanding(league);
    const int size = GetLeagueSize(league);
    // Range excludes its upper end, so 6 to 10 places are added. In a league of 101, standing 97
    // plus 8 is held at 101.
    const int old = std::clamp(standing + engine::Random::Range(6, 11), 1, size);
    const auto* record = Main::SaveDataPlayer();
    const Enums::eIsland shown = record ? record->IslandSelected() : league;
    if (cInfiniteLeaderboardScreen* page = Main::InfiniteLeaderboardScreen.get()) page->SetupPlayerLeaguePosition(shown, old, standing);
    if (auto* player = Main::SaveDataPlayer()) player->LocalAndCloudSave();
}
