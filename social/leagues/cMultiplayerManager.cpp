#include "social/leagues/cMultiplayerManager.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "race/ai/cAIDifficultyManager.h"
#include "race/cRaceManager.h"

void cMultiplayerManager::Awake() {
    Main::MultiplayerManager = this;
    Main::ClassInitialised(this);
}

void cMultiplayerManager::SetupPlayerData() {
    ++m_nRacesSetUp;
    auto* record = Main::SaveDataPlayer();
    if (record) {
        m_PlayerData[0].character = record->CharacterEquipped();
        m_PlayerData[0].jetski = record->JetskiEquipped();
    }
    // The opponents ride the base characters other than the player's, in order, the boss of a
    // boss race on the first (the generated draw of characters is not built yet).
    const Enums::eCharacter equipped = record ? record->CharacterEquipped() : Enums::eCharacter::NONE;
    const cRaceManager* race = Main::RaceManager.get();
    const int boss = race && race->IsBossRaceActive() ? static_cast<int>(race->m_ActiveBossRace) : -1;
    int next = 0;
    for (size_t entry = 1; entry < m_PlayerData.size(); ++entry) {
        if (entry == 1 && boss >= 0) {
            m_PlayerData[entry].character = static_cast<Enums::eCharacter>(boss);
            continue;
        }
        while (next == static_cast<int>(equipped) || next == boss) ++next;
        m_PlayerData[entry].character = static_cast<Enums::eCharacter>(next++ % static_cast<int>(Enums::eCharacter::BORUN_KUNG_FU));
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
