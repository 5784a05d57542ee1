/*
 * Turns table rows into integer cells and finds them by deck number. OnDataChanged replaces the
 * rows, so a pointer from GetData must not be kept across it.
 */
#include "data/remote/cCDNDecksConfiguration.h"

#include "engine/objects/ComponentType.h"

cCDNDecksConfiguration::cData::cData(const engine::JsonReader& row) {
    ReadValue(id, row, "id");
    ReadValue(duplicateCommons, row, "dCs");
    ReadValue(duplicateRares, row, "dRs");
    ReadValue(duplicateEpics, row, "dEs");
    ReadValue(newCommons, row, "nCs");
    ReadValue(newRares, row, "nRs");
    ReadValue(newEpics, row, "nEs");
}

void cCDNDecksConfiguration::OnDataChanged(const engine::JsonReader& array) { RebuildRows(m_Data, array); }

const cCDNDecksConfiguration::cData* cCDNDecksConfiguration::GetData(std::int32_t deckIndex) const {
    for (const cData& row : m_Data)
        if (row.id.initialised && row.id.value == deckIndex) return &row;
    return nullptr;
}

JETRACE_COMPONENT(cCDNDecksConfiguration)
