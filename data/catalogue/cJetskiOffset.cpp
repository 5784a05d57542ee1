/*
 * Holds a table of per-jetski model offsets, loaded from an asset with a built-in fallback, and
 * finds entries by a linear search in which the first match wins. Validate() therefore reports
 * later duplicates.
 */
#include "data/catalogue/cJetskiOffset.h"

#include <set>

cJetskiOffset::sOffset cJetskiOffset::GetOffset(Enums::eJetski type) const {
    for (const sOffset& offset : m_Offsets)
        if (offset.type == type) return offset;
    // The default entry carries type JETSKI_1 whatever jetski was asked for, so callers should not
    // read the type back from the result.
    return sOffset{};
}

cJetskiOffset cJetskiOffset::Load(const std::string& path) {
    return LoadContentAsset(path, BuiltIn(), "jetski offset table");
}

const cJetskiOffset& cJetskiOffset::BuiltIn() { return BuiltInContentAsset<cJetskiOffset>(RESOURCE_PATH); }

void cJetskiOffset::Read(cContentReader& reader, const nlohmann::json& doc) {
    cContentObject o(reader, doc);
    o.Field("m_Offsets", m_Offsets);
    o.Finish();
}

void cJetskiOffset::Validate(cContentReader& reader) const {
    std::set<Enums::eJetski> seen;
    cContentReader::Scope scope(reader, "m_Offsets");
    for (size_t i = 0; i < m_Offsets.size(); ++i) {
        cContentReader::Scope index(reader, i);
        cContentReader::Scope field(reader, "type");
        const Enums::eJetski type = m_Offsets[i].type;
        const int value = static_cast<int>(type);
        // The range test comes first, so an invalid type never enters `seen`. An empty table
        // passes.
        if (value < 0 || value >= static_cast<int>(Enums::eJetski::COUNT))
            reader.Fail(engine::EnumToString(type) + " is not a jetski of the catalogue");
        else if (!seen.insert(type).second)
            reader.Fail(engine::EnumToString(type) + " has an earlier entry, which is the one used");
    }
}
