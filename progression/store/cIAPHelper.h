#pragma once
// The game's gateway to real-money store purchases: a plain object that the SDK manager
// creates at its creation and keeps in Main::IAPHelper.
//
// Start (when the SDK manager wakes) adds the purchase monitor to the SDK manager's object and
// takes its answers, declares the product ids of cInAppPurchaseIDList to the store's billing once
// a run, and retries the purchases still unresolved. What a product gives comes from the remote
// pack definitions (SetIAPuPacks), found by id stem (ProductMatches).
//
// A purchase that succeeded is resolved at once when it is a gem pack of the shop with a readable
// definition (the gems granted, noted as unconfirmed, the confirmation page asked for), or when
// the pack is already held; a resolved purchase is consumed in the store when the store says it
// is consumable. Any other purchase stays unresolved until what delivers it (the pack
// presentation's chest, the character page) consumes it; it is retried at every Start and every
// new set of pack definitions. The unresolved ids are kept in the preference entry
// kUnresolvedPurchasesKey (a JSON list of texts), so a bought pack survives a restart; the
// product stays unconsumed in the store until it is delivered.
//
// No receipt or signature of a purchase is checked: the store and the SDK are trusted.
#include <optional>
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
    static constexpr const char* kUnresolvedPurchasesKey = "IAPUnresolvedPurchases";

    // Raised after any successful purchase, before it is resolved; one event for the run, so that
    // what listens before the helper exists (the banner helper) hears it. Never destroyed: the
    // World's components that hold a subscription end at exit, after it.
    static inline engine::Event<>& OnAnyPurchaseSuccess = *new engine::Event<>;

    // The products the store reported available, in its order (none until it did).
    std::vector<std::string> m_AvailableProducts;
    // The remote pack definitions (JSON objects), in the order the SDK delivered them, and how
    // many times they were replaced (a reader that found one missing waits for a new set).
    std::vector<nlohmann::json> m_IAPuPacks;
    int m_nIAPuPacksVersion = 0;
    // Product ids bought and not yet delivered and consumed, in the order the store reported them.
    std::vector<std::string> m_UnresolvedPurchases;
    // Whether the product ids were declared to the store in this run.
    bool m_CheckBillingCalled = false;

    // The store's product list changed; the pack definitions were replaced.
    engine::Event<> OnAvailableProductsChanged;
    engine::Event<> OnIAPuPacksUpdate;

    // A product waiting for the purchase-starting page to finish its transition in.
    std::string m_ProductToPurchase;
    // The product whose purchase-state change is awaited.
    std::string m_ProductIDAnticipatingStateChange;
    // A restore of purchases is awaited.
    bool m_WaitingOnPurchaseRestore = false;

    // True when productID starts with idStem and the rest of productID is empty or begins
    // with "." or "_": a stem matches itself and every id that continues it with such a segment.
    static bool ProductMatches(std::string_view productID, std::string_view idStem);

    // ---- life cycle ----
    // Adds the purchase monitor (once), declares the product ids to the store (once a run), reads
    // the unresolved purchases kept from earlier runs (once) and retries the unresolved ones.
    void Start();
    // Destroys the purchase monitor.
    void Stop();
    VmSDKResponse::cPurchaseMonitor* PurchaseMonitor() const;

    // Replaces the pack definitions with the objects of the JSON list in `serialized` (an empty
    // text leaves none), counts the replacement in m_nIAPuPacksVersion, retries the unresolved
    // purchases and raises OnIAPuPacksUpdate. A text that is not a JSON list is logged and changes
    // nothing; elements that are not objects are skipped with a warning.
    void SetIAPuPacks(std::string_view serialized);

    // ---- lookups by id stem ----
    // The first pack definition whose "id" is a text matching the stem; null when none. The
    // pointer is valid until the definitions are replaced.
    const nlohmann::json* SearchForIAPuPack(std::string_view idStem) const;
    // That definition's "id"; empty when none.
    std::string SearchForMatchingIAPuPackID(std::string_view idStem) const;
    // The matching definition's "id" when the store offers exactly that product; empty
    // otherwise (a buy button then does nothing).
    std::string SearchForProductID(std::string_view idStem) const;
    // The store's price text of that product without the characters the name font lacks; none
    // when there is no product id or the store names no price.
    std::optional<std::string> SearchForPrice(std::string_view idStem) const;
    // The raw "amount" of the first "gems" item of the matching definition; none without a
    // definition or a whole gems amount.
    std::optional<int> SearchForGemAmount(std::string_view idStem) const;

    // ---- purchasing ----
    // Starts the store purchase of the product (the answer is not used).
    void StartPurchasing(const std::string& productID);
    // Restoring purchases is not offered in this edition: does nothing.
    void StartRestoringPurchases() {}
    // False while the purchase-starting page is not shown. While it is: true, and the page is
    // hidden once no purchase state change or restore is awaited and no page moves.
    bool UpdatePurchaseStartingScreen();
    // The purchase-starting page has moved in: the pending product goes to the store and is
    // awaited, or, with none pending, a restore of purchases is asked for.
    void OnPurchaseStartingTransitionInComplete();

    // ---- the monitor's answers ----
    // A product list that differs from the last one (in length or at an index) replaces it and
    // raises OnAvailableProductsChanged; an unreadable list is logged and changes nothing.
    void OnBillingBecomesAvailable(const std::optional<std::vector<std::string>>& ids);
    // The purchase setting PLAYER_HAS_PURCHASED is written false, OnAnyPurchaseSuccess raised and
    // the purchase resolved. An empty id is logged and changes nothing.
    void OnPurchaseSuccess(const std::string& productID);
    void OnPurchaseStateChange(const std::string& productID);
    void OnPurchasesRestored(std::optional<int> count);

    // ---- unresolved purchases ----
    // The first unresolved product id matching the stem; empty when none.
    std::string GetUnresolvedPurchase(std::string_view idStem) const;
    // For every pack stem of the shop (cShopScreen::m_PackIDStems), in order, that the player
    // record does not mark as purchased: its unresolved product id. An id is listed once even
    // when several stems match it. A character pack (a product matching a stem of
    // cCharacterManager::m_PurchaseIDStems) is not listed: the character page delivers it.
    std::vector<std::string> GetUnresolvedPackPurchases() const;
    bool HasAnyUnresolvedPackPurchases() const { return !GetUnresolvedPackPurchases().empty(); }
    // The same over the character manager's store stems.
    std::vector<std::string> GetUnresolvedCharacterPurchases() const;
    bool HasAnyUnresolvedCharacterPurchases() const { return !GetUnresolvedCharacterPurchases().empty(); }

    // ---- consumption, by whoever delivered the content ----
    // The id leaves the unresolved purchases and is consumed in the store when the store says it
    // is consumable. An empty id or one not unresolved does nothing.
    void ConsumeUnresolvedPurchase(const std::string& productID);
    // After the chest of SLOT_PACK was opened: every unresolved pack purchase is recorded as
    // purchased in the player record and consumed; then the local and cloud save.
    void ConsumePackPurchase();
    // The character page delivered these character purchases: each is recorded as purchased in
    // the player record and consumed; then the local and cloud save. A character purchase the
    // page could not deliver (no pack definition yet) is not among them and stays unresolved.
    void ConsumeCharacterPurchase(const std::vector<std::string>& delivered);
    // After the starter pack's chest: the record notes it received, and the purchase of the
    // shop's starter-pack stem is consumed.
    void ConsumeStarterPackPurchase();
    // After the chest of an offer page's pack (national day, New Year jetski, New Year Borun):
    // the record notes it received, and the purchase of the page's pack stem is consumed.
    void ConsumenNationalDayChestPackPurchase();
    void ConsumenNewYearJetskiChestPackPurchase();
    void ConsumenNewYearBorunChestPackPurchase();

private:
    // The unresolved list is taken out and every id resolved again; what stays lands in the list.
    void RetryUnresolvedPurchases();
    void TryPurchaseResolution(const std::vector<std::string>& idList);
    bool TryResolveGemPackPurchase(const std::string& productID, const std::string& idStem);
    // The unresolved list to and from its preference entry.
    void StoreUnresolvedPurchases() const;
    void LoadUnresolvedPurchases();
    // For every stem, in order, that the player record does not mark as purchased: its unresolved
    // product id, unless that id matches one of `except`; each id once.
    std::vector<std::string> UnresolvedOf(const std::vector<std::string>& stems, const std::vector<std::string>& except) const;

    engine::ObjectRef<VmSDKResponse::cPurchaseMonitor> m_PurchaseMonitor;
    bool m_bUnresolvedLoaded = false;
};
