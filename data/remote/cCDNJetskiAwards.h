#pragma once
// Remote table AQUA2_JETSKI_AWARDS: per unlock group ("uG") the cards needed for the next new
// jetski ("cPJ"). The jetski catalogue takes them (cJetskiDataRemoteUpdate::UpdateJetskiAwards).
#include <cstdint>
#include <vector>

#include "data/remote/cCDNData.h"
#include "data/remote/cCDNDataConverter.h"

class cCDNJetskiAwards : public cCDNData {
public:
    class cData : public cCDNDataConverter {
    public:
        explicit cData(const engine::JsonReader& row);
        intValue unlockGroup;     // "uG"
        intValue cardsPerJetski;  // "cPJ"
    };

    cCDNJetskiAwards() : cCDNData(eType::AQUA2_JETSKI_AWARDS) {}

    std::vector<cData> m_Data;

    // Rebuilds the rows, then updates the catalogue's card counts when there is a catalogue.
    void OnDataChanged(const engine::JsonReader& array) override;
    // The first row whose "uG", applied, equals the group; null when none (always none while
    // the local-only switch is on).
    const cData* GetData(std::int32_t unlockGroup) const;

    static void DeclareFields(engine::FieldTable<cCDNJetskiAwards>& f) { DeclareTypeField(f); }
};
