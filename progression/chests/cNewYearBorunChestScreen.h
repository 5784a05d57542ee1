#pragma once
// The New Year character pack offer page (NEW_YEAR_BORUN_CHEST_SCREEN): offered while
// PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK is not set. Its buy button goes to the character
// select page, which buys the pack; making way, it hides its own page and the character select
// page only when they are shown. See cOfferPageScreen.
#include "progression/store/cOfferPageScreen.h"
#include "progression/store/cShopScreen.h"

class cNewYearBorunChestScreen : public cOfferPageScreen {
public:
    using cNewYearBorunChestPack = cOfferPack;
    cNewYearBorunChestPack m_cNewYearBorunChestPack{cShopScreen::kNewYearBorunPackIDStem};

    static void DeclareFields(engine::FieldTable<cNewYearBorunChestScreen>& f);

    cOfferPack& Pack() override { return m_cNewYearBorunChestPack; }
    bool RefreshNewYearBorunChestPackAvailability() { return RefreshPackAvailability(); }

protected:
    cPage::ePage Page() const override { return cPage::NEW_YEAR_BORUN_CHEST_SCREEN; }
    void Register() override;
    bool NotYetHad(const cSaveDataComponent_Player::cSaveDataPlayer& record) const override;
    void MakeWay() override;
};
