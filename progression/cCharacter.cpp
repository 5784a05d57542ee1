#include "progression/cCharacter.h"

#include "engine/objects/ComponentType.h"

void cCharacter::DeclareFields(engine::FieldTable<cCharacter>& f) {
    f.Add("m_Character", &cCharacter::m_Character);
    f.Add("m_PurchaseIDStem", &cCharacter::m_PurchaseIDStem);
}

JETRACE_COMPONENT(cCharacter)
