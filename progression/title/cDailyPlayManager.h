#pragma once
// Daily play rewards: the reward of each day, rebuilt from the remote daily-play table. Registers
// itself in Main when created.
#include <cstdint>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "progression/title/cDailyPlayScreen.h"

class cDailyPlayManager : public engine::Component {
public:
    // The currency of a day's reward (matched by name, case ignored, in the remote table).
    enum class eRewardType : std::int32_t { INVALID = -1, COINS = 0, GEMS = 1, CHEST = 2 };
    struct sReward {
        eRewardType type = eRewardType::INVALID;
        int amount = 0;
        bool operator==(const sReward&) const = default;
    };
    // One entry per day that has a valid first reward, in day order.
    std::vector<sReward> m_DailyPlayRewards;

    int m_nRewardsConsumed = 0;
    // The daily play reward page.
    cDailyPlayScreen m_DailyPlayScreen;

    void Awake() override;
    // The daily celebration is over: back to the title when the reward was collected (a chest
    // day advances the day and puts its chest into the daily-play slot).
    void RewardConsumed();
    // Rebuilds m_DailyPlayRewards from the remote daily-play table (emptied without one).
    void UpdateRewards();
};

template <>
struct engine::EnumNames<cDailyPlayManager::eRewardType> {
    using E = cDailyPlayManager::eRewardType;
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::INVALID, "INVALID"}, {E::COINS, "COINS"}, {E::GEMS, "GEMS"}, {E::CHEST, "CHEST"}};
};
