/*
 * Passes the player's answer from the buttons to the manager registered in Main, which is looked
 * up on each call rather than kept.
 */
#include "platform/framework/cRateMeButtonResponder.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"
#include "platform/framework/cRateMeManager.h"

JETRACE_COMPONENT_NAMED(Brakken::cRateMeButtonResponder, "cRateMeButtonResponder")

namespace Brakken {
namespace {
cRateMeManager* Manager() {
    cRateMeManager* manager = Main::RateMeManager.get();
    if (!manager) engine::Log::Error("[cRateMeButtonResponder] Trying to access cRateMeManager, but it's null!");
    return manager;
}
}  // namespace

void cRateMeButtonResponder::DoRateMe() {
    if (cRateMeManager* manager = Manager()) manager->PlayerResponse_DoRateMe();
}

// DENIED does not end the asking for good: CheckRules refuses outright only for RATED.
void cRateMeButtonResponder::DontRateMe() {
    if (cRateMeManager* manager = Manager()) manager->UpdateStatus(cRateMeManager::eRateMeStatus::DENIED);
}

}  // namespace Brakken
