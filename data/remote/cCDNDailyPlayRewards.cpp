/*
 * Holds the daily rewards as rows that each own a list of reward cells, and answers lookups by
 * day. A table change rebuilds the rows first and then signals the daily-play manager. Days are
 * compared by the value the cell yields, not by the row's position, so rows may arrive in any
 * order.
 */
#include "data/remote/cCDNDailyPlayRewards.h"

#include "core/Main.h"
#include "data/JsonValueRead.h"
#include "engine/objects/ComponentType.h"
#include "progression/title/cDailyPlayManager.h"
#include "engine/utilities/Log.h"

cCDNDailyPlayRewards::cReward::cReward(const engine::JsonReader& reward) {
    ReadValue(currency, reward, "c");
    ReadValue(amount, reward, "a");
}

cCDNDailyPlayRewards::cData::cData(const engine::JsonReader& row) {
    ReadValue(day, row, "d");
    // A row without "rs" stays silently with no rewards; one whose "rs" is not readable as an
    // array is logged. Both keep their day.
    if (!row.Has("rs")) return;
    engine::JsonReader list = GetArray(row, "rs");
    if (!list) {
        JsonValueRead::LogUnreadable("rs", row.Get("rs").Dump());
        return;
    }
    for (const engine::JsonReader& reward : list.Elements()) rewards.emplace_back(reward);
}

const cCDNDailyPlayRewards::cReward* cCDNDailyPlayRewards::cData::GetReward(long long index) const {
    if (index < 0 || static_cast<unsigned long long>(index) >= rewards.size()) return nullptr;
    return &rewards[static_cast<std::size_t>(index)];
}

void cCDNDailyPlayRewards::OnDataChanged(const engine::JsonReader& array) {
    RebuildRows(m_Data, array);
    if (cDailyPlayManager* daily = Main::DailyPlayManager.get()) daily->UpdateRewards();
}

const cCDNDailyPlayRewards::cData* cCDNDailyPlayRewards::GetData(std::int32_t day) const {
    for (const cData& row : m_Data) {
        // The -1 start marks a cell that yields nothing, so such a row never matches, even when
        // asked for day -1.
        std::int32_t applied = -1;
        row.day.GetValue(applied);
        if (applied >= 0 && applied == day) return &row;
    }
    return nullptr;
}

std::int32_t cCDNDailyPlayRewards::GetDays() const {
    std::int32_t days = 0;
    for (const cData& row : m_Data) {
        // Unread and negative days cannot raise the maximum above 0. Rows for days 1 and 5 give 5,
        // not 2.
        std::int32_t applied = 0;
        row.day.GetValue(applied);
        days = std::max(days, applied);
    }
    return days;
}

// BuildRewardList calls this before it trims its list: nine valid days 1 to 9 arrive as count 2
// and firstDay 8.
void cCDNDailyPlayRewards::LogDroppedDays(std::size_t count, std::int32_t firstDay) {
    engine::Log::Warning("CDN configuration AQUA2_DAILY_PLAY_REWARDS: " + std::to_string(count) +
                         " valid days beyond the " + std::to_string(kCalendarDays) +
                         " of the daily-play calendar were dropped, the first of them day " +
                         std::to_string(firstDay));
}

JETRACE_COMPONENT(cCDNDailyPlayRewards)
