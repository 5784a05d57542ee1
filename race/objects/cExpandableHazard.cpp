/*
 * Drives a growth from OnEnable to self-deactivation: OnEnable rewinds the timer and scale, and
 * Update advances them until the time is up. Switching the object on again therefore starts a
 * fresh growth.
 */
#include "race/objects/cExpandableHazard.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/physics/Collider.h"
#include "race/objects/cFurnitureEffects.h"

void cExpandableHazard::DeclareFields(engine::FieldTable<cExpandableHazard>& f) {
    f.Add("m_StartScale", &cExpandableHazard::m_StartScale);
    f.Add("m_TargetScale", &cExpandableHazard::m_TargetScale);
    f.Add("m_ScaleMultiplier", &cExpandableHazard::m_ScaleMultiplier);
    f.Add("m_fExpandTime", &cExpandableHazard::m_fExpandTime);
}

void cExpandableHazard::OnEnable() {
    m_fExpandTimer = 0;
    m_fNormalisedTimer = 0;
    m_Scale = m_StartScale;
    transform().setLocalScale(m_Scale);
}

void cExpandableHazard::Update() {
    m_fExpandTimer += engine::Time::deltaTime();
    // With an expand time of 2, a timer of 0.5 gives 0.25. A time of 0 skips the division and goes
    // straight to 1.
    m_fNormalisedTimer = m_fExpandTime > 0 ? engine::Mathf::Clamp01(m_fExpandTimer / m_fExpandTime) : 1.0f;
    const float a = m_ScaleMultiplier.Evaluate(m_fNormalisedTimer);
    m_Scale = engine::Vector3::Lerp(m_StartScale, m_TargetScale, a);
    transform().setLocalScale(m_Scale);
    // Tested after the scale is set, so the curve's end value is applied before the object goes
    // off.
    if (m_fExpandTimer >= m_fExpandTime) gameObject().SetActive(false);
}

void cExpandableHazard::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Collision_Destructable")) cFurnitureEffects::PlayParentCollisionEffects(other);
}

JETRACE_COMPONENT(cExpandableHazard)
