#pragma once
// The starter pack offer page. Registers itself in Main when created.
#include "engine/objects/Component.h"
#include "progression/store/cOfferPack.h"

class cFreshmanScreen : public engine::Component {
public:
    // The starter pack sold on this page.
    cOfferPack m_StarterPack{"com.jetrace.starter.pack"};
    // Real-money purchases of the starter pack started from this page.
    int m_nBuyBundleRequests = 0;

    void Awake() override;
    // Starts the real-money purchase of the starter pack.
    void TryToBuyBundle() { ++m_nBuyBundleRequests; }
};
