#pragma once
// Remote table AQUA2_DAILY_PLAY_REWARDS: per day of daily play ("d", from 1) its rewards
// ("rs": objects with a currency "c" and an amount "a"). The daily-play manager rebuilds its
// reward list from it (BuildRewardList) whenever the table changes.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/cCDNData.h"
#include "data/cCDNDataConverter.h"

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

    // The daily-play reward list: for each day from 1 to GetDays() that has a row, the first
    // reward of that row when its currency applies to a member other than INVALID (and not
    // above `highest`) and its amount to more than 0; the valid days in day order. Only the
    // days the table names are visited, so a huge day number costs nothing.
    template <class E>
    std::vector<std::pair<E, std::int32_t>> BuildRewardList(E highest) const {
        std::vector<std::pair<E, std::int32_t>> list;
        for (std::int32_t day : DaysInOrder()) {
            const cData* row = GetData(day);
            const cReward* reward = row ? row->GetReward(0) : nullptr;
            if (!reward) continue;
            E currency = E::INVALID;
            reward->currency.GetValue(currency);
            std::int32_t amount = 0;
            reward->amount.GetValue(amount);
            if (currency == E::INVALID || currency > highest || amount <= 0) continue;
            list.emplace_back(currency, amount);
        }
        return list;
    }

    static void DeclareFields(engine::FieldTable<cCDNDailyPlayRewards>& f) { DeclareTypeField(f); }

private:
    // The distinct applied days of 1 or more, ascending.
    std::vector<std::int32_t> DaysInOrder() const;
};
