#pragma once
// One leaderboard every social player keeps scores for, as the scene lists them on the
// social player manager:
//   "m_LeaderboardModes": [{"m_LeaderboardName": "Main", "m_IsWeeklyTournament": false, "m_HistoryLength": 1}]
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/objects/RecordFields.h"

namespace Brakken::BKSocial {

class cLeaderboardModes {
public:
    std::string m_LeaderboardName;
    bool m_IsWeeklyTournament = false;  // the history slots are weeks
    int m_HistoryLength = 1;            // slots kept per player; 0 or less reads as 1
    int m_ShowWeeklyLeaderboardIndex = -1;

    const std::string& Name() const { return m_LeaderboardName; }
    bool IsWeeklyTournament() const { return m_IsWeeklyTournament; }
    int HistoryLength() const { return std::max(m_HistoryLength, 1); }
    int ShowWeeklyLeaderboardIndex() const { return m_ShowWeeklyLeaderboardIndex; }
    void SetShowWeeklyLeaderboardIndex(int index) { m_ShowWeeklyLeaderboardIndex = index; }
};

}  // namespace Brakken::BKSocial

template <>
struct engine::JsonField<Brakken::BKSocial::cLeaderboardModes> {
    static bool Read(const nlohmann::json& j, Brakken::BKSocial::cLeaderboardModes& r, std::string& err) {
        return engine::ReadRecord(j, err,
                                  {{"m_LeaderboardName", engine::Into(r.m_LeaderboardName)},
                                   {"m_IsWeeklyTournament", engine::Into(r.m_IsWeeklyTournament)},
                                   {"m_HistoryLength", engine::Into(r.m_HistoryLength)},
                                   {"m_ShowWeeklyLeaderboardIndex", engine::Into(r.m_ShowWeeklyLeaderboardIndex)}});
    }
};
