#pragma once
// A second, "dipped" form of listed shared materials whose shader tints scenery with the current
// island's water colours, and the switch of the shared materials between their own form and the
// dipped one. Registers itself in Main. The groups are content: the "m_MaterialGroups" section of
// the file named by m_MaterialList (cMaterialEffectsContent).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"

class cMaterialEffectsContent;
namespace engine {
class Material;
class Shader;
}  // namespace engine

class cSharedMaterialDipping : public engine::Component {
public:
    struct cMaterialSetup {
        std::shared_ptr<engine::Material> m_SharedMaterial;
        std::shared_ptr<engine::Shader> m_DippingShader;
        std::shared_ptr<engine::Material> m_OriginalMaterial, m_DippedMaterial;
    };
    struct cMaterialGroup {
        Enums::eIsland m_Island = Enums::eIsland::NONE;  // NONE: every island
        std::vector<cMaterialSetup> m_SharedMaterials;
        int m_MaterialCount = 0;
    };

    std::string m_MaterialList = "Data/MaterialEffects";
    std::vector<cMaterialGroup> m_MaterialGroups;
    int m_nMaterialGroupCount = 0;
    engine::Color m_WaterDarkColor{0, 0, 0, 0}, m_WaterLightColor{0, 0, 0, 0};
    bool m_bDipped = false;

    void Awake() override;
    void Start() override;
    // Takes the water colours of the island's water material and recolours the dipped forms.
    void MimicWaterMaterial(const engine::Material& water);
    void EnableDipping();
    void DisableDipping();
    void UpdateWaterColourProperties();

    // As cSharedMaterialTimeProperty::LoadLists, for the "m_MaterialGroups" section.
    void LoadGroups(const nlohmann::json& doc, std::vector<std::string>& problems);
    void TakeGroups(const cMaterialEffectsContent& content);
    static void DeclareFields(engine::FieldTable<cSharedMaterialDipping>& f);
};
