#pragma once
// A button's action on the ad-consent provider page: the event is invoked with the component
// itself (the page tells the providers apart by m_ProviderId or m_GrandChildIndex). The button
// dispatcher runs it for a consent-list button (GDPR_CONSENT_PROVIDER) that carries one.
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/UIEvent.h"

class cIBAProviderConsentAction : public engine::Component {
public:
    engine::ui::UIEvent<cIBAProviderConsentAction&> m_Action;
    int m_GrandChildIndex = 0;
    std::string m_ProviderId;

    static void DeclareFields(engine::FieldTable<cIBAProviderConsentAction>& f);
};
