/*
 * Raises up to two events from the push flag word, the pause request before the subscription
 * state.
 */
#include "platform/sdk/cPushStatus.h"

#include "engine/device/NativeMessages.h"
#include "engine/objects/ComponentType.h"

namespace VmSDKResponse {

void cPushStatus::OnDestroy() { engine::NativeMessages::UnregisterHandlers(this); }

void cPushStatus::DispatchFlagWord(std::int32_t word) {
    // Both answers are tested first because comparing with yes alone would report a field without
    // news as false.
    if (const int pause = Field(word, 0); pause == VALUE_NO || pause == VALUE_YES) onRequestPauseGame.Raise(pause == VALUE_YES);
    if (const int subscribed = Field(word, 1); subscribed == VALUE_NO || subscribed == VALUE_YES)
        onSubscribedToPushNotifications.Raise(subscribed == VALUE_YES);
}

}  // namespace VmSDKResponse

JETRACE_COMPONENT_NAMED(VmSDKResponse::cPushStatus, "cPushStatus")
