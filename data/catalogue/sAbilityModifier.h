#pragma once
// One numeric jetski ability value (cJetskiData::sAbilityModifier): a racer whose jetski has the
// ability takes m_fModifier, every other racer m_fDefault. m_Name is the row key of the value in
// the remote abilities table.
#include <string>

#include "data/cContentReader.h"

struct sAbilityModifier {
    std::string m_Name;
    float m_fModifier = 0;
    float m_fDefault = 0;

    float Resolve(bool hasAbility) const { return hasAbility ? m_fModifier : m_fDefault; }
    bool operator==(const sAbilityModifier&) const = default;
};

template <>
struct cContentField<sAbilityModifier> {
    static void Read(cContentReader& reader, const nlohmann::json& j, sAbilityModifier& out) {
        cContentObject o(reader, j);
        o.Field("m_Name", out.m_Name);
        o.Field("m_fModifier", out.m_fModifier);
        o.Field("m_fDefault", out.m_fDefault);
        o.Finish();
    }
};
