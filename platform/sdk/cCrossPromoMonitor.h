#pragma once
// The monitor of the cross-promotion news: the status registered with its relay
// (com.brakken.vmbridge.CPC), reading the flag word on "CrossPromoUpdate".
// The adverts manager adds it to its object.
#include <string>

#include "platform/sdk/cCrossPromoStatus.h"
#include "platform/sdk/cFlagWordMonitor.h"

namespace VmSDKResponse {

class cCrossPromoMonitor : public cFlagWordMonitor<cCrossPromoStatus, VmSDKJava::eClass::CROSS_PROMO> {
public:
    void CrossPromoUpdate(const std::string&) { FlagWordUpdate(); }
};

}  // namespace VmSDKResponse
