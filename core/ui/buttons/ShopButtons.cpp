// The button actions of the shop and store pages.
#include "core/ui/buttons/ButtonSteps.h"

namespace {

using namespace ButtonSteps;

// The enter event goes out first, then the title area is cleared, then the shop is shown;
// ShopScreenLeave undoes this and sends the exit event last, so enter and exit events come in
// pairs around a visit.
void ShopScreenEnter(cButton&) {
    StorePageEnterEvent("SHOP_SCREEN_ENTER");
    HideTitleAreaPages(false);
    Show(cPage::SHOP_SCREEN);
}

void ShopScreenLeave(cButton&) {
    Hide(cPage::SHOP_SCREEN);
    ReturnToStatePage();
    StorePageExitEvent();
}

// The quality is a template argument because the table stores plain function pointers, which
// cannot carry a value. Each instantiation is a function of its own with the chest type fixed in
// it.
template <eChestType quality>
void ShopChest(cButton&) {
    if (cShopScreen* shop = Need(Main::ShopScreen, "ShopScreen")) shop->TryToBuyChest(quality);
}

// All six gem buttons share this action and the pack index is the distance from SHOP_GEMS1: that
// button gives 0, and SHOP_GEMS3 gives 2 as long as the ids follow one another without gaps. Keep
// them consecutive when ids are added.
void ShopGemPack(cButton& b) {
    if (cShopScreen* shop = Need(Main::ShopScreen, "ShopScreen"))
        shop->TryToBuyGemPack(b.m_Button - cButton::SHOP_GEMS1);
}

void ShopJetskiPack(cButton& b) {
    // Any id other than SHOP_JETSKI_1 means pack 1, so a third jetski button would need its own
    // case here.
    if (cShopScreen* shop = Need(Main::ShopScreen, "ShopScreen"))
        shop->TryToBuyJetskiByGems(b.m_Button == cButton::SHOP_JETSKI_1 ? 0 : 1);
}

// Buys the first offer the player has not received: the starter pack, then the national day pack.
// FreshmanScreenEnter tests the same settings in the same order, so the two must change together.
// With both received the press does nothing.
void ShopBundle(cButton&) {
    Record* record = NeedRecord();
    if (!record) return;
    if (!PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_STARTER_PACK)) {
        if (cFreshmanScreen* offer = Need(Main::FreshmanScreen, "FreshmanScreen")) offer->TryToBuyBundle();
    } else if (!PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK)) {
        if (auto* offer = Need(Main::NationaldayChestScreen, "NationaldayChestScreen")) offer->TryToBuyBundle();
    }
}

void CurrencyPurchaseClose(cButton& b) {
    Hide(b.m_Button == cButton::GEMS_PURCHASE_CLOSE ? cPage::GEMS_PURCHASE_SCREEN : cPage::COINS_PURCHASE_SCREEN);
    // A currency page closed over the open shop leaves the player in the shop; closed from
    // anywhere else it leads to the title.
    if (!Active(cPage::SHOP_SCREEN)) Enter(cGameManager::TITLE_SCREEN);
}

void FreshmanScreenEnter(cButton&) {
    StorePageEnterEvent("FRESHMAN_SCREEN_ENTER");
    HideTitleAreaPages(true);
    Record* record = NeedRecord();
    // Without a record no offer can be chosen, but the enter event has been sent and the title
    // area pages are hidden by then.
    if (!record) return;
    if (!PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_STARTER_PACK))
        Show(cPage::FRESHMAN_SCREEN);
    else if (!PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK))
        Show(cPage::NATIONALDAY_CHEST_SCREEN);
}

void FreshmanScreenLeave(cButton&) {
    if (Record* record = NeedRecord()) {
        if (!PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_STARTER_PACK))
            Hide(cPage::FRESHMAN_SCREEN);
        else if (!PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK))
            Hide(cPage::NATIONALDAY_CHEST_SCREEN);
        // Saves whenever there is a record, even when both packs were received and no page was
        // hidden.
        record->LocalAndCloudSave();
    }
    // Until this tutorial step is complete, leaving the page does not switch to the title state.
    if (FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02)) {
        Enter(cGameManager::TITLE_SCREEN);
        ReturnToStatePage();
    }
    // Sent on every path, also without a record, to match the event sent on entering.
    StorePageExitEvent();
}

}  // namespace

void ButtonActions::AddShop(cButtonActions& actions) {
    actions.Add(cButton::SHOP_SCREEN_ENTER, ShopScreenEnter);
    actions.Add(cButton::SHOP_SCREEN_LEAVE, ShopScreenLeave);
    actions.Add(cButton::SHOP_SILVER, ShopChest<eChestType::SILVER>);
    actions.Add(cButton::SHOP_GOLD, ShopChest<eChestType::GOLD>);
    actions.Add(cButton::SHOP_PLATINUM, ShopChest<eChestType::PLATINUM>);
    actions.Add(cButton::SHOP_GEMS1, ShopGemPack);
    actions.Add(cButton::SHOP_GEMS2, ShopGemPack);
    actions.Add(cButton::SHOP_GEMS3, ShopGemPack);
    actions.Add(cButton::SHOP_GEMS4, ShopGemPack);
    actions.Add(cButton::SHOP_GEMS5, ShopGemPack);
    actions.Add(cButton::SHOP_GEMS6, ShopGemPack);
    actions.Add(cButton::SHOP_JETSKI_1, ShopJetskiPack);
    actions.Add(cButton::SHOP_JETSKI_2, ShopJetskiPack);
    actions.Add(cButton::SHOP_BUNDLE, ShopBundle);
    actions.Add(cButton::GEMS_PURCHASE_CLOSE, CurrencyPurchaseClose);
    actions.Add(cButton::COINS_PURCHASE_CLOSE, CurrencyPurchaseClose);
    actions.Add(cButton::FRESHMAN_SCREEN_ENTER, FreshmanScreenEnter);
    actions.Add(cButton::FRESHMAN_SCREEN_LEAVE, FreshmanScreenLeave);
}
