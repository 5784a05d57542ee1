/*
 * Holds the remote card and coin costs per jetski level. New data rebuilds the rows before the
 * catalogue, if there is one, is told to take them.
 */
#include "data/remote/cCDNUpgradeLevels.h"

#include "data/catalogue/cJetskiDataRemoteUpdate.h"
#include "engine/objects/ComponentType.h"
#include "progression/cMetagameManager.h"

cCDNUpgradeLevels::cData::cData(const engine::JsonReader& row) {
    ReadValue(level, row, "l");
    ReadValue(cardsToNextLevel, row, "cTNL");
    ReadValue(upgradeCost, row, "uC");
}

void cCDNUpgradeLevels::OnDataChanged(const engine::JsonReader& array) {
    RebuildRows(m_Data, array);
    if (cJetskiData* jetskis = cMetagameManager::RegisteredJetskiData()) cJetskiDataRemoteUpdate::UpdateUpgradeLevels(*jetskis);
}

const cCDNUpgradeLevels::cData* cCDNUpgradeLevels::GetData(std::int32_t level) const {
    // If a level is listed twice, the earlier row wins and the later one is not reached.
    for (const cData& row : m_Data)
        if (row.level.initialised && row.level.value == level) return &row;
    return nullptr;
}

JETRACE_COMPONENT(cCDNUpgradeLevels)
