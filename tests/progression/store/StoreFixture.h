#pragma once
// A store for the purchase tests: the catalogue of the shop's six gem packs, the starter pack and
// the three seasonal packs with prices, their pack definitions, and the step that opens the store
// for a running game (the SDK stand-in scripted as the store, the definitions delivered, the
// products reported available).
#include <string>
#include <string_view>
#include <vector>

#include "core/Main.h"
#include "engine/utilities/Base64.h"
#include "platform/sdk/FakeStore.h"
#include "progression/store/cIAPHelper.h"

namespace store_fixture {

inline constexpr const char* kGemPackIDs[] = {"com.brakken.aqua2.gems1", "com.brakken.aqua2.gems2", "com.brakken.aqua2.gems3",
                                              "com.brakken.aqua2.gems4", "com.brakken.aqua2.gems5", "com.brakken.aqua2.gems6"};
inline constexpr int kGemPackAmounts[] = {100, 550, 1200, 2500, 6000, 14000};
inline constexpr const char* kGemPackPrices[] = {"¥6", "¥30", "¥68", "¥128", "¥328", "¥648"};
inline constexpr const char* kStarterID = "com.brakken.aqua2.starter.pack";
inline constexpr const char* kNationaldayID = "com.brakken.aqua2.upgrade.PlatinumChest.pack";
inline constexpr const char* kNewYearBorunID = "com.brakken.aqua2.unlock.kungfuborun.pack";
inline constexpr const char* kNewYearJetskiID = "com.brakken.aqua2.unlock.jouster.pack";

// A pack definition: gems, coins and, when given, the unlocks (a JSON list) as its payload.
inline std::string Pack(const std::string& id, int gems, int coins, const std::string& unlocks = {}) {
    std::string pack = R"({"id":")" + id + R"(","items":[{"name":"gems","amount":)" + std::to_string(gems) +
                       R"(},{"name":"coins","amount":)" + std::to_string(coins) + "}";
    if (unlocks.empty()) return pack + "]}";
    return pack + R"(,{"name":"unlock"}],"payload":")" + engine::Base64::Encode(std::string_view(unlocks)) + "\"}";
}

// Every product of the catalogue, priced, consumable.
inline std::vector<FakeStore::Product> Catalogue() {
    std::vector<FakeStore::Product> products;
    for (int i = 0; i < 6; ++i) products.push_back({kGemPackIDs[i], kGemPackPrices[i], true});
    products.push_back({kStarterID, "¥12", true});
    products.push_back({kNationaldayID, "¥98", true});
    products.push_back({kNewYearBorunID, "¥45", true});
    products.push_back({kNewYearJetskiID, "¥45", true});
    return products;
}

// The definitions of the catalogue: the gem packs' amounts; the starter pack 200 gems, 5000 coins
// and JETSKI_5 at level 3; the national-day pack 0 gems and 1000 coins; the New Year packs 30
// gems and 700 coins with a character or a jetski.
inline std::string Packs() {
    std::string list = "[";
    for (int i = 0; i < 6; ++i) list += Pack(kGemPackIDs[i], kGemPackAmounts[i], 0) + ",";
    list += Pack(kStarterID, 200, 5000, R"([{"unlockType":"JETSKI_5","level":3}])") + ",";
    list += Pack(kNationaldayID, 0, 1000) + ",";
    list += Pack(kNewYearBorunID, 30, 700, R"([{"unlockType":"BORUN_KUNG_FU"}])") + ",";
    list += Pack(kNewYearJetskiID, 30, 700, R"([{"unlockType":"JETSKI_28","level":1}])") + "]";
    return list;
}

// The stand-in scripted as the store of the catalogue, with its pack list.
inline void InstallStore() { FakeStore::Install(Catalogue(), Packs()); }

// For a running game: the store installed, the pack definitions delivered and every product
// reported available, as the SDK does once it is configured.
inline void OpenStore() {
    InstallStore();
    cIAPHelper* iap = Main::IAPHelper.get();
    if (!iap) return;
    iap->SetIAPuPacks(Packs());
    std::vector<std::string> ids;
    for (const FakeStore::Product& p : Catalogue()) ids.push_back(p.id);
    iap->OnBillingBecomesAvailable(ids);
}

}  // namespace store_fixture
