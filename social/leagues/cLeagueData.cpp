/*
 * Turns a race result into a new place in an island's league and tells who holds the other ranks.
 * Read and Validate bring in the authored leagues, and Init then copies them into the map that the
 * lookups by island use, so those find nothing before Init has run. RecalculateLeagueStanding
 * joins the parts: it reads the stored standing, takes the target for the island's build count,
 * lets StandingChange combine it with the finishing place, then clamps, stores and saves the
 * result.
 */
#include "social/leagues/cLeagueData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "race/cRaceManager.h"
#include "social/leagues/cLeaderboardScreen.h"
#include "social/leagues/cMultiplayerManager.h"
#include "social/leagues/cMultiplayerNames.h"

using Enums::eIsland;

template <>
struct cContentField<cLeagueData::cLeague> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cLeagueData::cLeague& out) {
        cContentObject o(reader, j);
        // These strings are the keys of the data file, so renaming one needs the same change in
        // the JSON.
        o.Field("m_Island", out.m_Island);
        o.Field("m_LeagueOpponents", out.m_LeagueOpponents);
        o.Field("m_IslandBuildCountToTargetStanding", out.m_IslandBuildCountToTargetStanding);
        o.Finish();
    }
};

namespace {
// The player is not in the opponent list, hence the 1: nine opponents make standings 1 to 10. An
// empty list gives 1, so the size is never 0.
int SizeOf(const cLeagueData::cLeague& league) { return static_cast<int>(league.m_LeagueOpponents.size()) + 1; }
}  // namespace

cLeagueData cLeagueData::Load(const std::string& path) { return LoadContentAsset(path, BuiltIn(), "league data"); }

const cLeagueData& cLeagueData::BuiltIn() { return BuiltInContentAsset<cLeagueData>(RESOURCE_PATH); }

void cLeagueData::Read(cContentReader& reader, const nlohmann::json& doc) {
    cContentObject o(reader, doc);
    o.Field("m_StandingModifierFor_1st", m_StandingModifierFor_1st);
    o.Field("m_StandingModifierFor_2nd", m_StandingModifierFor_2nd);
    o.Field("m_StandingModifierFor_3rd", m_StandingModifierFor_3rd);
    o.Field("m_StandingModifierFor_DNF", m_StandingModifierFor_DNF);
    o.Field("m_Leagues", m_Leagues);
    o.Finish();
}

void cLeagueData::Validate(cContentReader& reader) const {
    // A NaN would pass through the clamp in StandingChange unchanged, and converting it to int
    // there is undefined.
    for (float modifier : {m_StandingModifierFor_1st, m_StandingModifierFor_2nd, m_StandingModifierFor_3rd, m_StandingModifierFor_DNF})
        if (!std::isfinite(modifier)) reader.Fail("the standing modifiers must be finite numbers");
    cContentReader::Scope list(reader, "m_Leagues");
    std::set<eIsland> islands;
    for (size_t i = 0; i < m_Leagues.size(); ++i) {
        const cLeague& league = m_Leagues[i];
        cContentReader::Scope at(reader, i);
        {
            cContentReader::Scope field(reader, "m_Island");
            const int island = static_cast<int>(league.m_Island);
            if (island < 0 || island >= static_cast<int>(eIsland::COUNT))
                reader.Fail(engine::EnumToString(league.m_Island) + " is not a home island");
            else if (!islands.insert(league.m_Island).second)
                reader.Fail(engine::EnumToString(league.m_Island) + " has an earlier league");
        }
        {
            cContentReader::Scope field(reader, "m_LeagueOpponents");
            std::set<int> opponents;
            if (league.m_LeagueOpponents.empty()) reader.Fail("needs at least one opponent");
            // The upper bound comes from the built-in name list, whatever names file is loaded. A
            // list of 300 names allows indices 0 to 299.
            const int names = static_cast<int>(cMultiplayerNames::BuiltIn().m_MultiplayerNames.size());
            for (int opponent : league.m_LeagueOpponents) {
                if (opponent < 0) reader.Fail(std::to_string(opponent) + " is no opponent index");
                else if (opponent >= names)
                    reader.Fail("opponent " + std::to_string(opponent) + " lies beyond the " + std::to_string(names) + " opponent names");
                else if (!opponents.insert(opponent).second) reader.Fail("opponent " + std::to_string(opponent) + " is listed twice");
            }
        }
        cContentReader::Scope field(reader, "m_IslandBuildCountToTargetStanding");
        const auto& targets = league.m_IslandBuildCountToTargetStanding;
        if (static_cast<int>(targets.size()) < BUILD_COUNTS)
            reader.Fail("needs a target for each build count 0 to " + std::to_string(BUILD_COUNTS - 1));
        const int size = SizeOf(league);
        // A league without opponents has size 1 and was reported above; skipping it here avoids a
        // further failure for each target other than 1.
        if (size > 1)
            for (int target : targets)
                if (target < 1 || target > size) reader.Fail(std::to_string(target) + " is not a standing in 1.." + std::to_string(size));
    }
    // Together with the duplicate check above, this demands exactly one league per island. An
    // entry with an island out of range was never inserted, so it fills no gap here.
    for (int island = 0; island < static_cast<int>(eIsland::COUNT); ++island)
        if (!islands.count(static_cast<eIsland>(island))) reader.Fail("no league for " + engine::EnumToString(static_cast<eIsland>(island)));
}

void cLeagueData::Init() {
    // Clearing first lets Init run again after m_Leagues changes. The map holds copies, so such
    // changes do not reach the lookups until then.
    m_LeaguesDict.clear();
    for (const cLeague& league : m_Leagues) {
        if (!m_LeaguesDict.emplace(league.m_Island, league).second)
            engine::Log::Error("LeagueData: a second league for " + engine::EnumToString(league.m_Island) + " is left out");
    }
}

const cLeagueData::cLeague* cLeagueData::FindLeague(eIsland league) const {
    const auto it = m_LeaguesDict.find(league);
    // Points into the map, so the result must not be kept across another Init.
    if (it != m_LeaguesDict.end()) return &it->second;
    engine::Log::Error("LeagueData: no league for island " + engine::EnumToString(league));
    return nullptr;
}

namespace {
// The stored standing of a league, within 1..size: none stored (-1) reads as last place.
int StoredStanding(const cSaveDataComponent_Player::cSaveDataPlayer& record, eIsland island, int size) {
    const int stored = record.GetLeagueStanding(island);
    // In a league of 10, a stored -1, 0 or 12 all read as 10, while 4 stays 4.
    return stored < 1 ? size : std::min(stored, size);
}

void HandToLeaderboard(eIsland league, int nOld, int nNew) {
    if (cLeaderboardScreen* page = Main::LeaderboardScreen.get()) page->SetupPlayerLeaguePosition(league, nOld, nNew);
}

void Save() {
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
}
}  // namespace

int cLeagueData::GetLeagueSize(eIsland league) const {
    const cLeague* found = FindLeague(league);
    return found ? SizeOf(*found) : 0;
}

namespace {
// The opponent index at a rank of a league; -1 (logged) outside it.
int OpponentAt(const cLeagueData::cLeague* league, int index) {
    if (league && index >= 0 && index < static_cast<int>(league->m_LeagueOpponents.size()))
        return league->m_LeagueOpponents[static_cast<size_t>(index)];
    // A null league was already logged by FindLeague, so only a bad rank is logged here.
    if (league) engine::Log::Error("LeagueData: no rank " + std::to_string(index) + " in the league of " + engine::EnumToString(league->m_Island));
    return -1;
}
}  // namespace

std::string cLeagueData::GetPlayerName(eIsland league, int index) const {
    const cMultiplayerManager* names = Main::MultiplayerManager.get();
    return names ? names->GetMultiplayerName(OpponentAt(FindLeague(league), index)) : std::string();
}

std::string cLeagueData::GetPlayerCountryCode(eIsland league, int index) const {
    const cMultiplayerManager* names = Main::MultiplayerManager.get();
    return names ? names->GetMultiplayerCountryCode(OpponentAt(FindLeague(league), index)) : std::string(cMultiplayerManager::UNKNOWN_COUNTRY_CODE);
}

int cLeagueData::GetCurrentLeagueStanding(eIsland league) const {
    const cLeague* found = FindLeague(league);
    if (!found) return 0;
    const auto* record = Main::SaveDataPlayer();
    // Without a player record the player counts as last, just as when no standing is stored.
    return record ? StoredStanding(*record, league, SizeOf(*found)) : SizeOf(*found);
}

int cLeagueData::TargetStanding(const cLeague& league, int nBuildCount) {
    const auto& targets = league.m_IslandBuildCountToTargetStanding;
    const int last = static_cast<int>(targets.size()) - 1;
    // An empty table has no nearest end to clamp to, so last place serves as the target and the
    // index below stays valid.
    if (last < 0) return SizeOf(league);
    if (nBuildCount < 0 || nBuildCount > last)
        engine::Log::Error("LeagueData: build count " + std::to_string(nBuildCount) + " of " + engine::EnumToString(league.m_Island) +
                           " has no target standing; the nearest is used");
    return targets[static_cast<size_t>(std::clamp(nBuildCount, 0, last))];
}

int cLeagueData::StandingChange(int nStanding, int nTarget, int nRacePosition) const {
    const int diff = nTarget - nStanding;
    // The pull acts only in the direction of the place's modifier: up the table after a first or
    // second place, down after a third place or no finish.
    const bool up = nRacePosition == 1 || nRacePosition == 2;
    // A lower number is a better place, so a negative diff means the target lies further up. At
    // standing 8 with target 3, a win pulls by -5 * 0.33 = -1.65, while a third place gets no pull
    // because the target lies the other way.
    const float pull = (up ? diff < 0 : diff > 0) ? static_cast<float>(diff) * PULL_FACTOR : 0.f;
    const float modifier = nRacePosition == 1   ? m_StandingModifierFor_1st
                           : nRacePosition == 2 ? m_StandingModifierFor_2nd
                           : nRacePosition == 3 ? m_StandingModifierFor_3rd
                                                : m_StandingModifierFor_DNF;
    // Cut before the conversion, so that no authored value can overflow it.
    const float limit = static_cast<float>(MAX_CHANGE);
    // The cast drops the fraction, so small changes vanish. With the default modifiers, a win at 8
    // with target 3 gives -1.65 - 1 = -2.65, which becomes -2 and leads to place 6. A second place
    // at the target gives -0.5, which becomes 0 and moves nothing.
    return static_cast<int>(std::clamp(pull + modifier, -limit, limit));
}

void cLeagueData::RecalculateLeagueStanding(eIsland league, int nRacePosition) {
    auto* record = Main::SaveDataPlayer();
    const cLeague* found = FindLeague(league);
    if (!record || !found) return;
    const int size = SizeOf(*found);
    const int standing = StoredStanding(*record, league, size);

    const cRaceManager* race = Main::RaceManager.get();
    const bool bossRace = race && race->IsBossRaceActive();
    // These cases come before the test for first place, so here even a standing of 1 is stored and
    // saved. Storing also replaces a missing or out-of-range value with the last place that
    // StoredStanding made of it.
    if (!record->IsFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_01) || bossRace ||
        record->RecentDefeatedBoss() != eIsland::NONE) {
        HandToLeaderboard(league, standing, standing);
        record->SetLeagueStanding(league, standing);
        Save();
        return;
    }
    const eIsland shown = record->IslandSelected();
    // Returning here keeps the chest to the race that reaches first place; later races at the top
    // would otherwise compute 1 again and put in another.
    if (standing == 1) {
        HandToLeaderboard(shown, 1, 1);
        return;
    }
    const int builds = record->GetIslandHouseUpgradeLevel(league) + record->GetIslandPropsUpgradeLevel(league);
    const int change = StandingChange(standing, TargetStanding(*found, builds), nRacePosition);
    // The change can overshoot either end: from 2, a change of -4 gives -2 and is held at 1; from
    // 9 of 10, +3 gives 12 and is held at 10.
    const int next = std::clamp(standing + change, 1, size);
    record->SetLeagueStanding(league, next);
    HandToLeaderboard(shown, standing, next);
    // First place wins the leaderboard chest, which the page's trophy sequence leads on to.
    if (next == 1) {
        // Only the page's trophy sequence depends on the page existing; the chest goes into the
        // record either way.
        if (cLeaderboardScreen* page = Main::LeaderboardScreen.get()) page->m_b1stPlaceLeaderboardSequence = true;
        record->PutChestInSlot(Enums::eChestSlot::SLOT_LEADERBOARD, Enums::eChestType::PLATINUM, shown);
    }
    // Saving last puts the new standing and any chest won into the same save.
    Save();
}
