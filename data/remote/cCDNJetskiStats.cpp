/*
 * Holds the per-jetski rows of a remote table. New data rebuilds the rows first and then has the
 * catalogue pull them, so the catalogue reads the new rows rather than the old ones.
 */
#include "data/remote/cCDNJetskiStats.h"

#include "data/catalogue/cJetskiDataRemoteUpdate.h"
#include "engine/objects/ComponentType.h"
#include "progression/cMetagameManager.h"

cCDNJetskiStats::cData::cData(const engine::JsonReader& row) {
    ReadValue(jetskiIndex, row, "jI");
    ReadValue(dropRateDeck, row, "dRD");
    ReadValue(name, row, "n");
    ReadValue(rarity, row, "r");
    ReadValue(ability, row, "a");
    ReadValues(speeds, row, "ss");
    ReadValues(accelerations, row, "as");
    ReadValues(AIWeights, row, "AIWs");
    ReadValues(normalisedSpeeds, row, "nSs");
    ReadValues(normalisedAccelerations, row, "nAs");
}

void cCDNJetskiStats::OnDataChanged(const engine::JsonReader& array) {
    RebuildRows(m_Data, array);
    if (cJetskiData* jetskis = cMetagameManager::RegisteredJetskiData()) cJetskiDataRemoteUpdate::UpdateJetskiStats(*jetskis);
}

const cCDNJetskiStats::cData* cCDNJetskiStats::GetData(Enums::eJetski jetski) const {
    for (const cData& row : m_Data) {
        // Reset for each row: a cell that writes nothing leaves NOT_SET, so its row cannot match
        // by a value left from the row before. Asking for NOT_SET itself gives null.
        Enums::eJetski named = Enums::eJetski::NOT_SET;
        row.jetskiIndex.GetValue(named);
        if (named != Enums::eJetski::NOT_SET && named == jetski) return &row;
    }
    return nullptr;
}

JETRACE_COMPONENT(cCDNJetskiStats)
