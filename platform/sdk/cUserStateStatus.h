#pragma once
// The user-state status: the answers of the cloud user state and of coupons.
//   "RestoreResponse"  "<decimal code>:<text>", split at the first ':' (the text may hold more):
//                      onResponse(code, text). No ':' or a code that is not a 32-bit decimal
//                      number is refused with an error.
//   "CouponResponse"   a status letter (V, M, W, A, N), then the payload:
//                      onCouponResponse(status, payload); any other letter (or an empty text)
//                      is refused with "Coupon verification status not recognised".
// A refused message raises nothing. cUserStateMonitor adds the registration with the relay.
#include <cstdint>
#include <string>

#include "engine/objects/Component.h"
#include "engine/utilities/Event.h"
#include "platform/sdk/VmSDK.h"

namespace VmSDKResponse {

class cUserStateStatus : public engine::Component {
public:
    engine::Event<std::int32_t, const std::string&> onResponse;
    engine::Event<VmSDK::CouponVerificationStatus, const std::string&> onCouponResponse;

    void Awake() override;
    void OnDestroy() override;

    void RestoreResponse(const std::string& message);
    void CouponResponse(const std::string& message);
};

}  // namespace VmSDKResponse
