/*
 * Listens for four store messages and raises one event for each that reads. PurchaseSuccess alone
 * is followed by an acknowledgement, through the EventObserved that a derived class supplies.
 */
#include "platform/sdk/cPurchaseStatus.h"

#include <stdexcept>

#include "engine/device/NativeMessages.h"
#include "engine/utilities/NumberText.h"
#include "platform/sdk/VmSDKValueConversion.h"

namespace VmSDKResponse {

void cPurchaseStatus::Awake() {
    using engine::NativeMessages;
    NativeMessages::RegisterHandler(this, "BillingBecomesAvailable",
                                    [this](const std::string& text) { BillingBecomesAvailable(text); });
    NativeMessages::RegisterHandler(this, "PurchaseSuccess", [this](const std::string& text) { PurchaseSuccess(text); });
    NativeMessages::RegisterHandler(this, "PurchaseStateChange",
                                    [this](const std::string& text) { PurchaseStateChange(text); });
    NativeMessages::RegisterHandler(this, "PurchasesRestored", [this](const std::string& text) { PurchasesRestored(text); });
}

// The handlers capture this object, so they must be gone before it is.
void cPurchaseStatus::OnDestroy() { engine::NativeMessages::UnregisterHandlers(this); }

void cPurchaseStatus::BillingBecomesAvailable(const std::string& message) {
    onBillingBecomesAvailable.Raise(VmSDKValueConversion::deserializeAsStringArray(message));
}

void cPurchaseStatus::PurchaseSuccess(const std::string& message) {
    onPurchaseSucceeded.Raise(message);
    // Runs only once Raise has returned; an exception leaving Raise skips the acknowledgement.
    EventObserved();
}

void cPurchaseStatus::PurchaseStateChange(const std::string& message) { onPurchaseStateChange.Raise(message); }

void cPurchaseStatus::PurchasesRestored(const std::string& message) {
    if (message.empty()) {
        // Subscribers can tell a missing count from zero: an empty text gives none, "0" gives 0.
        onPurchasesRestored.Raise(std::nullopt);
        return;
    }
    const std::optional<int> count = engine::NumberText::ParseInt(message);
    // Thrown before Raise, so a text such as "3000000000", which exceeds 32 bits, reaches no
    // subscriber.
    if (!count) throw std::invalid_argument("Purchases restored count is not a number");
    onPurchasesRestored.Raise(*count);
}

}  // namespace VmSDKResponse
