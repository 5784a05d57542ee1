#pragma once
// Advances a looping "time" value on a list of shared materials and as a global shader value,
// publishes the three shoreline offsets as global shader vectors, and swaps materials and skybox
// textures between their low-end and high-end forms when the quality level changes. Registers
// itself in Main. The lists are content: the "m_SharedMaterials" and "m_MaterialToSwap" sections
// of the file named by m_MaterialList (cMaterialEffectsContent).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

class cMaterialEffectsContent;
namespace engine {
class Material;
}

class cSharedMaterialTimeProperty : public engine::Component {
public:
    struct cMaterialSetup {
        std::string m_Name = "Material name";
        std::string m_PropertyName = "_MaterialTime";
        float m_TimeMax = 1, m_CurrentTime = 0, m_TimeMultiplier = 1, m_TimeInterval = 0;
        int m_PropertyNameID = 0;
        std::shared_ptr<engine::Material> m_SharedMaterial;
        bool m_bUsingInterval = false;
        float m_fCurrentInterval = 0;
        // One frame of Δ seconds (see the class note in the source).
        void Advance(float dt);
    };
    struct cMaterialSwap {
        std::shared_ptr<engine::Material> m_ReferenceMaterial, m_LowQualityMaterial, m_HighQualityMaterial;
        std::string m_HighEndSkyboxPath, m_LowEndSkyboxPath;
    };

    std::string m_MaterialList = "Data/MaterialEffects";
    bool m_UseGlobalValue = false;
    std::string m_GlobalPropertyName = "_MaterialTime";
    float m_GlobalTimeMultiplier = 1, m_GlobalMaxTime = 1;
    int m_nGlobalMaterialTimeID = 0;
    float m_fGlobalCurrentTime = 0;
    engine::ui::ObjectLink<engine::GameObject> m_WakeMaskTransform, m_WetSandMaskTransform, m_CausticsTransform;
    int m_ShorelineWakeOffsetProperty = 0, m_ShorelineWetSandOffsetProperty = 0, m_ShorelineCausticsOffsetProperty = 0;
    std::vector<cMaterialSetup> m_SharedMaterials;
    std::vector<cMaterialSwap> m_MaterialToSwap;
    int m_nMaterialsCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Every swap takes its high-quality form at HIGH, else its low-quality form.
    void UpdateMaterialsBasedOnQuality();
    void UseForm(cMaterialSwap& swap, bool high);
    // The skybox paths of a swap whose reference material is a skybox: "SkyboxTextures/" + its
    // main texture's name (without a trailing "_LOW_END"), and that + "_LOW_END".
    static void DeriveSkyboxPaths(cMaterialSwap& swap);
    // A looping time after Δ × multiplier: wrapped into 0 … max, and 0 when max is 0 or less.
    static float Wrap(float time, float max);

    // Takes the two sections of a material list document when it has no problem; the problems
    // ("<field path>: <problem>") go to `problems` and leave the lists as they were.
    void LoadLists(const nlohmann::json& doc, std::vector<std::string>& problems);
    void TakeLists(const cMaterialEffectsContent& content);
    static void DeclareFields(engine::FieldTable<cSharedMaterialTimeProperty>& f);
};
