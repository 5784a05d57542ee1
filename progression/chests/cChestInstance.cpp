/*
 * Readies a chest model for repeated use: Awake looks up its parts once, and Reset then switches,
 * reparents and poses it for each new place.
 */
#include "progression/chests/cChestInstance.h"

#include "engine/animation/Animator.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "presentation/scenery/cFishGlobalFlock.h"

JETRACE_COMPONENT(cChestInstance)

void cChestInstance::Awake() {
    m_Animator = GetComponentInChildren<engine::Animator>(true);
    m_FishFlock = GetComponentInChildren<cFishGlobalFlock>(true);
}

void cChestInstance::ResetTransform() {
    engine::Transform& t = transform();
    t.setLocalPosition(engine::Vector3::zero());
    t.setLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    t.setLocalScale(engine::Vector3::one());
}

void cChestInstance::Reset(engine::Transform* parent, bool bActive, bool bUseChestAnimations) {
    gameObject().SetActive(bActive);
    transform().SetParent(parent, false);
    // Needed besides OnEnable, which does not run for a model that is being deactivated or was
    // active already.
    ResetTransform();
    m_bChestAnimations = bUseChestAnimations;
    // The flag is stored for an inactive model too, but its animator is left alone.
    if (!bActive) return;
    if (engine::Animator* animator = m_Animator.get(); animator && animator->runtimeAnimatorController())
        animator->SetBool(USE_CHEST_ANIMATIONS, bUseChestAnimations);
}
