/*
 * Offers a gem pack for a shortage and resumes the interrupted action once the gems are there.
 * Show keeps a price function and the action, and Update compares that price with the player's
 * gems until nothing is missing. It then closes the popup and either runs the action at once or,
 * while the record holds unconfirmed gems, moves it to continuation for the page transition
 * handlers to run. SpendGemsOrOffer is the static entry that either deducts gems or opens this
 * popup with a retry.
 */
#include "progression/store/cNotEnoughGemsPopup.h"

#include "core/Main.h"
#include "core/utilities/LiveCheck.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cPopupManager.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "platform/sdk/VmSDK.h"
#include "progression/chests/ChestPageSteps.h"
#include "progression/store/StorePageSteps.h"
#include "progression/store/cIAPHelper.h"
#include "progression/store/cShopScreen.h"

namespace {
constexpr const char* kWho = "cNotEnoughGemsPopup";
}

void cNotEnoughGemsPopup::DeclareFields(engine::FieldTable<cNotEnoughGemsPopup>& f) {
    using S = cNotEnoughGemsPopup;
    f.Add("m_GemLabel", &S::m_GemLabel);
    f.Add("m_GemPackImage", &S::m_GemPackImage);
    f.Add("m_Price", &S::m_Price);
    f.Add("m_GemPackSprites", &S::m_GemPackSprites);
    f.Add("m_GemPackHolder", &S::m_GemPackHolder);
    f.Add("m_ShopUnavailable", &S::m_ShopUnavailable);
}

void cNotEnoughGemsPopup::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::NotEnoughGemsPopup = this;
    Main::ClassInitialised(this);
    engine::GameObject& self = gameObject();
    m_GemLabel.Get(self);
    m_GemPackImage.Get(self);
    m_Price.Get(self);
    m_GemPackHolder.Get(self);
    m_ShopUnavailable.Get(self);
}

void cNotEnoughGemsPopup::OnEnable() {
    Initialise();
    VmSDK::SetNexoShowBanner();
}

void cNotEnoughGemsPopup::OnDisable() {
    VmSDK::SetNexoShowBanner();
}

// The price function is asked on every call, so the result follows both price and balance. A price
// of 100 with 30 gems gives 70; without a record the whole price is missing, and without a price
// function nothing is.
int cNotEnoughGemsPopup::MissingGems() const {
    const auto* record = Main::SaveDataPlayer();
    const int price = getPrice ? getPrice() : 0;
    const int gems = record ? record->Gems() : 0;
    return gems < price ? price - gems : 0;
}

void cNotEnoughGemsPopup::Show(std::function<int()> getPriceFunction, std::function<void()> callbackAction) {
    if (VmSDK::isOnline()) {
        // Stored before PrepareInfo is called, because MissingGems reads getPrice to size the
        // suggested pack.
        getPrice = std::move(getPriceFunction);
        callback = std::move(callbackAction);
        if (PrepareInfo(MissingGems())) {
            ChestPageSteps::SetShown(m_GemPackHolder.get(), true);
            ChestPageSteps::SetShown(m_ShopUnavailable.get(), false);
            if (cPopupManager* popups = LiveCheck::Need(Main::PopupManager, kWho, "PopupManager"))
                popups->TryShowPopup(cPopupManager::NOT_ENOUGH_GEMS);
            return;
        }
    }
    PageCalls::Show(kWho, cPage::INTERNET_CONNECTION_SCREEN);
}

// Picks the first pack in shop order whose amount covers the shortage, or else the last one that
// has both a price and an amount. With packs of 50, 120 and 300, a shortage of 100 suggests 120
// and one of 500 suggests 300. False means no pack can be offered, and the labels are then left
// untouched.
bool cNotEnoughGemsPopup::PrepareInfo(int missingGems) {
    const cShopScreen* shop = Main::ShopScreen.get();
    if (!shop) return false;
    int suggested = -1;
    std::string price;
    int amount = 0;
    for (int i = 0; i < static_cast<int>(shop->m_GemPacks.size()); ++i) {
        const std::optional<std::string> packPrice = shop->SearchForGemPackPrice(i);
        const std::optional<int> packAmount = shop->SearchForGemPackAmount(i);
        // A skipped pack still counts in the index, which later selects both the sprite and the
        // pack to buy.
        if (!packPrice || !packAmount) continue;
        suggested = i;
        price = *packPrice;
        amount = *packAmount;
        if (amount >= missingGems) break;
    }
    if (suggested < 0) return false;
    m_GemPack = suggested;
    StorePageSteps::SetText(m_Price.get(), price);
    StorePageSteps::SetNumber(m_GemLabel.get(), amount);
    if (engine::ui::Image* image = m_GemPackImage.get(); image && suggested < static_cast<int>(m_GemPackSprites.size()))
        image->setSprite(m_GemPackSprites[static_cast<size_t>(suggested)]);
    return true;
}

void cNotEnoughGemsPopup::Purchase() {
    if (cShopScreen* shop = LiveCheck::Need(Main::ShopScreen, kWho, "ShopScreen")) shop->TryToBuyGemPack(m_GemPack);
}

void cNotEnoughGemsPopup::Close() {
    cPopupManager* popups = Main::PopupManager.get();
    if (popups && popups->IsPopupShown(cPopupManager::NOT_ENOUGH_GEMS)) popups->HidePopup(cPopupManager::NOT_ENOUGH_GEMS);
}

void cNotEnoughGemsPopup::Update() {
    if (cIAPHelper* iap = Main::IAPHelper.get()) iap->UpdatePurchaseStartingScreen();
    const cPopupManager* popups = Main::PopupManager.get();
    // Nothing missing is not enough by itself: MissingGems is also zero before any price is set,
    // so the popup must be showing too.
    if (MissingGems() > 0 || !popups || !popups->IsPopupShown(cPopupManager::NOT_ENOUGH_GEMS)) return;
    // The gems arrived while the popup was open.
    Close();
    const auto* record = Main::SaveDataPlayer();
    // The action is taken out and the members reset before it runs, so an action that calls Show
    // again can store a new callback without losing it here.
    std::function<void()> action = std::move(callback);
    callback = nullptr;
    getPrice = [] { return 0; };
    if (record && record->UnconfirmedGems() > 0) {
        continuation = std::move(action);
        return;
    }
    if (action) action();
}

void cNotEnoughGemsPopup::PageTransitionOutEnded(cPage::ePage page) {
    if (page != cPage::NOT_ENOUGH_GEMS_SCREEN || !continuation) return;
    const auto* record = Main::SaveDataPlayer();
    if (record && record->UnconfirmedGems() > 0) {
        // The continuation is kept while the gems page is shown; PageTransitionOutStarted runs it
        // when that page begins to leave.
        PageCalls::Show(kWho, cPage::GEMS_PURCHASE_SCREEN);
        return;
    }
    // Emptied before the call, so a later transition cannot run the same action twice.
    std::function<void()> action = std::move(continuation);
    continuation = nullptr;
    action();
}

void cNotEnoughGemsPopup::PageTransitionOutStarted(cPage::ePage page) {
    if (page != cPage::GEMS_PURCHASE_SCREEN || !continuation) return;
    std::function<void()> action = std::move(continuation);
    continuation = nullptr;
    action();
}

// True means the gems were deducted. On false nothing was spent and the caller must stop; a retry
// has to call this again to pay. A balance equal to the price is enough: 40 gems pay a price of 40
// and leave 0.
bool cNotEnoughGemsPopup::SpendGemsOrOffer(int gems, std::function<void()> retry) {
    auto* record = Main::SaveDataPlayer();
    if (!record) return false;
    if (record->Gems() < gems) {
        if (cNotEnoughGemsPopup* popup = LiveCheck::Need(Main::NotEnoughGemsPopup, kWho, "NotEnoughGemsPopup"))
            popup->Show([gems] { return gems; }, std::move(retry));
        return false;
    }
    record->SetGems(record->Gems() - gems);
    if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::OVERALL_GEMS, record->Gems(), false);
    return true;
}

JETRACE_COMPONENT(cNotEnoughGemsPopup)
