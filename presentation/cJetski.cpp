/*
 * Finds the model's animator and wings and switches the animator to the race controller.
 * References that are already set are kept; the searches fill only empty ones.
 */
#include "presentation/cJetski.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "presentation/cBiplaneWings.h"

void cJetski::DeclareFields(engine::FieldTable<cJetski>& f) {
    f.Add("m_Type", &cJetski::m_Type);
    f.Add("m_CharacterHolder", &cJetski::m_CharacterHolder);
}

void cJetski::Awake() {
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    if (!m_BiplaneWings) m_BiplaneWings = GetComponentInChildren<cBiplaneWings>(true);
    m_CharacterHolder.Get(gameObject());
}

void cJetski::SetRaceAnimator() {
    m_bRaceAnimator = true;
    // Repeats the lookup from Awake, so the call also works while the reference is still empty.
    // With no animator, only the flag changes.
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = m_Animator.get()) animator->setRuntimeAnimatorController(engine::AnimatorController::Load("Animators/Racer"));
}

JETRACE_COMPONENT(cJetski)
