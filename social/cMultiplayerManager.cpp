/*
 * Registers on Awake; SetupPlayerData counts each set-up and copies the equipped character and
 * jetski into entry 0, which keeps its earlier values when there is no player record.
 */
#include "social/cMultiplayerManager.h"

#include "core/Main.h"
#include "data/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"

void cMultiplayerManager::Awake() {
    Main::MultiplayerManager = this;
    Main::ClassInitialised(this);
}

void cMultiplayerManager::SetupPlayerData() {
    ++m_nRacesSetUp;
    if (auto* record = Main::SaveDataPlayer()) {
        m_PlayerData[0].character = record->CharacterEquipped();
        m_PlayerData[0].jetski = record->JetskiEquipped();
    }
}

JETRACE_COMPONENT(cMultiplayerManager)
