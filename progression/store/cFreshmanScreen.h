#pragma once
// The starter pack offer page (FRESHMAN_SCREEN): offered while the player record does not hold the
// pack as purchased. See cOfferPageScreen.
#include "progression/store/cOfferPageScreen.h"
#include "progression/store/cShopScreen.h"

class cFreshmanScreen : public cOfferPageScreen {
public:
    using cStarterPack = cOfferPack;
    cStarterPack m_StarterPack{cShopScreen::kStarterPackIDStem};

    static void DeclareFields(engine::FieldTable<cFreshmanScreen>& f);

    cOfferPack& Pack() override { return m_StarterPack; }
    bool RefreshStarterPackAvailability() { return RefreshPackAvailability(); }

protected:
    cPage::ePage Page() const override { return cPage::FRESHMAN_SCREEN; }
    void Register() override;
    bool NotYetHad(const cSaveDataComponent_Player::cSaveDataPlayer& record) const override;
};
