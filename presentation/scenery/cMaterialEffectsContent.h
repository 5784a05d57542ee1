#pragma once
// The material lists file ("Data/MaterialEffects"): the looping time values and the quality
// swaps of cSharedMaterialTimeProperty and the dipping groups of cSharedMaterialDipping, as
// names. Read through the content reader and built into the game as well: a file with a problem
// (a root or an entry that is no object, a missing or unknown member, a value of the wrong kind)
// is refused with the field named and the built-in lists are used.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Enums.h"
#include "data/cContentReader.h"

class cMaterialEffectsContent {
public:
    static constexpr const char* RESOURCE_PATH = "Data/MaterialEffects";

    struct sTimeValue {
        std::string m_Name = "Material name";
        std::string m_SharedMaterial;
        std::string m_PropertyName = "_MaterialTime";
        float m_TimeMax = 1, m_TimeMultiplier = 1, m_TimeInterval = 0;
    };
    struct sSwap {
        std::string m_ReferenceMaterial, m_LowQualityMaterial, m_HighQualityMaterial, m_MainTexture;
    };
    struct sDipping {
        std::string m_SharedMaterial, m_DippingShader;
    };
    struct sGroup {
        Enums::eIsland m_Island = Enums::eIsland::NONE;  // NONE: every island
        std::vector<sDipping> m_SharedMaterials;
    };

    std::vector<sTimeValue> m_SharedMaterials;
    std::vector<sSwap> m_MaterialToSwap;
    std::vector<sGroup> m_MaterialGroups;

    void Read(cContentReader& reader, const nlohmann::json& doc);
    // Names that are set, times not negative, and a swap without both forms is a skybox with
    // a main texture (its forms are the texture's high- and low-end files).
    void Validate(cContentReader& reader) const;
    // The lists of the file at `path`, or the built-in ones when it is missing or has a problem.
    static cMaterialEffectsContent Load(const std::string& path);
};
