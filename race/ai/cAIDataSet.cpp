/*
 * Loads four AI data sets and one brain block from a content document, handing the built-in set to
 * the loader alongside the path. Read fills the members by field name, and Validate checks them.
 */
#include "race/ai/cAIDataSet.h"

cAIDataSet cAIDataSet::Load(const std::string& path) { return LoadContentAsset(path, BuiltIn(), "AI data"); }

const cAIDataSet& cAIDataSet::BuiltIn() { return BuiltInContentAsset<cAIDataSet>(RESOURCE_PATH); }

void cAIDataSet::Read(cContentReader& reader, const nlohmann::json& doc) {
    cContentObject o(reader, doc);
    o.Field("AI_1", m_AI_1);
    o.Field("AI_2", m_AI_2);
    o.Field("m_AutoplayAIData", m_AutoplayAIData);
    o.Field("m_TutorialAIData", m_TutorialAIData);
    o.Field("m_Brain", m_Brain);
    o.Finish();
}

void cAIDataSet::Validate(cContentReader& reader) const {
    const std::pair<const char*, const sAIData*> sets[] = {
        {"AI_1", &m_AI_1}, {"AI_2", &m_AI_2}, {"m_AutoplayAIData", &m_AutoplayAIData}, {"m_TutorialAIData", &m_TutorialAIData}};
    for (const auto& [name, data] : sets) {
        // The scope lives for one pass of the loop, so each set is checked under its own name.
        cContentReader::Scope scope(reader, name);
        data->Validate(reader);
    }
    cContentReader::Scope scope(reader, "m_Brain");
    m_Brain.Validate(reader);
}
