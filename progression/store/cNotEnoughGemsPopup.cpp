#include "progression/store/cNotEnoughGemsPopup.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cPopupManager.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "platform/sdk/VmSDK.h"
#include "progression/store/cShopScreen.h"

void cNotEnoughGemsPopup::Awake() {
    Main::NotEnoughGemsPopup = this;
    Main::ClassInitialised(this);
}

int cNotEnoughGemsPopup::MissingGems() const {
    auto* record = Main::SaveDataPlayer();
    const int price = getPrice ? getPrice() : 0;
    const int gems = record ? record->Gems() : 0;
    return gems < price ? price - gems : 0;
}

void cNotEnoughGemsPopup::Show(std::function<int()> getPriceFunction, std::function<void()> callbackAction) {
    cUIManager* ui = Main::UIManager.get();
    if (VmSDK::isOnline()) {
        getPrice = std::move(getPriceFunction);
        callback = std::move(callbackAction);
        // The shop's gem packs carry no price and amount: no pack can be suggested.
        m_GemPack = -1;
    }
    if (ui) ui->ShowPage(cPage::INTERNET_CONNECTION_SCREEN);
}

void cNotEnoughGemsPopup::Purchase() {
    if (m_GemPack >= 0)
        if (cShopScreen* shop = Main::ShopScreen.get()) shop->TryToBuyGemPack(m_GemPack);
}

void cNotEnoughGemsPopup::Close() {
    cPopupManager* popups = Main::PopupManager.get();
    if (popups && popups->IsPopupShown(cPopupManager::NOT_ENOUGH_GEMS)) popups->HidePopup(cPopupManager::NOT_ENOUGH_GEMS);
}

JETRACE_COMPONENT(cNotEnoughGemsPopup)

bool cNotEnoughGemsPopup::SpendGemsOrOffer(int gems, std::function<void()> retry) {
    auto* record = Main::SaveDataPlayer();
    if (!record) return false;
    if (record->Gems() < gems) {
        if (cNotEnoughGemsPopup* popup = Main::NotEnoughGemsPopup.get())
            popup->Show([gems] { return gems; }, std::move(retry));
        return false;
    }
    record->SetGems(record->Gems() - gems);
    return true;
}
