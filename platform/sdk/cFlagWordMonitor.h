#pragma once
// A monitor whose relay also keeps a flag word (age gate, cross-promotion, push): when the
// native side announces a change with the status's update message, the monitor reads the word
// with "update" and the status dispatches its fields.
#include <string>

#include "engine/device/NativeMessages.h"
#include "platform/sdk/cRelayMonitor.h"

namespace VmSDKResponse {

template <class Status, VmSDKJava::eClass Relay>
class cFlagWordMonitor : public cRelayMonitor<Status, Relay> {
public:
    void Awake() override {
        cRelayMonitor<Status, Relay>::Awake();
        engine::NativeMessages::RegisterHandler(this, Status::UPDATE_MESSAGE, [this](const std::string&) { FlagWordUpdate(); });
    }
    // The message's text is not used.
    void FlagWordUpdate() { this->DispatchFlagWord(VmSDK::update(Relay)); }
};

}  // namespace VmSDKResponse
