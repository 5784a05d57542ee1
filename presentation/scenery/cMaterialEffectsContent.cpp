/*
 * Turns the JSON document into three lists of plain names and numbers, then checks what the types
 * alone cannot express. Read fills the lists through one cContentField specialisation per entry
 * type, and Validate reports problems under nested scopes that spell out the path to the entry.
 * Load ties the file to the built-in copy.
 */
#include "presentation/scenery/cMaterialEffectsContent.h"

using C = cMaterialEffectsContent;

// C++ requires an explicit specialisation to be declared before the first use that would
// instantiate it, so these stand above C::Read.
template <>
struct cContentField<C::sTimeValue> {
    static void Read(cContentReader& reader, const nlohmann::json& j, C::sTimeValue& out) {
        cContentObject o(reader, j);
        o.Field("m_Name", out.m_Name);
        o.Field("m_SharedMaterial", out.m_SharedMaterial);
        o.Field("m_PropertyName", out.m_PropertyName);
        o.Field("m_TimeMax", out.m_TimeMax);
        o.Field("m_TimeMultiplier", out.m_TimeMultiplier);
        o.Field("m_TimeInterval", out.m_TimeInterval, false);
        o.Finish();
    }
};

template <>
struct cContentField<C::sSwap> {
    static void Read(cContentReader& reader, const nlohmann::json& j, C::sSwap& out) {
        cContentObject o(reader, j);
        o.Field("m_ReferenceMaterial", out.m_ReferenceMaterial);
        // Either form may still be empty after reading; Validate decides whether the swap is
        // acceptable without it.
        o.Field("m_LowQualityMaterial", out.m_LowQualityMaterial, false);
        o.Field("m_HighQualityMaterial", out.m_HighQualityMaterial, false);
        o.Field("m_MainTexture", out.m_MainTexture, false);
        o.Finish();
    }
};

template <>
struct cContentField<C::sDipping> {
    static void Read(cContentReader& reader, const nlohmann::json& j, C::sDipping& out) {
        cContentObject o(reader, j);
        o.Field("m_SharedMaterial", out.m_SharedMaterial);
        o.Field("m_DippingShader", out.m_DippingShader);
        o.Finish();
    }
};

// Placed after the sDipping specialisation, because a group holds a list of such entries.
template <>
struct cContentField<C::sGroup> {
    static void Read(cContentReader& reader, const nlohmann::json& j, C::sGroup& out) {
        cContentObject o(reader, j);
        o.Field("m_Island", out.m_Island);
        o.Field("m_SharedMaterials", out.m_SharedMaterials);
        o.Finish();
    }
};

void C::Read(cContentReader& reader, const nlohmann::json& doc) {
    cContentObject o(reader, doc);
    o.Field("m_SharedMaterials", m_SharedMaterials, false);
    o.Field("m_MaterialToSwap", m_MaterialToSwap, false);
    o.Field("m_MaterialGroups", m_MaterialGroups, false);
    o.Finish();
}

void C::Validate(cContentReader& reader) const {
    {
        // The surrounding braces end this scope before the next list opens; otherwise that list's
        // problems would be reported under this name.
        cContentReader::Scope list(reader, "m_SharedMaterials");
        for (size_t i = 0; i < m_SharedMaterials.size(); ++i) {
            cContentReader::Scope at(reader, i);
            const sTimeValue& v = m_SharedMaterials[i];
            if (v.m_SharedMaterial.empty()) reader.Fail("m_SharedMaterial: names no material");
            // Zero is allowed for both, and the multiplier is not checked, so it may be negative.
            if (v.m_TimeMax < 0 || v.m_TimeInterval < 0) reader.Fail("m_TimeMax and m_TimeInterval must not be negative");
        }
    }
    {
        cContentReader::Scope list(reader, "m_MaterialToSwap");
        for (size_t i = 0; i < m_MaterialToSwap.size(); ++i) {
            cContentReader::Scope at(reader, i);
            const sSwap& s = m_MaterialToSwap[i];
            // The exception goes by name and is case-sensitive: a reference containing "Skybox"
            // passes without both forms, provided it names a main texture.
            const bool skybox = s.m_ReferenceMaterial.find("Skybox") != std::string::npos && !s.m_MainTexture.empty();
            if (s.m_ReferenceMaterial.empty()) reader.Fail("m_ReferenceMaterial: names no material");
            else if ((s.m_LowQualityMaterial.empty() || s.m_HighQualityMaterial.empty()) && !skybox)
                reader.Fail("a swap without both forms must be a skybox with a main texture");
        }
    }
    cContentReader::Scope list(reader, "m_MaterialGroups");
    for (size_t g = 0; g < m_MaterialGroups.size(); ++g) {
        cContentReader::Scope at(reader, g);
        const auto& entries = m_MaterialGroups[g].m_SharedMaterials;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].m_SharedMaterial.empty() || entries[i].m_DippingShader.empty()) {
                // These scopes are opened just for a failing entry, so that the message carries
                // both the group's and the entry's index.
                cContentReader::Scope materials(reader, "m_SharedMaterials");
                cContentReader::Scope entry(reader, i);
                reader.Fail("a dipping entry needs m_SharedMaterial and m_DippingShader");
            }
    }
}

// The fallback is the built-in copy of RESOURCE_PATH, even when another path is asked for.
C C::Load(const std::string& path) { return LoadContentAsset(path, BuiltInContentAsset<C>(RESOURCE_PATH), "copy of the material lists"); }

