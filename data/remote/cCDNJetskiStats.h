#pragma once
// Remote table AQUA2_JETSKI_STATS: per jetski ("jI", an eJetski name) its chest deck, rarity,
// ability and per-level speeds, accelerations, loadout points and displayed values. The
// jetski catalogue takes them (cJetskiDataRemoteUpdate::UpdateJetskiStats).
#include <vector>

#include "core/Enums.h"
#include "data/remote/cCDNData.h"
#include "data/remote/cCDNDataConverter.h"

class cCDNJetskiStats : public cCDNData {
public:
    class cData : public cCDNDataConverter {
    public:
        explicit cData(const engine::JsonReader& row);
        enumValue jetskiIndex;               // "jI" (Enums::eJetski)
        intValue dropRateDeck;               // "dRD"
        stringValue name;                    // "n" (read, not applied)
        enumValue rarity;                    // "r" (Enums::eJetskiRarity)
        enumValue ability;                   // "a" (Enums::eJetskiAbilities)
        floatList speeds;                    // "ss"
        floatList accelerations;             // "as"
        intList AIWeights;                   // "AIWs"
        floatList normalisedSpeeds;          // "nSs"
        floatList normalisedAccelerations;   // "nAs"
    };

    cCDNJetskiStats() : cCDNData(eType::AQUA2_JETSKI_STATS) {}

    std::vector<cData> m_Data;

    // Rebuilds the rows, then updates the catalogue's jetskis when there is a catalogue.
    void OnDataChanged(const engine::JsonReader& array) override;
    // The first row whose "jI", applied, names the jetski (letter case ignored); null when
    // none, and always none while the local-only switch is on.
    const cData* GetData(Enums::eJetski jetski) const;

    static void DeclareFields(engine::FieldTable<cCDNJetskiStats>& f) { DeclareTypeField(f); }
};
