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

namespace {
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

int cInfiniteLeagueData::GetNewStanding(Enums::eIsland league) {
    const auto* record = Main::SaveDataPlayer();
    const int distance = record ? record->RaceDistance() : 0;
    const cInfiniteLeagueJsonData::League* rows = cInfiniteLeagueJsonData::GetInstance().GetLeague(league);
    const int count = rows ? static_cast<int>(rows->scores.size()) : 0;
    int standing = count + 1;
    for (int i = 0; i < count; ++i) {
        if (distance >= rows->scores[static_cast<size_t>(i)]) {
            standing = i + 1;
            break;
        }
    }
    if (static_cast<int>(league) >= 0 && distance > BestDistance(league)) engine::PlayerPrefs::SetInt(BestKey(league), distance);
    m_nLastStanding = standing;
    return standing;
}

void cInfiniteLeagueData::RecalculateLeagueStanding(Enums::eIsland league) {
    const int standing = GetNewStanding(league);
    const cInfiniteLeagueJsonData::League* rows = cInfiniteLeagueJsonData::GetInstance().GetLeague(league);
    const int last = rows ? static_cast<int>(rows->scores.size()) + 1 : standing;
    if (cInfiniteLeaderboardScreen* page = Main::InfiniteLeaderboardScreen.get()) {
        page->m_nNewStanding = standing;
        page->m_nOldStanding = std::min(standing + engine::Random::Range(6, 11), std::max(last, standing));
    }
    if (auto* record = Main::SaveDataPlayer()) record->LocalAndCloudSave();
}
