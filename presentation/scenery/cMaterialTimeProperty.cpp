#include "presentation/scenery/cMaterialTimeProperty.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "presentation/scenery/cSharedMaterialTimeProperty.h"

void cMaterialTimeProperty::Start() {
    m_MaterialPropertyNameID = engine::Shader::PropertyToID(m_PropertyName);
    engine::Renderer* r = m_Renderer.Get(gameObject());
    m_MaterialInstance = r ? r->material() : nullptr;
}

void cMaterialTimeProperty::Update() {
    engine::Renderer* r = m_Renderer.get();
    if (!r || !m_MaterialInstance) return;
    m_CurrentTime = cSharedMaterialTimeProperty::Wrap(m_CurrentTime + engine::Time::deltaTime() * m_TimeMultiplier, m_TimeMax);
    r->material()->SetFloat(m_MaterialPropertyNameID, m_CurrentTime);
}

void cMaterialTimeProperty::DeclareFields(engine::FieldTable<cMaterialTimeProperty>& f) {
    f.Add("m_Renderer", &cMaterialTimeProperty::m_Renderer);
    f.Add("m_PropertyName", &cMaterialTimeProperty::m_PropertyName);
    f.Add("m_TimeMax", &cMaterialTimeProperty::m_TimeMax);
    f.Add("m_TimeMultiplier", &cMaterialTimeProperty::m_TimeMultiplier);
}

JETRACE_COMPONENT(cMaterialTimeProperty)
