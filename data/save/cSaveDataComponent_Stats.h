#pragma once
// The statistics save component: what happens in a race (objective bonuses,
// destructibles hit, power-ups offered and collected), counted in a temporary set
// during the race and added to the career totals at its end; plus how often the
// rate-me prompt was shown. Registers itself in Main as SaveDataComponentStats.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/save/cSaveDataComponent.h"
#include "engine/nrbf/RecordBinding.h"

class cSaveDataComponent_Stats : public Brakken::SaveData::cSaveDataComponent {
public:
    static void DeclareFields(engine::FieldTable<cSaveDataComponent_Stats>& f) { DeclareSaveFields(f); }
    // The statistics slots (40; 24 named, 24-39 unused).
    enum eStats : std::int32_t {
        PLAYER_SCORE = 0,
        RACE_COINS = 1,
        LUGGAGE_DESTROYED_COINS = 2,
        FRUIT_DESTROYED_COINS = 3,
        INFLATABLE_DESTROYED_COINS = 4,
        AIR_TIME_COINS = 5,
        STUNTS_COINS = 6,
        SPEED_DEMONS_COINS = 7,
        BOSS_COINS = 8,
        LUGGAGE_UPGRADE_COINS = 9,
        FRUIT_UPGRADE_COINS = 10,
        INFLATABLE_UPGRADE_COINS = 11,
        PICKPOCKET_UPGRADE_COINS = 12,
        DESTRUCTIBLES_HIT = 13,
        SUBMARINE_AVAILABLE = 14,
        GLIDER_AVAILABLE = 15,
        MAGNET_AVAILABLE = 16,
        COIN_DOUBLER_AVAILABLE = 17,
        RANDOM_AVAILABLE = 18,
        SUBMARINE_COLLECTED = 19,
        GLIDER_COLLECTED = 20,
        MAGNET_COLLECTED = 21,
        COIN_DOUBLER_COLLECTED = 22,
        RANDOM_COLLECTED = 23,
        STAT_COUNT = 40,
    };

    // Which of the three sets a read addresses.
    enum eStatType : std::int32_t {
        TEMP_STAT = 0,           // the race in progress
        SAVE_STAT = 1,           // career totals
        PREVIOUS_TEMP_STAT = 2,  // the last finished race
    };

    // The power-up kinds of the track objects (eObjectTypes values) that the power-up counters know.
    static constexpr int POWERUP_RANDOM_01 = 27;
    static constexpr int POWERUP_DOUBLE_COINS_01 = 28;
    static constexpr int POWERUP_GLIDER_01 = 29;
    static constexpr int POWERUP_MAGNET_01 = 30;
    static constexpr int POWERUP_SUBMARINE_01 = 31;

    class cSaveDataStats : public cSaveData {
    public:
        cSaveDataStats();  // three zeroed 40-slot sets, rate-me count 0

        void ResetToDefault();
        // Previous value = 0 with the flag, else the temporary value; then the temporary value = 0.
        void ResetTempStats(bool bResetPreviousTempStats);
        // A stat outside 0-39 is an error line and changes nothing.
        void SetTempStat(eStats stat, std::int32_t value, bool bOverwriteSaveData);
        void SetTempStat(eStats stat, float value, bool bOverwriteSaveData);
        // The new temporary value; 0 (and an error line) for a stat outside 0-39.
        float IncreaseTempStat(eStats stat, float amount);
        // Truncated toward zero. 0 and an error line for an unknown type or a stat outside 0-39.
        std::int32_t GetStatAsInt(eStats stat, eStatType type) const;
        float GetStatAsFloat(eStats stat, eStatType type) const;
        // Career += truncated temporary values, ResetTempStats(false), then a full save.
        void CommitStatsToSaveData();
        // The end-of-race commit: as above, plus one race on the player record, without saving.
        void CommitStatsToSaveDataWithAchievements();
        // One more of the power-up's temporary counter; other object kinds are ignored.
        void PowerupCollected(int objectType);
        void PowerupAvailable(int objectType);
        std::int32_t GetRateMeShowCount() const { return m_RateMeShowCount; }
        void IncreaseRateMeShowCount() { ++m_RateMeShowCount; }
        void MaxRateMeShowCount() { m_RateMeShowCount = 3; }
        void FixSaveData() {}

        // The save file's class "cSaveDataComponent_Stats+cSaveDataStats": the four fields below.
        static const engine::nrbf::RecordBinding<cSaveDataStats>& NrbfBinding();
        static void RegisterNrbfClasses(engine::nrbf::SchemaRegistry& registry);
        engine::nrbf::ObjectPtr ToNrbf() const override;
        static bool FromNrbf(const engine::nrbf::ClassObject& object, cSaveDataStats& record, std::string& error);

        std::vector<float> m_TempStats;
        std::vector<float> m_PreviousTempStats;
        std::vector<float> m_SaveStats;
        std::int32_t m_RateMeShowCount = 0;

    private:
        const std::vector<float>* Set(eStatType type) const;
    };

    cSaveDataComponent_Stats();
    ~cSaveDataComponent_Stats() override;

    void Awake() override;

    cSaveDataStats& GetSaveData();
    void ResetTempStats();  // the record's ResetTempStats(false)
    void CommitStatsToSaveData();
    void CommitStatsToSaveDataWithAchievements();
    void SetTempStat(eStats stat, std::int32_t value, bool bOverwriteSaveData);
    void SetTempStat(eStats stat, float value, bool bOverwriteSaveData);
    float IncreaseTempStat(eStats stat, std::int32_t amount);
    float IncreaseTempStat(eStats stat, float amount);
    std::int32_t GetStatAsInt(eStats stat, eStatType type);
    float GetStatAsFloat(eStats stat, eStatType type);

    // ---- save hooks ----
    void BeforeSave() override;
    void AfterLoad() override;
    void BeforeDelete() override;
    void AfterDelete() override;
    bool ObjectToSaveData(const engine::nrbf::Value& object) override;
    bool TakeLoadedObject(const engine::nrbf::Value& object, LoadReport& report) override;
    void RegisterSaveDataClasses(engine::nrbf::SchemaRegistry& registry) const override;
};
