/*
 * Keeps price lists under text ids and starts a tuning update after each rebuild. Without a
 * registered tuning table the rows are still there for GetData.
 */
#include "data/remote/cCDNIslandUpgrades.h"

#include "core/Main.h"
#include "data/tuning/cTweakablesManager.h"
#include "data/tuning/cTweakablesRemoteConfig.h"
#include "engine/objects/ComponentType.h"

cCDNIslandUpgrades::cData::cData(const engine::JsonReader& row) {
    ReadValue(island, row, "i");
    ReadValues(coinPrices, row, "cPs");
}

void cCDNIslandUpgrades::OnDataChanged(const engine::JsonReader& array) {
    RebuildRows(m_Data, array);
    if (cTweakablesManager* tweakables = Main::TweakablesManager.get()) cTweakablesRemoteConfig::UpdateIslandData(*tweakables);
}

const cCDNIslandUpgrades::cData* cCDNIslandUpgrades::GetData(std::string_view island) const {
    // An unread "i" leaves empty text, which matches only an empty id; a later duplicate is not
    // reached.
    for (const cData& row : m_Data)
        if (cCDNDataConverter::EqualsIgnoreCase(row.island.value, island)) return &row;
    return nullptr;
}

JETRACE_COMPONENT(cCDNIslandUpgrades)
