#pragma once
// The national-day pack offer page (NATIONALDAY_CHEST_SCREEN): three platinum chests, offered
// while PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK is not set; the price alone is shown. It also
// counts the pack's chests still to open. See cOfferPageScreen.
#include "progression/store/cOfferPageScreen.h"
#include "progression/store/cShopScreen.h"

class cNationaldayChestScreen : public cOfferPageScreen {
public:
    using cNationaldayChestPack = cOfferPack;
    cNationaldayChestPack m_cNationaldayChestPack{cShopScreen::kNationaldayPackIDStem};

    // How many national-day pack chests remain to be opened (read back capped at 3).
    int SurplusOpenTimes() const { return m_SurplusOpenTimes < 3 ? m_SurplusOpenTimes : 3; }
    void SetSurplusOpenTimes(int times) { m_SurplusOpenTimes = times; }
    // The chest-opening page hands the opening of the next pack chest over to the title page:
    // false while a chest opens, true once it was opened and another one waits.
    bool canOpenChest = false;

    static void DeclareFields(engine::FieldTable<cNationaldayChestScreen>& f);

    cOfferPack& Pack() override { return m_cNationaldayChestPack; }
    bool RefreshNationalDayChestPackAvailability() { return RefreshPackAvailability(); }

protected:
    cPage::ePage Page() const override { return cPage::NATIONALDAY_CHEST_SCREEN; }
    void Register() override;
    bool NotYetHad(const cSaveDataComponent_Player::cSaveDataPlayer& record) const override;
    bool ShowsPriceOnly() const override { return true; }
    std::pair<const char*, const char*> TrackingEvent() const override { return {"NationaldayChest", "NationaldayChest-click"}; }

private:
    int m_SurplusOpenTimes = 0;
};
