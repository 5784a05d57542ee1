/*
 * Start resolves the property's ID and settles on one material instance; Update then advances the
 * time and writes it to that instance. Without an image or a renderer there is no instance and
 * Update does nothing.
 */
#include "presentation/scenery/cMaterialTimeProperty.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/ui/Image.h"
#include "presentation/scenery/cSharedMaterialTimeProperty.h"

void cMaterialTimeProperty::Start() {
    m_MaterialPropertyNameID = engine::Shader::PropertyToID(m_PropertyName);
    // The image goes first: the renderer then takes over its copy, and one SetFloat per frame
    // animates both.
    SetupImageMaterial();
    SetupRendererMaterial(false);
}

void cMaterialTimeProperty::SetupImageMaterial() {
    engine::ui::Image* image = m_Image.Get(gameObject());
    // An instance that already exists is kept, so a second call does not replace it.
    if (!image || m_MaterialInstance) return;
    const std::shared_ptr<engine::Material>& shared = image->material();
    // Working on a copy leaves the material that other images may share untouched; an image
    // without one gets a fresh "Default" material.
    m_MaterialInstance = std::make_shared<engine::Material>(shared ? *shared : engine::Material("Default"));
    image->setMaterial(m_MaterialInstance);
}

void cMaterialTimeProperty::SetupRendererMaterial(bool bForceChange) {
    engine::Renderer* r = m_Renderer.Get(gameObject());
    if (!r) return;
    if (m_MaterialInstance && !bForceChange) {
        r->setSharedMaterial(m_MaterialInstance);
        return;
    }
    r->material();  // the renderer's own instance now fills its first slot
    m_MaterialInstance = r->sharedMaterial();
}

void cMaterialTimeProperty::Update() {
    if (!m_MaterialInstance) return;
    m_CurrentTime = cSharedMaterialTimeProperty::Wrap(m_CurrentTime + engine::Time::deltaTime() * m_TimeMultiplier, m_TimeMax);
    m_MaterialInstance->SetFloat(m_MaterialPropertyNameID, m_CurrentTime);
}

void cMaterialTimeProperty::DeclareFields(engine::FieldTable<cMaterialTimeProperty>& f) {
    f.Add("m_Image", &cMaterialTimeProperty::m_Image);
    f.Add("m_Renderer", &cMaterialTimeProperty::m_Renderer);
    f.Add("m_PropertyName", &cMaterialTimeProperty::m_PropertyName);
    f.Add("m_TimeMax", &cMaterialTimeProperty::m_TimeMax);
    f.Add("m_TimeMultiplier", &cMaterialTimeProperty::m_TimeMultiplier);
}

JETRACE_COMPONENT(cMaterialTimeProperty)
