/*
 * Turns two text messages from the native side into typed events. Awake registers both handlers
 * with this object as their owner and OnDestroy removes them. A message is parsed completely
 * before its event is raised, and a malformed one throws instead.
 */
#include "platform/sdk/cUserStateStatus.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/device/NativeMessages.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/NumberText.h"

namespace VmSDKResponse {

void cUserStateStatus::Awake() {
    engine::NativeMessages::RegisterHandler(this, "RestoreResponse", [this](const std::string& text) { RestoreResponse(text); });
    engine::NativeMessages::RegisterHandler(this, "CouponResponse", [this](const std::string& text) { CouponResponse(text); });
}

// The registered lambdas hold this object's pointer, so they must not outlive it.
void cUserStateStatus::OnDestroy() { engine::NativeMessages::UnregisterHandlers(this); }

void cUserStateStatus::RestoreResponse(const std::string& message) {
    // The answer's text may carry the player's data: the errors do not repeat it.
    const std::size_t colon = message.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("Restore response without ':'");
    const std::optional<int> code = engine::NumberText::ParseInt(std::string_view(message).substr(0, colon));
    if (!code) throw std::invalid_argument("Restore response code is not a number");
    // "3:a:b" raises code 3 with the text "a:b", and "3:" raises an empty text.
    onResponse.Raise(*code, message.substr(colon + 1));
}

void cUserStateStatus::CouponResponse(const std::string& message) {
    using S = VmSDK::CouponVerificationStatus;
    S status = S::VERIFIED;
    // An empty message is read as '\0' and throws in the default case, so substr(1) below is
    // reached with at least one character present.
    switch (message.empty() ? '\0' : message[0]) {
        case 'V': status = S::VERIFIED; break;
        case 'M': status = S::FAIL_MISSING_PARAMETERS; break;
        case 'W': status = S::FAIL_WRONG_SIGNATURE; break;
        case 'A': status = S::FAIL_COUPON_ALREADY_VERIFIED; break;
        case 'N': status = S::FAIL_COUPON_DOES_NOT_EXIST; break;
        default: throw std::invalid_argument("Coupon verification status not recognised");
    }
    onCouponResponse.Raise(status, message.substr(1));
}

}  // namespace VmSDKResponse

JETRACE_COMPONENT_NAMED(VmSDKResponse::cUserStateStatus, "cUserStateStatus")
