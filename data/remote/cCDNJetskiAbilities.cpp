/*
 * Keeps ability values by modifier name and has the jetski catalogue updated after each rebuild.
 * Pointers from GetData end with the next rebuild.
 */
#include "data/remote/cCDNJetskiAbilities.h"

#include "data/catalogue/cJetskiDataRemoteUpdate.h"
#include "engine/objects/ComponentType.h"
#include "progression/cMetagameManager.h"

cCDNJetskiAbilities::cData::cData(const engine::JsonReader& row) {
    // The cells are read independently, so a row with an unreadable "m" can still supply its "dV".
    ReadValue(abilityModifier, row, "aM");
    ReadValue(modifier, row, "m");
    ReadValue(defaultValue, row, "dV");
}

void cCDNJetskiAbilities::OnDataChanged(const engine::JsonReader& array) {
    RebuildRows(m_Data, array);
    if (cJetskiData* jetskis = cMetagameManager::RegisteredJetskiData()) cJetskiDataRemoteUpdate::UpdateAbilityModifiers(*jetskis);
}

const cCDNJetskiAbilities::cData* cCDNJetskiAbilities::GetData(std::string_view abilityModifier) const {
    for (const cData& row : m_Data)
        if (cCDNDataConverter::EqualsIgnoreCase(row.abilityModifier.value, abilityModifier)) return &row;
    return nullptr;
}

JETRACE_COMPONENT(cCDNJetskiAbilities)
