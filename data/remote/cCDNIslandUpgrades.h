#pragma once
// Remote table AQUA2_ISLAND_UPGRADES: the coin prices of the house and props upgrades of
// each island, one row per price list ("ruko_house", "ruko_props", ...). The tuning table
// takes them (cTweakablesRemoteConfig::UpdateIslandData).
#include <string_view>
#include <vector>

#include "data/remote/cCDNData.h"
#include "data/remote/cCDNDataConverter.h"

class cCDNIslandUpgrades : public cCDNData {
public:
    class cData : public cCDNDataConverter {
    public:
        explicit cData(const engine::JsonReader& row);
        stringValue island;   // "i": the price list's id
        intList coinPrices;   // "cPs"
    };

    cCDNIslandUpgrades() : cCDNData(eType::AQUA2_ISLAND_UPGRADES) {}

    std::vector<cData> m_Data;

    // Rebuilds the rows, then updates the registered tuning table's island prices.
    void OnDataChanged(const engine::JsonReader& array) override;
    // The first row whose "i" equals the id ignoring letter case; null when none.
    const cData* GetData(std::string_view island) const;

    static void DeclareFields(engine::FieldTable<cCDNIslandUpgrades>& f) { DeclareTypeField(f); }
};
