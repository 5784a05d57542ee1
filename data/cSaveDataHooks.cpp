/*
 * Routes each request of the save records through a hook when one is set, and otherwise to the
 * manager registered in Main or to a fixed fallback. The hooks are process-wide statics, so one
 * that is set stays in force for every caller until it is replaced or Reset clears it. Nothing is
 * cached: the choice is made afresh on each call, so a manager that registers later is picked up
 * by the next one.
 */
#include "data/cSaveDataHooks.h"

#include "core/Main.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "data/cSaveDataManager.h"
#include "data/cSaveDataPlayer.h"
#include "data/cTweakablesManager.h"

namespace {
// Used only when neither a hook nor the tuning manager is present. With a hook returning 5 and a
// manager holding 12, the getter gives 5.
constexpr std::int32_t kDefaultRaceChestFlagsForChest = 12;
constexpr std::int32_t kDefaultNumberOfRacesTracked = 3;
constexpr std::int32_t kDefaultNormalRacesBeforeRaceType = 3;
}  // namespace

void cSaveDataHooks::CallPlaySpendSound() {
    if (PlaySpendSound) PlaySpendSound();
}

void cSaveDataHooks::CallUpdateVitalityText(std::int32_t value) {
    if (UpdateVitalityText) {
        // The hook replaces the UI update rather than adding to it, hence the early return.
        UpdateVitalityText(value);
        return;
    }
    if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::OVERALL_VITALITYS, value, false);
}

std::int32_t cSaveDataHooks::GetRaceChestFlagsForChest() {
    if (RaceChestFlagsForChest) return RaceChestFlagsForChest();
    if (cTweakablesManager* t = Main::TweakablesManager.get()) return t->m_RaceChestFlagsForChest;
    return kDefaultRaceChestFlagsForChest;
}

std::int32_t cSaveDataHooks::GetNumberOfRacesTracked() {
    if (NumberOfRacesTracked) return NumberOfRacesTracked();
    if (cTweakablesManager* t = Main::TweakablesManager.get()) return t->m_nNumberOfRacesTracked;
    return kDefaultNumberOfRacesTracked;
}

std::int32_t cSaveDataHooks::GetNormalRacesBeforeRaceType() {
    if (NormalRacesBeforeRaceType) return NormalRacesBeforeRaceType();
    if (cTweakablesManager* t = Main::TweakablesManager.get()) return t->m_NormalRacesBeforeRaceType;
    return kDefaultNormalRacesBeforeRaceType;
}

std::int32_t cSaveDataHooks::GetActiveBossRace() { return ActiveBossRace ? ActiveBossRace() : -1; }

cSaveDataComponent_Player::cSaveDataPlayer* cSaveDataHooks::GetRegisteredPlayerRecord() {
    // A set hook has the last word even when it returns null; Main is not consulted then.
    if (RegisteredPlayerRecord) return RegisteredPlayerRecord();
    return Main::SaveDataPlayer();
}

std::optional<bool> cSaveDataHooks::GetIsCharacterPremium(Enums::eCharacter character) {
    if (IsCharacterPremium) return IsCharacterPremium(character);
    // An optional that holds false, so the caller gets a definite answer; nullopt can come only
    // from the hook.
    return false;
}

void cSaveDataHooks::CallSaveGame() {
    if (SaveGame) {
        SaveGame();
        return;
    }
    if (Brakken::SaveData::cSaveDataManager* manager = Main::SaveDataManager.get()) manager->SaveGame();
}

void cSaveDataHooks::CallSavePlayerComponent() {
    if (SavePlayerComponent) {
        SavePlayerComponent();
        return;
    }
    Brakken::SaveData::cSaveDataManager* manager = Main::SaveDataManager.get();
    cSaveDataComponent_Player* player = Main::SaveDataComponentPlayer.get();
    // Both must be registered, otherwise the request is dropped without a log line or an event.
    if (manager && player) manager->SaveGame(player);
}

void cSaveDataHooks::CallResetSocialPlayerData() {
    if (ResetSocialPlayerData) ResetSocialPlayerData();
}

// A hook added to the struct needs a line here too, or it would leak from one test into the next.
void cSaveDataHooks::Reset() {
    PlaySpendSound = nullptr;
    UpdateVitalityText = nullptr;
    RaceChestFlagsForChest = nullptr;
    NumberOfRacesTracked = nullptr;
    NormalRacesBeforeRaceType = nullptr;
    ActiveBossRace = nullptr;
    RegisteredPlayerRecord = nullptr;
    IsCharacterPremium = nullptr;
    SaveGame = nullptr;
    SavePlayerComponent = nullptr;
    ResetSocialPlayerData = nullptr;
}
