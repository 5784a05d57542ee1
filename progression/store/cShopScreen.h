#pragma once
// The shop page: packs, gems, coins and the currency confirmation pages. Registers itself in Main
// when created.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/objects/Component.h"

class cShopScreen : public engine::Component {
public:
    // The product id stems of every pack the shop and the offer pages sell, by which the
    // purchase layer recognises a pack purchase (built at creation).
    std::vector<std::string> m_PackIDStems;
    // The stems of the starter pack and of the two jetski packs sold for gems.
    std::string m_StarterPackIDStem = "com.jetrace.starter.pack";
    std::vector<std::string> m_JetskiPackIDStems{"com.jetrace.jetski1.pack", "com.jetrace.jetski2.pack"};
    // The fixed stems of the national-day, New Year character and New Year jetski packs.
    static constexpr const char* kNationaldayPackIDStem = "com.jetrace.upgrade.PlatinumChest.pack";
    static constexpr const char* kNewYearBorunPackIDStem = "com.jetrace.unlock.kungfuborun.pack";
    static constexpr const char* kNewYearJetskiPackIDStem = "com.jetrace.unlock.jouster.pack";

    // What the page's buttons asked for, in order.
    std::vector<Enums::eChestType> m_ChestPurchaseRequests;
    std::vector<int> m_GemPackPurchaseRequests;
    std::vector<int> m_JetskiPackPurchaseRequests;

    void Awake() override;

    // Buys a SILVER, GOLD or PLATINUM chest for its gem price into the shop slot and opens it,
    // or opens not-enough-gems.
    void TryToBuyChest(Enums::eChestType chestQuality);
    // Starts the real-money purchase of gem pack 0 to 5.
    void TryToBuyGemPack(int pack);
    // Buys jetski pack 0 or 1 for gems as a jetski-pack chest and opens it.
    void TryToBuyJetskiByGems(int pack);
};
