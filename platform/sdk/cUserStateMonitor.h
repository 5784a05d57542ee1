#pragma once
// The user-state monitor: the user-state status registered with the user-state relay
// (com.brakken.vmbridge.USC). The SDK manager adds it at its creation.
#include "platform/sdk/cRelayMonitor.h"
#include "platform/sdk/cUserStateStatus.h"

namespace VmSDKResponse {

class cUserStateMonitor : public cRelayMonitor<cUserStateStatus, VmSDKJava::eClass::USER_STATE> {};

}  // namespace VmSDKResponse
