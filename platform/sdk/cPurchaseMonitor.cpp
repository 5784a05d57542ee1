/*
 * Passes each purchase acknowledgement on to the SDK and names the component.
 */
#include "platform/sdk/cPurchaseMonitor.h"

#include "engine/objects/ComponentType.h"

namespace VmSDKResponse {

void cPurchaseMonitor::EventObserved() { VmSDK::eventObserved(); }

}  // namespace VmSDKResponse

JETRACE_COMPONENT_NAMED(VmSDKResponse::cPurchaseMonitor, "cPurchaseMonitor")
