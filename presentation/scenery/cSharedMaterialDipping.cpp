/*
 * Keeps two private copies of each listed shared material, one with its own look and one with the
 * dipping shader, and switches by copying one of them back into the shared material. Awake builds
 * the groups from content with both copies still null, and Start fills them in. Water colours go
 * into the dipped copies, so they reach the shared materials through EnableDipping.
 */
#include "presentation/scenery/cSharedMaterialDipping.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Resources.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/utilities/Log.h"
#include "presentation/scenery/cMaterialEffectsContent.h"

using engine::Material;

void cSharedMaterialDipping::Awake() {
    Main::SharedMaterialDipping = this;
    Main::ClassInitialised(this);
    TakeGroups(cMaterialEffectsContent::Load(m_MaterialList));
}

void cSharedMaterialDipping::LoadGroups(const nlohmann::json& doc, std::vector<std::string>& problems) {
    cMaterialEffectsContent content;
    // Problems are appended to the caller's list, and a document with even one leaves the present
    // groups untouched.
    const std::vector<std::string> found = ReadContentJson(m_MaterialList, doc, content);
    problems.insert(problems.end(), found.begin(), found.end());
    if (found.empty()) TakeGroups(content);
}

void cSharedMaterialDipping::TakeGroups(const cMaterialEffectsContent& content) {
    m_MaterialGroups.clear();
    for (const cMaterialEffectsContent::sGroup& g : content.m_MaterialGroups) {
        cMaterialGroup group;
        group.m_Island = g.m_Island;
        for (const cMaterialEffectsContent::sDipping& s : g.m_SharedMaterials)
            group.m_SharedMaterials.push_back({Material::Shared(s.m_SharedMaterial), engine::Shader::Find(s.m_DippingShader), nullptr, nullptr});
        group.m_MaterialCount = static_cast<int>(group.m_SharedMaterials.size());
        m_MaterialGroups.push_back(std::move(group));
    }
    m_nMaterialGroupCount = static_cast<int>(m_MaterialGroups.size());
}

void cSharedMaterialDipping::Start() {
    for (cMaterialGroup& g : m_MaterialGroups)
        for (cMaterialSetup& s : g.m_SharedMaterials) {
            // A separate material, so the dipping shader and water colours can be set here without
            // changing what is on screen.
            s.m_DippedMaterial = std::make_shared<Material>(*s.m_SharedMaterial);
            s.m_DippedMaterial->setShader(s.m_DippingShader);
            // This must be taken before the first EnableDipping, because TakeForm overwrites the
            // shared material in place and DisableDipping has no other source for the old look.
            s.m_OriginalMaterial = std::make_shared<Material>(*s.m_SharedMaterial);
        }
    UpdateWaterColourProperties();
}

void cSharedMaterialDipping::UpdateWaterColourProperties() {
    const auto* record = Main::SaveDataPlayer();
    // Without a save record the selection is NONE, so just the groups meant for every island are
    // recoloured.
    const Enums::eIsland selected = record ? record->IslandSelected() : Enums::eIsland::NONE;
    for (cMaterialGroup& g : m_MaterialGroups) {
        if (g.m_Island != Enums::eIsland::NONE && g.m_Island != selected) continue;
        for (cMaterialSetup& s : g.m_SharedMaterials)
            if (s.m_DippedMaterial) {
                s.m_DippedMaterial->SetColor("_WaterDark", m_WaterDarkColor);
                s.m_DippedMaterial->SetColor("_WaterLight", m_WaterLightColor);
            }
    }
}

void cSharedMaterialDipping::MimicWaterMaterial(const Material& water) {
    // The colours are kept in members as well, so a later UpdateWaterColourProperties can apply
    // them again without the water material.
    m_WaterDarkColor = water.GetColor("_WaterDark");
    m_WaterLightColor = water.GetColor("_WaterLight");
    UpdateWaterColourProperties();
}

namespace {
void TakeForm(cSharedMaterialDipping& d, bool dipped) {
    for (auto& g : d.m_MaterialGroups)
        for (auto& s : g.m_SharedMaterials) {
            const auto& form = dipped ? s.m_DippedMaterial : s.m_OriginalMaterial;
            // Before Start the forms are still null, and such an entry is skipped.
            if (!form || !s.m_SharedMaterial) continue;
            // The material object itself is changed, not the pointer to it, so whatever else holds
            // this object switches along with it.
            s.m_SharedMaterial->setShader(form->shader());
            s.m_SharedMaterial->CopyPropertiesFromMaterial(*form);
        }
    d.m_bDipped = dipped;
}
}  // namespace

void cSharedMaterialDipping::EnableDipping() { TakeForm(*this, true); }
void cSharedMaterialDipping::DisableDipping() { TakeForm(*this, false); }

void cSharedMaterialDipping::DeclareFields(engine::FieldTable<cSharedMaterialDipping>& f) {
    f.Add("m_MaterialList", &cSharedMaterialDipping::m_MaterialList);
}

JETRACE_COMPONENT(cSharedMaterialDipping)
