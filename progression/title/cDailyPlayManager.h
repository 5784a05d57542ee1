#pragma once
// Daily play rewards: the seven-day reward ladder (built-in defaults, or the remote daily-play
// table) and the hand-over of a chest day's chest to the chest-opening page. Registers itself in
// Main when created.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/utilities/EnumNames.h"

class cDailyPlayScreen;

class cDailyPlayManager : public engine::Component {
public:
    // The currency of a day's reward (matched by name, case ignored, in the remote table).
    enum class eRewardType : std::int32_t { INVALID = -1, COINS = 0, GEMS = 1, CHEST = 2 };
    struct sReward {
        eRewardType type = eRewardType::INVALID;
        int amount = 0;
        bool operator==(const sReward&) const = default;
    };
    static constexpr int kDays = 7;

    // The reward of each day (index = day 0 to 6); filled with the defaults when it is empty.
    std::vector<sReward> m_DailyPlayRewards;
    // 50 coins, chest, 100 coins, chest, 150 coins, 200 coins, chest (a chest's amount is not read).
    const std::array<sReward, kDays> m_DefaultRewards{{{eRewardType::COINS, 50},
                                                       {eRewardType::CHEST, 9},
                                                       {eRewardType::COINS, 100},
                                                       {eRewardType::CHEST, 9},
                                                       {eRewardType::COINS, 150},
                                                       {eRewardType::COINS, 200},
                                                       {eRewardType::CHEST, 9}}};
    // The daily bonus page, set by the page when it is created.
    engine::ObjectRef<cDailyPlayScreen> m_DailyPlayScreen;

    cDailyPlayManager() { m_DailyPlayRewards.reserve(8); }
    static void DeclareFields(engine::FieldTable<cDailyPlayManager>& f);
    void Awake() override;

    // Completes a list of another length than seven with the defaults of its missing days (a
    // longer list stays), logging "Daily play rewards list contains too many/few days -> ".
    void SetupDefaultRewards();
    // The reward of the day. Outside the list: logs "Daily play day is out of bounds ->",
    // restarts the stored ladder at day 0 and gives day 0's reward.
    sReward GetDailyPlayReward(int day);
    // The reward of the day without touching anything; none outside the list (an empty list
    // reads as the defaults). What the page and its tiles show goes through this.
    std::optional<sReward> FindDailyPlayReward(int day) const;
    // Rebuilds m_DailyPlayRewards from the remote daily-play table (emptied without one).
    void UpdateRewards();
    // The OK button: a paid currency day goes back to the title; a chest day books the day and
    // hands its chest to the chest-opening page through SLOT_DAILY_PLAY.
    void RewardConsumed();

    // The chest of a chest day, by the day that follows it: 2 BRONZE, 4 SILVER, 0 GOLD. A remote
    // ladder can put a chest on another day; that chest is BRONZE.
    static Enums::eChestType ChestTypeForNextDay(int nextDay);
};

// A reward of the scene's ladder: {"type": "COINS", "amount": 50}.
template <>
struct engine::JsonField<cDailyPlayManager::sReward> {
    static bool Read(const nlohmann::json& j, cDailyPlayManager::sReward& out, std::string& err);
};

template <>
struct engine::EnumNames<cDailyPlayManager::eRewardType> {
    using E = cDailyPlayManager::eRewardType;
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::INVALID, "INVALID"}, {E::COINS, "COINS"}, {E::GEMS, "GEMS"}, {E::CHEST, "CHEST"}};
};
