#include "presentation/scenery/cAttachToIsland.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/objects/FieldTable.h"
#include "progression/characters/cCharacter.h"

JETRACE_STATE_BEHAVIOUR(cAttachToIsland)

void cAttachToIsland::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!m_bLooked) {
        m_bLooked = true;
        m_Character = animator.GetComponent<cCharacter>();
    }
    if (cCharacter* character = m_Character.get()) character->AttachToIsland(m_bForce);
}

bool cAttachToIsland::ReadFields(const nlohmann::json& fields, std::string& error) {
    for (const auto& [key, value] : fields.items()) {
        if (key != "m_bForce") {
            error = "unknown field '" + key + "'";
            return false;
        }
        if (!engine::JsonField<bool>::Read(value, m_bForce, error)) return false;
    }
    return true;
}
