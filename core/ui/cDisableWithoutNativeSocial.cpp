/*
 * Decides once, on waking, whether its object stays, from the social agent set at that moment. An
 * agent set later does not bring the object back.
 */
#include "core/ui/cDisableWithoutNativeSocial.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "social/players/cGameCenterManager.h"
#include "social/players/cNativeSocial.h"

JETRACE_COMPONENT_NAMED(Brakken::UI::cDisableWithoutNativeSocial, "cDisableWithoutNativeSocial")

namespace Brakken::UI {

void cDisableWithoutNativeSocial::Awake() {
    if (cNativeSocial::AgentSet()) {
        // The concrete type of the agent tells whether it is Game Center. Any agent satisfies
        // m_DisableWithoutAny, so only the other flag matters in this branch.
        const bool gameCenter = dynamic_cast<Brakken::BKSocial::cGameCenterManager*>(&cNativeSocial::Agent()) != nullptr;
        if (m_DisableWithoutGameCenter && !gameCenter) gameObject().SetActive(false);
    } else if (m_DisableWithoutAny || m_DisableWithoutGameCenter) {
        gameObject().SetActive(false);
    }
}

void cDisableWithoutNativeSocial::DeclareFields(engine::FieldTable<cDisableWithoutNativeSocial>& f) {
    f.Add("m_DisableWithoutAny", &cDisableWithoutNativeSocial::m_DisableWithoutAny);
    f.Add("m_DisableWithoutGameCenter", &cDisableWithoutNativeSocial::m_DisableWithoutGameCenter);
}

}  // namespace Brakken::UI
