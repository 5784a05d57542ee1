/*
 * Splits the cross-promotion flag word into four independent fields, so one word can raise
 * anything from no event to four, in field order.
 */
#include "platform/sdk/cCrossPromoStatus.h"

#include "engine/device/NativeMessages.h"
#include "engine/objects/ComponentType.h"

namespace VmSDKResponse {

void cCrossPromoStatus::OnDestroy() { engine::NativeMessages::UnregisterHandlers(this); }

void cCrossPromoStatus::DispatchFlagWord(std::int32_t word) {
    if (const int autoReady = Field(word, 0); autoReady == VALUE_NO || autoReady == VALUE_YES)
        onAutoNewsReady.Raise(autoReady == VALUE_YES);
    if (const int manualReady = Field(word, 1); manualReady == VALUE_NO || manualReady == VALUE_YES)
        onManualNewsReady.Raise(manualReady == VALUE_YES);
    // The closed events carry no value: a no is ignored here, whereas the ready fields above
    // report it as false.
    if (Field(word, 2) == VALUE_YES) onAutoNewsClosed.Raise();
    if (Field(word, 3) == VALUE_YES) onManualNewsClosed.Raise();
}

}  // namespace VmSDKResponse

JETRACE_COMPONENT_NAMED(VmSDKResponse::cCrossPromoStatus, "cCrossPromoStatus")
