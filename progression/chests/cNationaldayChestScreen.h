#pragma once
// The national-day chest pack offer page. Registers itself in Main when created.
#include "engine/objects/Component.h"
#include "progression/store/cOfferPack.h"

class cNationaldayChestScreen : public engine::Component {
public:
    // The national-day pack sold on this page.
    cOfferPack m_cNationaldayChestPack{"com.jetrace.upgrade.PlatinumChest.pack"};
    // Real-money purchases of the national-day pack started from this page.
    int m_nBuyBundleRequests = 0;

    // How many national-day pack chests remain to be opened (read back capped at 3).
    int SurplusOpenTimes() const { return m_SurplusOpenTimes < 3 ? m_SurplusOpenTimes : 3; }
    void SetSurplusOpenTimes(int times) { m_SurplusOpenTimes = times; }
    // The chest-opening page hands the opening of the next pack chest over to the title page:
    // false while a chest opens, true once it was opened and another one waits.
    bool canOpenChest = false;

    void Awake() override;
    // Starts the real-money purchase of the national-day pack.
    void TryToBuyBundle() { ++m_nBuyBundleRequests; }

private:
    int m_SurplusOpenTimes = 0;
};
