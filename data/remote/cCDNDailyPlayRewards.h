#pragma once
// Remote table AQUA2_DAILY_PLAY_REWARDS: per day of daily play ("d", from 1) its rewards
// ("rs": objects with a currency "c" and an amount "a"). The daily-play manager rebuilds its
// reward list from it (BuildRewardList) whenever the table changes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/remote/cCDNData.h"
#include "data/remote/cCDNDataConverter.h"

class cCDNDailyPlayRewards : public cCDNData {
public:
    class cReward : public cCDNDataConverter {
    public:
        explicit cReward(const engine::JsonReader& reward);
        enumValue currency;  // "c" (cDailyPlayManager::eRewardType: INVALID -1, COINS 0, GEMS 1, CHEST 2)
        intValue amount;     // "a"
    };

    class cData : public cCDNDataConverter {
    public:
        explicit cData(const engine::JsonReader& row);
        intValue day;                  // "d"
        std::vector<cReward> rewards;  // "rs"
        // The reward at the index; null outside the list.
        const cReward* GetReward(long long index) const;
    };

    cCDNDailyPlayRewards() : cCDNData(eType::AQUA2_DAILY_PLAY_REWARDS) {}

    std::vector<cData> m_Data;

    // Rebuilds the rows, then tells the registered daily-play manager (UpdateRewards).
    void OnDataChanged(const engine::JsonReader& array) override;
    // The first row whose "d", applied, equals the day; null when none.
    const cData* GetData(std::int32_t day) const;
    // The largest applied day of all rows; 0 when there is none.
    std::int32_t GetDays() const;

    // The days of the daily-play calendar: the reward list holds no more.
    static constexpr std::size_t kCalendarDays = 7;

    // The daily-play reward list: for each day from 1 to GetDays() that has a row, the first
    // reward of the day's first row when its currency applies to a member other than INVALID
    // (and not above `highest`) and its amount to more than 0; the valid days in day order, at
    // most the calendar's seven (the later valid days are dropped with one log line). One pass
    // over the rows, so a big table or a huge day number costs nothing beyond its size.
    template <class E>
    std::vector<std::pair<E, std::int32_t>> BuildRewardList(E highest) const {
        struct Day {
            std::int32_t day;
            E currency;
            std::int32_t amount;
        };
        std::vector<Day> valid;
        std::unordered_set<std::int32_t> seen;
        seen.reserve(m_Data.size());
        for (const cData& row : m_Data) {
            std::int32_t day = -1;
            row.day.GetValue(day);
            if (day < 1 || !seen.insert(day).second) continue;  // the day's first row decides
            const cReward* reward = row.GetReward(0);
            if (!reward) continue;
            E currency = E::INVALID;
            reward->currency.GetValue(currency);
            std::int32_t amount = 0;
            reward->amount.GetValue(amount);
            if (currency == E::INVALID || currency > highest || amount <= 0) continue;
            valid.push_back({day, currency, amount});
        }
        auto earlier = [](const Day& a, const Day& b) { return a.day < b.day; };
        if (valid.size() > kCalendarDays) {
            std::nth_element(valid.begin(), valid.begin() + kCalendarDays, valid.end(), earlier);
            const auto firstDropped = std::min_element(valid.begin() + kCalendarDays, valid.end(), earlier);
            LogDroppedDays(valid.size() - kCalendarDays, firstDropped->day);
            valid.resize(kCalendarDays);
        }
        std::sort(valid.begin(), valid.end(), earlier);
        std::vector<std::pair<E, std::int32_t>> list;
        list.reserve(valid.size());
        for (const Day& d : valid) list.emplace_back(d.currency, d.amount);
        return list;
    }

    static void DeclareFields(engine::FieldTable<cCDNDailyPlayRewards>& f) { DeclareTypeField(f); }

private:
    static void LogDroppedDays(std::size_t count, std::int32_t firstDay);
};
