/*
 * Recomputes the bar's fill from the save record on each Refresh call. Nothing here watches the
 * record, so the fill stays as it was until the next call.
 */
#include "presentation/cBossBarScreen.h"

#include "core/Main.h"
#include "data/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"

void cBossBarScreen::Awake() {
    Main::BossBarScreen = this;
    Main::ClassInitialised(this);
}

void cBossBarScreen::Refresh() {
    ++m_nRefreshCount;
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    const Enums::eIsland island = record->TitleIslandSelected();
    // House level 3 and props level 2 give 0.125 * 5 = 0.625.
    m_fProgress = 0.125f * static_cast<float>(record->GetIslandHouseUpgradeLevel(island) +
                                              record->GetIslandPropsUpgradeLevel(island));
}

JETRACE_COMPONENT(cBossBarScreen)
