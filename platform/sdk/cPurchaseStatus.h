#pragma once
// The purchase status: the store's answers.
//   "BillingBecomesAvailable"  a JSON array of product ids: onBillingBecomesAvailable(ids), none
//                              for a text that does not parse
//   "PurchaseSuccess"          a product id: onPurchaseSucceeded(id), then EventObserved()
//   "PurchaseStateChange"      a product id, or empty: onPurchaseStateChange(text)
//   "PurchasesRestored"        a decimal count, or empty: onPurchasesRestored(count or none); a
//                              count that is not a 32-bit decimal number is refused with an error
// cPurchaseMonitor adds the registration with the purchase relay and acknowledges each purchase.
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/utilities/Event.h"

namespace VmSDKResponse {

class cPurchaseStatus : public engine::Component {
public:
    engine::Event<const std::optional<std::vector<std::string>>&> onBillingBecomesAvailable;
    engine::Event<const std::string&> onPurchaseSucceeded;
    engine::Event<const std::string&> onPurchaseStateChange;
    engine::Event<std::optional<int>> onPurchasesRestored;

    void Awake() override;
    void OnDestroy() override;

    void BillingBecomesAvailable(const std::string& message);
    void PurchaseSuccess(const std::string& message);
    void PurchaseStateChange(const std::string& message);
    void PurchasesRestored(const std::string& message);

    // Acknowledges a purchase event to the relay.
    virtual void EventObserved() = 0;
};

}  // namespace VmSDKResponse
