#include "progression/characters/cCharacter.h"

#include "core/Main.h"
#include "core/input/cInputManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "progression/islands/cIslandManager.h"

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
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = m_Animator.get()) animator->setRuntimeAnimatorController(engine::AnimatorController::Load("Animators/Racer"));
}

void cCharacter::SetResultsAnimator() {
    m_bRaceAnimator = false;
    m_fOpacity = 1;
    m_fWhiteness = 0;
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = m_Animator.get())
        animator->setRuntimeAnimatorController(engine::AnimatorController::Load("Animators/CharacterResults"));
}

void cCharacter::AttachToIsland(bool bForce) {
    cIslandManager* islands = Main::IslandManager.get();
    if (!bForce && islands && islands->m_IslandsUpgradeScreen.m_bCurrentlyUpgrading) return;
    if (engine::GameObject* holder = islands ? islands->m_CharacterHolder.get() : nullptr) {
        engine::Transform& t = transform();
        t.SetParent(&holder->transform(), false);
        t.setLocalPosition(engine::Vector3::zero());
        t.setLocalRotation(engine::Quaternion::identity());
        t.setLocalScale(engine::Vector3(1, 1, 1));
    }
    if (cInputManager* input = Main::InputManager.get()) input->SetEventSystemEnabled(true);
}

JETRACE_COMPONENT(cCharacter)
