#pragma once
// The advertising monitor: the advertising status registered with the advertising relay
// (com.brakken.vmbridge.ADC). The adverts manager adds it to its object.
#include "platform/sdk/cAdvertisingStatus.h"
#include "platform/sdk/cRelayMonitor.h"

namespace VmSDKResponse {

class cAdvertisingMonitor : public cRelayMonitor<cAdvertisingStatus, VmSDKJava::eClass::ADVERTISING> {};

}  // namespace VmSDKResponse
