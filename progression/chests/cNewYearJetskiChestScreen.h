/*
 * Declares an offer page that leaves the flow to its base class and overrides the points that
 * differ: which pack it sells, which page it is, when the pack counts as not yet had, and the
 * names used for tracking.
 */
#pragma once
// The New Year jetski pack offer page (NEW_YEAR_JETSKI_CHEST_SCREEN): offered while
// PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK is not set. See cOfferPageScreen.
#include "progression/store/cOfferPageScreen.h"
#include "progression/store/cShopScreen.h"

class cNewYearJetskiChestScreen : public cOfferPageScreen {
public:
    using cNewYearJetskiChestPack = cOfferPack;
    cNewYearJetskiChestPack m_cNewYearJetskiChestPack{cShopScreen::kNewYearJetskiPackIDStem};

    static void DeclareFields(engine::FieldTable<cNewYearJetskiChestScreen>& f);

    // Returned by reference, so the base class works on this member itself, the same one that
    // DeclareFields exposes to the authored data.
    cOfferPack& Pack() override { return m_cNewYearJetskiChestPack; }
    bool RefreshNewYearJetskiChestPackAvailability() { return RefreshPackAvailability(); }

protected:
    cPage::ePage Page() const override { return cPage::NEW_YEAR_JETSKI_CHEST_SCREEN; }
    void Register() override;
    bool NotYetHad(const cSaveDataComponent_Player::cSaveDataPlayer& record) const override;
    std::pair<const char*, const char*> TrackingEvent() const override {
        return {"NewYearJetskiChest", "NewYearJetskiChestChest-click"};
    }
};
