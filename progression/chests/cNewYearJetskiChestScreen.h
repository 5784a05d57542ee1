#pragma once
// The new-year jetski pack offer page. Registers itself in Main when created; the behaviour is built
// on this.
#include "engine/objects/Component.h"
#include "progression/store/cOfferPack.h"

class cNewYearJetskiChestScreen : public engine::Component {
public:
    // The New Year jetski pack sold on this page.
    cOfferPack m_cNewYearJetskiChestPack{"com.jetrace.unlock.jouster.pack"};
    // Real-money purchases of the New Year jetski pack started from this page.
    int m_nBuyBundleRequests = 0;

    void Awake() override;
    // Starts the real-money purchase of the New Year jetski pack.
    void TryToBuyBundle() { ++m_nBuyBundleRequests; }
};
