/*
 * Turns the remote rows into day and reward objects and answers day lookups from them. A table
 * change rebuilds m_Data first and only then notifies the daily-play manager, so the manager finds
 * the new rows when it reads them back. Lookups scan the rows in table order and apply each stored
 * day at query time.
 */
#include "data/cCDNDailyPlayRewards.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "progression/cDailyPlayManager.h"

cCDNDailyPlayRewards::cReward::cReward(const engine::JsonReader& reward) {
    ReadValue(currency, reward, "c");
    ReadValue(amount, reward, "a");
}

cCDNDailyPlayRewards::cData::cData(const engine::JsonReader& row) {
    ReadValue(day, row, "d");
    // A row without "rs" is accepted quietly with no rewards, while one whose list cannot be
    // obtained is logged.
    if (!row.Has("rs")) return;
    engine::JsonReader list = GetArray(row, "rs");
    if (!list) {
        LogUnreadable("rs", row.Get("rs").Dump());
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
        // Starting from -1 keeps a row that leaves applied untouched from matching.
        std::int32_t applied = -1;
        row.day.GetValue(applied);
        if (applied >= 0 && applied == day) return &row;
    }
    return nullptr;
}

std::int32_t cCDNDailyPlayRewards::GetDays() const {
    std::int32_t days = 0;
    for (const cData& row : m_Data) {
        std::int32_t applied = 0;
        row.day.GetValue(applied);
        days = std::max(days, applied);
    }
    return days;
}

std::vector<std::int32_t> cCDNDailyPlayRewards::DaysInOrder() const {
    std::vector<std::int32_t> days;
    for (const cData& row : m_Data) {
        std::int32_t applied = 0;
        row.day.GetValue(applied);
        if (applied >= 1) days.push_back(applied);
    }
    // unique drops only adjacent duplicates, so the sort must come first: 3, 1, 3 becomes 1, 3, 3
    // and then 1, 3.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

JETRACE_COMPONENT(cCDNDailyPlayRewards)
