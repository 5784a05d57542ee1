/*
 * Does all its work in Awake: it reads the quality level once, applies the switches that match it
 * and then disables itself. The switches are independent, so an object that has just been hidden
 * can still have its material and shadows changed.
 */
#include "presentation/scenery/cDisableOnQuality.h"

#include "core/Main.h"
#include "core/flow/cQualityManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "presentation/scenery/cMaterialTimeProperty.h"

JETRACE_COMPONENT(cDisableOnQuality)

namespace {
// The device's quality level; HIGH without a quality manager.
cQualityManager::eQuality Quality() {
    const cQualityManager* quality = Main::QualityManager.get();
    return quality ? quality->GetQualityLevel() : cQualityManager::HIGH;
}
}  // namespace

void cDisableOnQuality::DeclareFields(engine::FieldTable<cDisableOnQuality>& f) {
    f.Add("m_bDisableOnLow", &cDisableOnQuality::m_bDisableOnLow);
    f.Add("m_bDisableOnMedium", &cDisableOnQuality::m_bDisableOnMedium);
    f.Add("m_ShaderToSwap", &cDisableOnQuality::m_ShaderToSwap);
    f.Add("m_bDisableShadowsOnLowEnd", &cDisableOnQuality::m_bDisableShadowsOnLowEnd);
}

void cDisableOnQuality::Awake() {
    const cQualityManager::eQuality quality = Quality();
    if (quality == cQualityManager::LOW && m_bDisableOnLow) gameObject().SetActive(false);
    // With two levels "medium" is every level below HIGH.
    if (quality != cQualityManager::HIGH && m_bDisableOnMedium) gameObject().SetActive(false);
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    // The swap acts on the shared material, so other renderers that use the same material change
    // with it.
    if (quality == cQualityManager::LOW && renderer && !m_ShaderToSwap.empty()) {
        if (const auto& material = renderer->sharedMaterial())
            if (auto shader = engine::Shader::Find(m_ShaderToSwap)) material->setShader(shader);
        // The time property goes off whenever a swap is configured and the level is LOW, whatever
        // came of the shader lookup.
        if (cMaterialTimeProperty* time = GetComponent<cMaterialTimeProperty>()) time->SetEnabled(false);
    }
    // Here every level other than HIGH counts as low end, while the shader swap needs exactly LOW.
    if (quality != cQualityManager::HIGH && m_bDisableShadowsOnLowEnd && renderer) {
        renderer->castShadows = false;
        renderer->receiveShadows = false;
    }
    SetEnabled(false);
}
