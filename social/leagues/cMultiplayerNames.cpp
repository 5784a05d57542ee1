/*
 * Reads the opponent list and checks that each record can be shown and told apart by name. Since
 * other data refers to records by position, inserting or removing one in the middle gives every
 * later index a different opponent.
 */
#include "social/leagues/cMultiplayerNames.h"

#include <set>

template <>
struct cContentField<cMultiplayerNames::sMultiplayerName> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cMultiplayerNames::sMultiplayerName& out) {
        cContentObject o(reader, j);
        o.Field("name", out.name);
        o.Field("countryCode", out.countryCode);
        o.Finish();
    }
};

namespace {
bool IsCountryCode(const std::string& code) {
    // Plain range comparisons keep the test to ASCII whatever the locale: "US" passes, while "us",
    // "U1" and "USA" fail. The size test comes first so that both characters exist when they are
    // read.
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}
}  // namespace

cMultiplayerNames cMultiplayerNames::Load(const std::string& path) { return LoadContentAsset(path, BuiltIn(), "opponent names"); }

const cMultiplayerNames& cMultiplayerNames::BuiltIn() { return BuiltInContentAsset<cMultiplayerNames>(RESOURCE_PATH); }

void cMultiplayerNames::Read(cContentReader& reader, const nlohmann::json& doc) {
    cContentObject o(reader, doc);
    o.Field("m_MultiplayerNames", m_MultiplayerNames);
    o.Finish();
}

void cMultiplayerNames::Validate(cContentReader& reader) const {
    cContentReader::Scope list(reader, "m_MultiplayerNames");
    if (static_cast<int>(m_MultiplayerNames.size()) < MIN_COUNT)
        reader.Fail("needs at least " + std::to_string(MIN_COUNT) + " records, has " + std::to_string(m_MultiplayerNames.size()));
    std::set<std::string> names;
    for (size_t i = 0; i < m_MultiplayerNames.size(); ++i) {
        const sMultiplayerName& record = m_MultiplayerNames[i];
        cContentReader::Scope at(reader, i);
        // Empty names never enter the set, so two of them are each reported as empty and not as
        // duplicates. The comparison is exact: names differing only in case count as different.
        if (record.name.empty()) {
            cContentReader::Scope field(reader, "name");
            reader.Fail("is empty");
        } else if (!names.insert(record.name).second) {
            cContentReader::Scope field(reader, "name");
            reader.Fail("'" + record.name + "' is listed twice");
        }
        // Tested apart from the name, so one record can report both faults.
        if (!IsCountryCode(record.countryCode)) {
            cContentReader::Scope field(reader, "countryCode");
            reader.Fail("'" + record.countryCode + "' is not two capital letters");
        }
    }
}
