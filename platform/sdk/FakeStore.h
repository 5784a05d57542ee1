#pragma once
// A scripted store behind the SDK's purchase operations (of FakeMakerSdk), for tests and
// headless sessions. Nothing of it is installed by default: the stand-in then answers "offline"
// (no price, not consumable, no purchase, no pack list).
//
// Install scripts the relay's "PurchaseManager_checkBillingSupported", "PurchaseManager_buy",
// "PurchaseManager_getPrice" and "PurchaseManager_isConsumable", the purchase relay's "consume"
// and the SDK's "getIapuPacks" from a catalogue of products and a pack list text. The native
// side's messages (billing available, purchase succeeded, state change, restored) are sent on
// command to the purchase relay's monitor and delivered at the start of the next frame.
//
// FakeMakerSdk is installed afresh at every World reset, which drops this script: install it
// again after one. Main thread only.
#include <optional>
#include <string>
#include <vector>

class FakeStore {
public:
    struct Product {
        std::string id;
        std::string price;        // the store's localised price text
        bool consumable = true;   // isConsumable's answer
    };

    // The catalogue and the pack list (none: "getIapuPacks" answers null); the device is online.
    static void Install(std::vector<Product> products, std::optional<std::string> packs = std::nullopt);
    static void SetPacks(std::optional<std::string> packs);

    // ---- the native side (false, and nothing sent, without a purchase monitor) ----
    // "BillingBecomesAvailable" with the catalogue's ids in order, or with `ids`.
    static bool SendBillingAvailable();
    static bool SendBillingAvailable(const std::vector<std::string>& ids);
    static bool SendRaw(const std::string& message, const std::string& text);
    static bool SendPurchaseSuccess(const std::string& productId);

    // ---- the journal ----
    // Every store call in order, as "buy(com.x)", "consume(com.x)", "getPrice(com.x)",
    // "isConsumable(com.x)", "checkBillingSupported([...])" and "getIapuPacks()".
    static std::vector<std::string> Calls();
    // The products bought (buy) and consumed (consume), in order.
    static std::vector<std::string> Bought();
    static std::vector<std::string> Consumed();
};
