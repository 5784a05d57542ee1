/*
 * Awake gathers the animator, the child mesh renderers and two shader property ids, and the
 * trigger and material calls then work from these. It has to run first: before it the renderer
 * list is empty and both ids are 0.
 */
#include "presentation/jetski/cBiplaneWings.h"

#include "engine/animation/Animator.h"
#include "engine/objects/ComponentType.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"

// Hashed once at static initialisation, so a trigger passes an integer and not a string.
const int cBiplaneWings::ANIM_PLANE_DEACTIVATE = engine::Animator::StringToHash("PlaneDeactivate");
const int cBiplaneWings::ANIM_PLANE_ACTIVATE = engine::Animator::StringToHash("PlaneActivate");
const int cBiplaneWings::ANIM_PLANE_TIMER_ACTIVATE = engine::Animator::StringToHash("PlaneTimerActivate");
const int cBiplaneWings::ANIM_PLANE_TIMER_DEACTIVATE = engine::Animator::StringToHash("PlaneTimerDeactivate");

void cBiplaneWings::Awake() {
    // An animator assigned beforehand is kept.
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    m_Renderers.clear();
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true)) m_Renderers.emplace_back(r);
    m_nRenderersLength = static_cast<int>(m_Renderers.size());
    m_OpacityPropertyID = engine::Shader::PropertyToID("_Opacity");
    m_WhitenessPropertyID = engine::Shader::PropertyToID("_WhiteOut");
}

// Does nothing when there is no animator.
void cBiplaneWings::Trigger(int id) {
    if (engine::Animator* animator = m_Animator.get()) animator->SetTrigger(id);
}

// Renderers destroyed since Awake are skipped, so the list needs no upkeep.
void cBiplaneWings::SetFloat(int id, float value) {
    for (const auto& ref : m_Renderers)
        if (engine::MeshRenderer* r = ref.get()) r->material()->SetFloat(id, value);
}

JETRACE_COMPONENT(cBiplaneWings)
