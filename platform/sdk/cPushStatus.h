#pragma once
// The status of push notifications: its relay's flag word, read by cPushMonitor when the native side
// sends "PushUpdate", raises the events.
// In field order: 0 onRequestPauseGame(no/yes), 1 onSubscribedToPushNotifications(no/yes);
// nothing new raises nothing.
#include <cstdint>

#include "engine/objects/Component.h"
#include "engine/utilities/Event.h"
#include "platform/sdk/sFlagWord.h"

namespace VmSDKResponse {

class cPushStatus : public engine::Component, public sFlagWord {
public:
    static constexpr const char* UPDATE_MESSAGE = "PushUpdate";

    engine::Event<bool> onRequestPauseGame;
    engine::Event<bool> onSubscribedToPushNotifications;

    void OnDestroy() override;
    void DispatchFlagWord(std::int32_t word);
};

}  // namespace VmSDKResponse
