/*
 * Entering the state attaches a character that is looked up once and cached, passing the flag
 * loaded by ReadFields.
 */
#include "presentation/scenery/cAttachToIsland.h"

#include "engine/animation/Animator.h"
#include "progression/characters/cCharacter.h"

JETRACE_STATE_BEHAVIOUR(cAttachToIsland)

void cAttachToIsland::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // The lookup is never retried: if it finds no character, later entries do nothing.
    if (!m_bLooked) {
        m_bLooked = true;
        m_Character = animator.GetComponent<cCharacter>();
    }
    if (cCharacter* character = m_Character.get()) character->AttachToIsland(m_bForce);
}

bool cAttachToIsland::ReadFields(const nlohmann::json& fields, std::string& error) {
    return ReadBoolField(fields, "m_bForce", m_bForce, error);
}
