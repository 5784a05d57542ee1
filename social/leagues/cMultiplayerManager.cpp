#include "social/leagues/cMultiplayerManager.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "race/ai/cAIDifficultyManager.h"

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
    // The opponents' jetskis and levels follow the AI loadout score.
    if (cAIDifficultyManager* difficulty = Main::AIDifficultyManager.get()) {
        difficulty->ShuffleJetskis();
        for (auto player : {cAIDifficultyManager::ePlayer::AI_1, cAIDifficultyManager::ePlayer::AI_2}) {
            cPlayerData& data = m_PlayerData[static_cast<size_t>(player)];
            data.jetski = difficulty->ChooseJetski(player, data.character);
            data.level = difficulty->GetJetskiLevel(player);
        }
    }
}

JETRACE_COMPONENT(cMultiplayerManager)
