#include "platform/framework/cRateMeManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

namespace Brakken {

void cRateMeManager::Awake() {
    Main::RateMeManager = this;
    Main::ClassInitialised(this);
}

bool cRateMeManager::TryShowRateMePopupAndClearConditions() { return m_bHasRules; }

void cRateMeManager::PlayerResponse_DoRateMe() {
    m_Status = eRateMeStatus::RATED;
    ++m_nStoreRatingPagesOpened;
}

void cRateMeManager::PlayerResponse_DontRateMe() { m_Status = eRateMeStatus::DENIED; }

JETRACE_COMPONENT(cRateMeManager)

}  // namespace Brakken
