/*
 * Turns the age gate's flag word into at most one event.
 */
#include "platform/sdk/cAgeGateStatus.h"

#include "engine/device/NativeMessages.h"
#include "engine/objects/ComponentType.h"

namespace VmSDKResponse {

// The handler removed here is the one cFlagWordMonitor registers in Awake for this same object.
void cAgeGateStatus::OnDestroy() { engine::NativeMessages::UnregisterHandlers(this); }

void cAgeGateStatus::DispatchFlagWord(std::int32_t word) {
    if (const int passed = Field(word, 0); passed == VALUE_NO || passed == VALUE_YES) onAgeGatePassed.Raise(passed == VALUE_YES);
}

}  // namespace VmSDKResponse

JETRACE_COMPONENT_NAMED(VmSDKResponse::cAgeGateStatus, "cAgeGateStatus")
