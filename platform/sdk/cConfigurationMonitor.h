#pragma once
// The configuration monitor: the configuration status registered with the configuration relay
// (com.brakken.vmbridge.CFC). The SDK manager adds it when the game wakes.
#include "platform/sdk/cConfigurationStatus.h"
#include "platform/sdk/cRelayMonitor.h"

namespace VmSDKResponse {

class cConfigurationMonitor : public cRelayMonitor<cConfigurationStatus, VmSDKJava::eClass::CONFIGURATION> {};

}  // namespace VmSDKResponse
