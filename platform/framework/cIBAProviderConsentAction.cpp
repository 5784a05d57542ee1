/*
 * Registers the component and lists its index and provider id as named fields; the event m_Action
 * has no entry.
 */
#include "platform/framework/cIBAProviderConsentAction.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cIBAProviderConsentAction)

void cIBAProviderConsentAction::DeclareFields(engine::FieldTable<cIBAProviderConsentAction>& f) {
    f.Add("m_GrandChildIndex", &cIBAProviderConsentAction::m_GrandChildIndex);
    f.Add("m_ProviderId", &cIBAProviderConsentAction::m_ProviderId);
}
