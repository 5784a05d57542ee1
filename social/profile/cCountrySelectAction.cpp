/*
 * Makes the country button's action a component and lists its row index and country code as
 * fields.
 */
#include "social/profile/cCountrySelectAction.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cCountrySelectAction)

void cCountrySelectAction::DeclareFields(engine::FieldTable<cCountrySelectAction>& f) {
    f.Add("m_ChildIndex", &cCountrySelectAction::m_ChildIndex);
    f.Add("m_CountryCode", &cCountrySelectAction::m_CountryCode);
}
