#pragma once
// Remote table AQUA2_JETSKI_ABILITIES: the numeric values of the jetski abilities, one row
// per modifier name ("aM") with the value for a racer that has the ability ("m") and for one
// that has not ("dV"). The jetski catalogue takes them
// (cJetskiDataRemoteUpdate::UpdateAbilityModifiers).
#include <string_view>
#include <vector>

#include "data/remote/cCDNData.h"
#include "data/remote/cCDNDataConverter.h"

class cCDNJetskiAbilities : public cCDNData {
public:
    class cData : public cCDNDataConverter {
    public:
        explicit cData(const engine::JsonReader& row);
        stringValue abilityModifier;  // "aM"
        floatValue modifier;          // "m"
        floatValue defaultValue;      // "dV"
    };

    cCDNJetskiAbilities() : cCDNData(eType::AQUA2_JETSKI_ABILITIES) {}

    std::vector<cData> m_Data;

    // Rebuilds the rows, then updates the catalogue's ability values when there is a catalogue.
    void OnDataChanged(const engine::JsonReader& array) override;
    // The first row whose "aM" equals the name ignoring letter case; null when none.
    const cData* GetData(std::string_view abilityModifier) const;

    static void DeclareFields(engine::FieldTable<cCDNJetskiAbilities>& f) { DeclareTypeField(f); }
};
