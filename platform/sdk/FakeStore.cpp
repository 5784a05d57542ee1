/*
 * The catalogue of products is kept here, and the rest goes through FakeMakerSdk: Install scripts
 * the store methods with bodies that look products up at call time, and messages leave through its
 * Send. The call lists are filtered from the SDK's journal on each query, so clearing that journal
 * empties them too.
 */
#include "platform/sdk/FakeStore.h"

#include <algorithm>

#include "platform/sdk/FakeMakerSdk.h"

namespace {

using eClass = VmSDKJava::eClass;

// Not part of the SDK's state: after FakeMakerSdk is reinstalled the scripts are gone, but
// SendBillingAvailable still lists these products.
std::vector<FakeStore::Product>& Catalogue() {
    static std::vector<FakeStore::Product> products;
    return products;
}

// The pointer leads into the catalogue vector and holds only until the next Install. With
// duplicate ids the first product wins, and a null id finds nothing.
const FakeStore::Product* Find(const engine::JavaValue& id) {
    if (id.IsNull()) return nullptr;
    const std::string text = id.String();
    for (const FakeStore::Product& p : Catalogue())
        if (p.id == text) return &p;
    return nullptr;
}

struct StoreMethod {
    eClass cls;
    const char* method;
    const char* shortName;
};
// Class and method must both match a journaled call. A store method without a row here does not
// appear in Calls.
constexpr StoreMethod kMethods[] = {
    {eClass::RELAY, "PurchaseManager_checkBillingSupported", "checkBillingSupported"},
    {eClass::RELAY, "PurchaseManager_buy", "buy"},
    {eClass::RELAY, "PurchaseManager_getPrice", "getPrice"},
    {eClass::RELAY, "PurchaseManager_isConsumable", "isConsumable"},
    {eClass::PURCHASE, "consume", "consume"},
    {eClass::SDK, "getIapuPacks", "getIapuPacks"},
};

std::vector<std::string> Arguments(const char* shortName) {
    std::vector<std::string> out;
    for (const FakeMakerSdk::Call& call : FakeMakerSdk::Journal()) {
        const auto it = std::find_if(std::begin(kMethods), std::end(kMethods),
                                     [&call](const StoreMethod& m) { return m.cls == call.cls && call.method == m.method; });
        // One side is made a std::string so that the text is compared; two plain char pointers
        // would compare by address.
        if (it == std::end(kMethods) || std::string(it->shortName) != shortName) continue;
        // A null or missing argument becomes an empty text, so the list still has one entry per
        // call.
        out.push_back(call.args.empty() || call.args[0].value.IsNull() ? std::string() : call.args[0].value.String());
    }
    return out;
}

}  // namespace

void FakeStore::Install(std::vector<Product> products, std::optional<std::string> packs) {
    Catalogue() = std::move(products);
    FakeMakerSdk::SetOnline(true);
    FakeMakerSdk::SetBody(eClass::RELAY, "PurchaseManager_checkBillingSupported", [](auto) { return engine::JavaValue(); });
    // True says only that the catalogue has the product. No purchase message follows by itself;
    // the test sends it with SendPurchaseSuccess.
    FakeMakerSdk::SetBody(eClass::RELAY, "PurchaseManager_buy",
                          [](auto args) { return engine::JavaValue(Find(args[0]) != nullptr); });
    FakeMakerSdk::SetBody(eClass::RELAY, "PurchaseManager_getPrice", [](auto args) {
        const Product* p = Find(args[0]);
        return p ? engine::JavaValue(p->price) : engine::JavaValue(nullptr);
    });
    FakeMakerSdk::SetBody(eClass::RELAY, "PurchaseManager_isConsumable", [](auto args) {
        const Product* p = Find(args[0]);
        return engine::JavaValue(p && p->consumable);
    });
    FakeMakerSdk::SetBody(eClass::PURCHASE, "consume", [](auto) { return engine::JavaValue(); });
    SetPacks(std::move(packs));
}

void FakeStore::SetPacks(std::optional<std::string> packs) {
    FakeMakerSdk::SetAnswer(eClass::SDK, "getIapuPacks", packs ? engine::JavaValue(*packs) : engine::JavaValue(nullptr));
}

bool FakeStore::SendBillingAvailable() {
    std::vector<std::string> ids;
    for (const Product& p : Catalogue()) ids.push_back(p.id);
    return SendBillingAvailable(ids);
}

bool FakeStore::SendBillingAvailable(const std::vector<std::string>& ids) {
    std::string text = "[";
    // Builds a JSON array: ids a and b give ["a","b"], and no ids give []. The ids are inserted
    // unescaped, so they must not contain quotes or backslashes.
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? ",\"" : "\"") + ids[i] + "\"";
    return SendRaw("BillingBecomesAvailable", text + "]");
}

bool FakeStore::SendRaw(const std::string& message, const std::string& text) { return FakeMakerSdk::Send(message, text); }

bool FakeStore::SendPurchaseSuccess(const std::string& productId) { return SendRaw("PurchaseSuccess", productId); }

std::vector<std::string> FakeStore::Calls() {
    std::vector<std::string> out;
    for (const FakeMakerSdk::Call& call : FakeMakerSdk::Journal()) {
        const auto it = std::find_if(std::begin(kMethods), std::end(kMethods),
                                     [&call](const StoreMethod& m) { return m.cls == call.cls && call.method == m.method; });
        if (it == std::end(kMethods)) continue;
        const std::string arg = call.args.empty() || call.args[0].value.IsNull() ? std::string() : call.args[0].value.String();
        out.push_back(std::string(it->shortName) + "(" + arg + ")");
    }
    return out;
}

// Calls are journaled before they are answered, so a buy of an id outside the catalogue, answered
// false, is listed as well.
std::vector<std::string> FakeStore::Bought() { return Arguments("buy"); }
std::vector<std::string> FakeStore::Consumed() { return Arguments("consume"); }
