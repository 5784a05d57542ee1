#pragma once
// The save component of the player record (cSaveDataPlayer, data/save/cSaveDataPlayer.h).
// Registers itself in Main as SaveDataComponentPlayer at creation and owns one
// record, which the start-up load replaces as a whole.
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/save/cSaveDataComponent.h"

class cSaveDataComponent_Player : public Brakken::SaveData::cSaveDataComponent {
public:
    static void DeclareFields(engine::FieldTable<cSaveDataComponent_Player>& f) { DeclareSaveFields(f); }
    class cSaveDataPlayer;

    // Separators of the cloud payload: between records, and between key and value.
    static constexpr std::string_view RS = "\x1e";
    static constexpr std::string_view US = "\x1f";
    static constexpr std::int32_t MAX_PACKS = 32;
    static constexpr std::string_view STARTER_PACK_PURCHASE_ID = "com.brakken.aqua2.upgrade.starter.pack";

    // The player settings, indices of the record's settings array (20 entries, 0-9 used).
    enum ePlayerSettings : std::int32_t {
        PLAYER_HAS_DISBLED_AUDIO = 0,
        PLAYER_HAS_ENABLED_REPLAYKIT = 1,
        PLAYER_HAS_DISBLED_SFX = 2,
        PLAYER_HAS_PURCHASED = 3,
        PLAYER_HAS_RECEIVED_STARTER_PACK = 4,
        PLAYER_HAS_DISBLED_FPS = 5,
        PLAYER_HAS_ENABLED_SPLIT_RENDERING = 6,
        PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK = 7,
        PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK = 8,
        PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK = 9,
        PLAYER_SETTINGS_COUNT = 10,
    };

    cSaveDataComponent_Player();
    ~cSaveDataComponent_Player() override;

    void Awake() override;

    cSaveDataPlayer& GetSaveData();
    void ResetData();

    // ---- save hooks ----
    void BeforeSave() override;       // stamps the record
    void AfterLoad() override;        // FixSaveData, also when no file was read
    void BeforeDelete() override;     // ResetData
    bool ObjectToSaveData(const engine::nrbf::Value& object) override;
    bool TakeLoadedObject(const engine::nrbf::Value& object, LoadReport& report) override;
    void RegisterSaveDataClasses(engine::nrbf::SchemaRegistry& registry) const override;
};
