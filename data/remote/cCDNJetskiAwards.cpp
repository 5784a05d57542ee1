/*
 * Keeps card numbers by unlock group and has the jetski catalogue updated after each rebuild.
 */
#include "data/remote/cCDNJetskiAwards.h"

#include "data/catalogue/cJetskiDataRemoteUpdate.h"
#include "engine/objects/ComponentType.h"
#include "progression/cMetagameManager.h"

cCDNJetskiAwards::cData::cData(const engine::JsonReader& row) {
    ReadValue(unlockGroup, row, "uG");
    ReadValue(cardsPerJetski, row, "cPJ");
}

void cCDNJetskiAwards::OnDataChanged(const engine::JsonReader& array) {
    RebuildRows(m_Data, array);
    if (cJetskiData* jetskis = cMetagameManager::RegisteredJetskiData()) cJetskiDataRemoteUpdate::UpdateJetskiAwards(*jetskis);
}

const cCDNJetskiAwards::cData* cCDNJetskiAwards::GetData(std::int32_t unlockGroup) const {
    for (const cData& row : m_Data) {
        // GetValue leaves -1 in place when the cell is unread or remote values are switched off,
        // so the row is skipped; the >= 0 test stops a search for -1 from matching it.
        std::int32_t group = -1;
        row.unlockGroup.GetValue(group);
        if (group >= 0 && group == unlockGroup) return &row;
    }
    return nullptr;
}

JETRACE_COMPONENT(cCDNJetskiAwards)
