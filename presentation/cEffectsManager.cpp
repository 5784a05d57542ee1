#include "presentation/cEffectsManager.h"

#include "core/Main.h"
#include "data/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"

void cEffectsManager::Awake() {
    Main::EffectsManager = this;
    Main::ClassInitialised(this);
}

void cEffectsManager::ReloadIslandEffects() {
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    const Enums::eIsland island = record->IslandSelected();
    if (island == m_LoadedIsland) return;
    m_LoadedIsland = island;
}

JETRACE_COMPONENT(cEffectsManager)
