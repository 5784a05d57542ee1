/*
 * Turns the rows of a remote JSON table into typed cells and hands one row's numbers to a racer's
 * AI data. OnDataChanged fills m_Data, GetData scans it in order, and ApplyToAI copies from the
 * row found there. The pointer from GetData points into m_Data, so it must not be kept across a
 * later OnDataChanged.
 */
#include "data/remote/cCDNAiBehaviour.h"

#include "engine/objects/ComponentType.h"

cCDNAiBehaviour::cData::cData(const engine::JsonReader& row) {
    ReadValue(aI, row, "aI");
    ReadValue(destructibleIgnoreProbability, row, "dIP");
    ReadValue(indestructibleIgnoreProbability, row, "iIP");
    ReadValue(slowdownIgnoreProbability, row, "sIP");
    ReadValue(wobbleIgnoreProbability, row, "wIP");
    ReadValue(rewardIgnoreProbability, row, "rIP");
    ReadValue(powerupIgnoreProbability, row, "pIP");
}

void cCDNAiBehaviour::OnDataChanged(const engine::JsonReader& array) { RebuildRows(m_Data, array); }

const cCDNAiBehaviour::cData* cCDNAiBehaviour::GetData(std::string_view ai) const {
    for (const cData& row : m_Data)
        if (cCDNDataConverter::EqualsIgnoreCase(row.aI.value, ai)) return &row;
    return nullptr;
}

bool cCDNAiBehaviour::ApplyToAI(std::string_view aiName, float& destructibleHazardIgnoreProbability,
                                float& indestructibleHazardIgnoreProbability, float& slowdownHazardIgnoreProbability,
                                float& wobbleHazardIgnoreProbability, float& rewardIgnoreProbability,
                                float& powerupIgnoreProbability) const {
    const cData* row = GetData(aiName);
    // Without a matching row all six targets keep the values the caller passed in.
    if (!row) return false;
    // Each cell writes to its own target, so one unread cell does not hold back the other five.
    row->destructibleIgnoreProbability.GetValue(destructibleHazardIgnoreProbability);
    row->indestructibleIgnoreProbability.GetValue(indestructibleHazardIgnoreProbability);
    row->slowdownIgnoreProbability.GetValue(slowdownHazardIgnoreProbability);
    row->wobbleIgnoreProbability.GetValue(wobbleHazardIgnoreProbability);
    row->rewardIgnoreProbability.GetValue(rewardIgnoreProbability);
    row->powerupIgnoreProbability.GetValue(powerupIgnoreProbability);
    // True says only that the row exists, even if none of its probabilities was read.
    return true;
}

JETRACE_COMPONENT(cCDNAiBehaviour)
