#pragma once
// The calls that the save records make into managers of other subsystems.
//
// Each call has a hook (a test, or a manager whose operation does not exist yet, sets
// it) and a dispatcher that the records use: the hook when it is set, otherwise the
// registered manager through Main where that manager already offers the operation,
// otherwise the fallback written next to it (the behaviour of "that manager is not
// registered").
//
// Main thread only, like the records themselves.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/Enums.h"
#include "data/cSaveDataComponent_Player.h"

struct cSaveDataHooks {
    // cAudioManager::TryPlaySound(SPEND, no delay, duplicates allowed, variant -1, reverb
    // bypassed, pitch 1, default volume, no fade-in) when Main.AudioManager is registered.
    // Unset: no sound (the audio manager does not offer TryPlaySound yet).
    static inline std::function<void()> PlaySpendSound;

    // cUIManager::UpdateText(OVERALL_VITALITYS, value, false). Unset: Main::UIManager when registered.
    static inline std::function<void(std::int32_t value)> UpdateVitalityText;

    // Tuning values of cTweakablesManager. Unset: Main::TweakablesManager when registered,
    // else the tuning table's constructor defaults (12, 3, 3).
    static inline std::function<std::int32_t()> RaceChestFlagsForChest;     // m_RaceChestFlagsForChest
    static inline std::function<std::int32_t()> NumberOfRacesTracked;       // m_nNumberOfRacesTracked
    static inline std::function<std::int32_t()> NormalRacesBeforeRaceType;  // m_NormalRacesBeforeRaceType

    // cRaceManager::m_ActiveBossRace. Unset: -1, no boss race (the race manager has no such field yet).
    static inline std::function<std::int32_t()> ActiveBossRace;

    // Main::SaveDataPlayer(). Unset: Main's.
    static inline std::function<cSaveDataComponent_Player::cSaveDataPlayer*()> RegisteredPlayerRecord;

    // cCharacterManager::GetCharacterData(character) then cCharacter::IsPremium; nullopt when the
    // character has no template. Unset: not sold for real money (the character manager has no
    // templates yet).
    static inline std::function<std::optional<bool>(Enums::eCharacter character)> IsCharacterPremium;

    // cSaveDataManager::SaveGame() (every record, counter, event). Unset: Main::SaveDataManager's.
    static inline std::function<void()> SaveGame;
    // cSaveDataManager::SaveGame(Main.SaveDataComponentPlayer): the player file alone.
    // Unset: Main::SaveDataManager with Main::SaveDataComponentPlayer.
    static inline std::function<void()> SavePlayerComponent;

    // cSocialPlayerManager::GetMe() then cSocialPlayer::ResetAllData() when the social player
    // manager is registered. Unset: nothing (the social player has no data yet).
    static inline std::function<void()> ResetSocialPlayerData;

    // ---- the dispatchers ----
    static void CallPlaySpendSound();
    static void CallUpdateVitalityText(std::int32_t value);
    static std::int32_t GetRaceChestFlagsForChest();
    static std::int32_t GetNumberOfRacesTracked();
    static std::int32_t GetNormalRacesBeforeRaceType();
    static std::int32_t GetActiveBossRace();
    static cSaveDataComponent_Player::cSaveDataPlayer* GetRegisteredPlayerRecord();
    static std::optional<bool> GetIsCharacterPremium(Enums::eCharacter character);
    static void CallSaveGame();
    static void CallSavePlayerComponent();
    static void CallResetSocialPlayerData();

    // Clears every hook (tests).
    static void Reset();
};
