#pragma once
// The monitor of the age gate: the status registered with its relay
// (com.brakken.vmbridge.AGM), reading the flag word on "AgeGateUpdate".
// No code adds it; a scene object may carry it.
#include <string>

#include "platform/sdk/cAgeGateStatus.h"
#include "platform/sdk/cFlagWordMonitor.h"

namespace VmSDKResponse {

class cAgeGateMonitor : public cFlagWordMonitor<cAgeGateStatus, VmSDKJava::eClass::AGE_GATE> {
public:
    void AgeGateUpdate(const std::string&) { FlagWordUpdate(); }
};

}  // namespace VmSDKResponse
