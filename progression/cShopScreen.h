#pragma once
// The shop page: packs, gems, coins and the currency confirmation pages. Registers itself in Main when
// created; the behaviour is built on this.
#include <string>
#include <vector>

#include "engine/Component.h"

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

    void Awake() override;
};
