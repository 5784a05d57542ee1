#pragma once
// Remote table AQUA2_UPGRADE_LEVELS: per jetski level (1 to 8) the cards to the next level
// and the coin cost of the upgrade. The jetski catalogue takes them
// (cJetskiDataRemoteUpdate::UpdateUpgradeLevels).
#include <cstdint>
#include <vector>

#include "data/remote/cCDNData.h"
#include "data/remote/cCDNDataConverter.h"

class cCDNUpgradeLevels : public cCDNData {
public:
    class cData : public cCDNDataConverter {
    public:
        explicit cData(const engine::JsonReader& row);
        intValue level;             // "l"
        intValue cardsToNextLevel;  // "cTNL"
        intValue upgradeCost;       // "uC"
    };

    cCDNUpgradeLevels() : cCDNData(eType::AQUA2_UPGRADE_LEVELS) {}

    std::vector<cData> m_Data;

    // Rebuilds the rows, then updates the catalogue's level costs when there is a catalogue.
    void OnDataChanged(const engine::JsonReader& array) override;
    // The first row whose "l" was read and equals the level; null when none (a row whose "l"
    // is missing or unreadable never matches).
    const cData* GetData(std::int32_t level) const;

    static void DeclareFields(engine::FieldTable<cCDNUpgradeLevels>& f) { DeclareTypeField(f); }
};
