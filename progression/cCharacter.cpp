/*
 * Exposes a rider's identity and purchase settings as fields, and gives its animator the race
 * controller when asked.
 */
#include "progression/cCharacter.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

void cCharacter::DeclareFields(engine::FieldTable<cCharacter>& f) {
    f.Add("m_Character", &cCharacter::m_Character);
    f.Add("m_Ability", &cCharacter::m_Ability);
    f.Add("m_PurchaseIDStem", &cCharacter::m_PurchaseIDStem);
}

void cCharacter::Awake() {
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
}

void cCharacter::SetRaceAnimator() {
    m_bRaceAnimator = true;
    // Repeated from Awake so this also works when no animator has been found yet; with none at
    // all, just the flag changes.
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = m_Animator.get()) animator->setRuntimeAnimatorController(engine::AnimatorController::Load("Animators/Racer"));
}

JETRACE_COMPONENT(cCharacter)
