/*
 * Compares the quality level with a threshold once, in Awake, and then disables one component or
 * deactivates the whole object.
 */
#include "presentation/scenery/cDisableBasedOnQuality.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

JETRACE_COMPONENT(cDisableBasedOnQuality)

void cDisableBasedOnQuality::DeclareFields(engine::FieldTable<cDisableBasedOnQuality>& f) {
    f.Add("m_ScriptToDisable", &cDisableBasedOnQuality::m_ScriptToDisable);
    f.Add("m_ScriptType", &cDisableBasedOnQuality::m_ScriptType);
    f.Add("m_DisableBelow", &cDisableBasedOnQuality::m_DisableBelow);
}

void cDisableBasedOnQuality::Awake() {
    const cQualityManager* quality = Main::QualityManager.get();
    const cQualityManager::eQuality level = quality ? quality->GetQualityLevel() : cQualityManager::HIGH;
    // The threshold itself is good enough; a missing quality manager counts as HIGH.
    if (level >= m_DisableBelow) return;
    if (engine::GameObject* holder = m_ScriptToDisable.Get(gameObject()); holder && !m_ScriptType.empty()) {
        for (const auto& component : holder->components())
            if (component->TypeName() == m_ScriptType) {
                component->SetEnabled(false);
                return;
            }
        // A linked object without a component of that type changes nothing; hiding is the fallback
        // for a missing link or type name.
        return;
    }
    gameObject().SetActive(false);
}
