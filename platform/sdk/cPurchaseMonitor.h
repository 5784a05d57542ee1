#pragma once
// The purchase monitor: the purchase status registered with the purchase relay
// (com.brakken.vmbridge.PRC); each purchase event is acknowledged with "eventObserved".
// cIAPHelper::Start adds it to the SDK manager's object, cIAPHelper::Stop destroys it.
#include "platform/sdk/cPurchaseStatus.h"
#include "platform/sdk/cRelayMonitor.h"

namespace VmSDKResponse {

class cPurchaseMonitor : public cRelayMonitor<cPurchaseStatus, VmSDKJava::eClass::PURCHASE> {
public:
    void EventObserved() override;
};

}  // namespace VmSDKResponse
