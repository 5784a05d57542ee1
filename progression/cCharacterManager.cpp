/*
 * Publishes itself through Main and looks up rider templates by linear search.
 */
#include "progression/cCharacterManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "progression/cCharacter.h"

void cCharacterManager::Awake() {
    Main::CharacterManager = this;
    Main::ClassInitialised(this);
}

cCharacter* cCharacterManager::GetCharacterData(Enums::eCharacter character) const {
    // Destroyed templates are passed over, so a later live one for the same character is still
    // found.
    for (const engine::ObjectRef<cCharacter>& ref : m_CharacterTemplates)
        if (cCharacter* c = ref.get(); c && c->m_Character == character) return c;
    return nullptr;
}

JETRACE_COMPONENT(cCharacterManager)
