#pragma once
// The game's gateway to real-money store purchases: a plain object that the SDK manager
// creates at its creation and keeps in Main::IAPHelper.
//
// It holds the id stem rule, the remote pack definitions and their lookup and the unresolved
// purchases as the pack presentation reads them, and runs the step of the purchase-starting page
// once it has moved in. Start (when the SDK manager wakes) adds the purchase monitor to the SDK
// manager's object and asks the SDK for billing with the product ids; the monitor's answers are
// kept in the public lists. It resolves and consumes nothing yet.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/objects/Object.h"
#include "engine/utilities/Event.h"

namespace VmSDKResponse {
class cPurchaseMonitor;
}

class cIAPHelper {
public:
    // Raised after any successful purchase (the purchase flow that raises it is not built yet).
    // Never destroyed: the World's components that hold a subscription end at exit, after it.
    static inline engine::Event<>& OnAnyPurchaseSuccess = *new engine::Event<>;

    // The products the game sells, as sent to the SDK's billing check (the store catalogue is
    // not built yet: none).
    std::vector<std::string> m_ProductIds;
    // The products the store reported available, in its order (none until it did).
    std::vector<std::string> m_AvailableProducts;

    // The remote pack definitions (JSON objects), in the order the SDK delivered them.
    std::vector<nlohmann::json> m_IAPuPacks;
    // Product ids bought and not yet delivered and consumed (memory only), in the order the
    // store reported them.
    std::vector<std::string> m_UnresolvedPurchases;
    // A product waiting for the purchase-starting page to finish its transition in.
    std::string m_ProductToPurchase;
    // The product whose purchase-state change is awaited.
    std::string m_ProductIDAnticipatingStateChange;
    // A restore of purchases is awaited.
    bool m_WaitingOnPurchaseRestore = false;
    // Every product handed to the store's purchase, in order, and how many restores were asked
    // (the requests go no further).
    std::vector<std::string> m_PurchaseRequests;
    // Every product consumed in the store, in order (the requests go no further).
    std::vector<std::string> m_ConsumeRequests;
    int m_nRestoreRequests = 0;

    // True when productID starts with idStem and the rest of productID is empty or begins
    // with "." or "_": a stem matches itself and every id that continues it with such a segment.
    static bool ProductMatches(std::string_view productID, std::string_view idStem);

    // Replaces the pack definitions with the objects of the JSON list in `serialized` (an
    // empty text leaves none). A text that is not a JSON list leaves none and logs one error;
    // elements that are not objects are skipped with a warning.
    void SetIAPuPacks(std::string_view serialized);
    // The first pack definition whose "id" is a text matching the stem; null when none. The
    // pointer is valid until the definitions are replaced.
    const nlohmann::json* SearchForIAPuPack(std::string_view idStem) const;

    // The first unresolved product id matching the stem; empty when none.
    std::string GetUnresolvedPurchase(std::string_view idStem) const;
    // For every pack stem of the shop (cShopScreen::m_PackIDStems), in order, that the player
    // record does not mark as purchased: its unresolved product id when the store reported
    // one. An id is listed once even when several stems match it.
    std::vector<std::string> GetUnresolvedPackPurchases() const;

    // Delivery settled: the id leaves the unresolved purchases and is consumed in the store. An
    // empty id or one not unresolved does nothing.
    void ConsumeUnresolvedPurchase(const std::string& productID);
    // After the chest of SLOT_PACK was opened: every unresolved pack purchase is recorded as
    // purchased in the player record and consumed; then the local and cloud save.
    void ConsumePackPurchase();
    // After the starter pack's chest: the record notes it received, and the purchase of the
    // shop's starter-pack stem is consumed.
    void ConsumeStarterPackPurchase();
    // After the chest of an offer page's pack (national day, New Year jetski, New Year Borun):
    // the record notes it received, and the purchase of the page's pack stem is consumed.
    void ConsumenNationalDayChestPackPurchase();
    void ConsumenNewYearJetskiChestPackPurchase();
    void ConsumenNewYearBorunChestPackPurchase();

    // The purchase-starting page has moved in: the pending product goes to the store and is
    // awaited, or, with none pending, a restore of purchases is asked for.
    void OnPurchaseStartingTransitionInComplete();

    // Restoring purchases is not offered in this edition: does nothing.
    void StartRestoringPurchases() {}

    // Adds the purchase monitor to the SDK manager's object, takes its answers (the available
    // products, a purchase succeeded, a purchase state changed, purchases restored) and asks the
    // SDK once whether billing is supported for m_ProductIds. A second call does nothing.
    void Start();
    // Destroys the purchase monitor.
    void Stop();
    VmSDKResponse::cPurchaseMonitor* PurchaseMonitor() const;

private:
    engine::ObjectRef<VmSDKResponse::cPurchaseMonitor> m_PurchaseMonitor;
};
