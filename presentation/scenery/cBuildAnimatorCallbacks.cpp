/*
 * Both state callbacks reach the character through one lazy lookup: whichever runs first does the
 * search and the other reuses the result.
 */
#include "presentation/scenery/cBuildAnimatorCallbacks.h"

#include "engine/animation/Animator.h"
#include "progression/characters/cCharacter.h"

JETRACE_STATE_BEHAVIOUR(cBuildAnimatorCallbacks)

cCharacter* cBuildAnimatorCallbacks::Character(engine::Animator& animator) {
    // A failed lookup counts as done too, so a character added to the object later is not found.
    if (!m_bLooked) {
        m_bLooked = true;
        m_Character = animator.GetComponent<cCharacter>();
    }
    return m_Character.get();
}

void cBuildAnimatorCallbacks::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    cCharacter* character = Character(animator);
    if (character && m_bActivateHammerFX) character->SetHammerPFXVisible(true);
}

void cBuildAnimatorCallbacks::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // Hides the effect whatever m_bActivateHammerFX says.
    if (cCharacter* character = Character(animator)) character->SetHammerPFXVisible(false);
}

bool cBuildAnimatorCallbacks::ReadFields(const nlohmann::json& fields, std::string& error) {
    return ReadBoolField(fields, "m_bActivateHammerFX", m_bActivateHammerFX, error);
}
