/*
 * Turns entry into an animator state into one call on the character beside the animator;
 * ReadFields takes the choice of call from the state's JSON.
 */
#include "progression/title/cTitleCharacterAnimatorCallbacks.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/objects/FieldTable.h"
#include "progression/characters/cCharacter.h"

JETRACE_STATE_BEHAVIOUR(cTitleCharacterAnimatorCallbacks)

void cTitleCharacterAnimatorCallbacks::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // The lookup is made once even if it finds nothing, so a character added later is not picked
    // up.
    if (!m_bLooked) {
        m_bLooked = true;
        m_Character = animator.GetComponent<cCharacter>();
    }
    cCharacter* character = m_Character.get();
    if (!character) return;
    if (m_bActivateSticker)
        character->SummonSticker();
    else
        character->KillSticker();
}

bool cTitleCharacterAnimatorCallbacks::ReadFields(const nlohmann::json& fields, std::string& error) {
    for (const auto& [key, value] : fields.items()) {
        if (key != "m_bActivateSticker") {
            // A misspelt field is reported by name instead of quietly leaving the default in
            // force.
            error = "unknown field '" + key + "'";
            return false;
        }
        if (!engine::JsonField<bool>::Read(value, m_bActivateSticker, error)) return false;
    }
    return true;
}
