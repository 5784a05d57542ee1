#pragma once
// The monitor of push notifications: the status registered with its relay
// (com.brakken.vmbridge.PHC), reading the flag word on "PushUpdate".
// The SDK manager adds it when the game wakes.
#include <string>

#include "platform/sdk/cPushStatus.h"
#include "platform/sdk/cFlagWordMonitor.h"

namespace VmSDKResponse {

class cPushMonitor : public cFlagWordMonitor<cPushStatus, VmSDKJava::eClass::PUSH> {
public:
    void PushUpdate(const std::string&) { FlagWordUpdate(); }
};

}  // namespace VmSDKResponse
