/*
 * Runs a page that sells a single real-money pack; the derived class supplies the pack, the page
 * and the test for ownership. Enabling the page refreshes the offer and subscribes to purchase
 * events, which only set a flag that Update acts on. Update also leaves the page once a bought
 * pack waits to be presented. A buy click turns the pack's id stem into a product id, reports the
 * click and hands the id to the purchase layer.
 */
#include "progression/store/cOfferPageScreen.h"

#include "core/Main.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/RecordFields.h"
#include "engine/utilities/Clock.h"
#include "platform/sdk/VmSDK.h"
#include "progression/chests/ChestPageSteps.h"
#include "progression/store/cIAPHelper.h"
#include "progression/store/cPackValue.h"
#include "publisher/common/TessarSingleton.h"
#include "publisher/plugin/TessarPluginManage.h"

bool engine::JsonField<cOfferPack>::Read(const nlohmann::json& j, cOfferPack& p, std::string& err) {
    return ReadRecord(j, err,
                      {{"m_IDStem", Into(p.m_IDStem)}, {"m_Holder", Into(p.m_Holder)}, {"m_Price", Into(p.m_Price)},
                       {"m_GemsAmount", Into(p.m_GemsAmount)}, {"m_CoinsAmount", Into(p.m_CoinsAmount)}});
}

void cOfferPageScreen::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    Register();
    Main::ClassInitialised(this);
    engine::GameObject& self = gameObject();
    m_GemPacksUnavailableHolder.Get(self);
    cOfferPack& pack = Pack();
    pack.m_Holder.Get(self);
    pack.m_Price.Get(self);
    pack.m_GemsAmount.Get(self);
    pack.m_CoinsAmount.Get(self);
}

void cOfferPageScreen::OnEnable() {
    Initialise();
    RefreshAvailability();
    // The subscriptions are kept only while the page is enabled; OnDisable drops them, and the
    // refresh in OnEnable makes up for events missed in between.
    m_PurchaseEvents = StorePageSteps::ListenToPurchases([this] { SetRefreshRequired(); });
    VmSDK::SetNexoShowBanner();
}

void cOfferPageScreen::OnDisable() {
    m_PurchaseEvents.clear();
}

bool cOfferPageScreen::RefreshAvailability() {
    const bool offered = RefreshPackAvailability();
    ChestPageSteps::SetShown(Pack().m_Holder.get(), offered);
    ChestPageSteps::SetShown(m_GemPacksUnavailableHolder.get(), !offered);
    m_bRefreshRequired = false;
    return offered;
}

bool cOfferPageScreen::RefreshPackAvailability() {
    const auto* record = Main::SaveDataPlayer();
    const cIAPHelper* iap = Main::IAPHelper.get();
    cOfferPack& pack = Pack();
    // An unresolved purchase withdraws the offer as well, so the same pack is not offered again
    // while an earlier purchase is still being settled.
    if (!record || !iap || !NotYetHad(*record) || !iap->GetUnresolvedPurchase(pack.m_IDStem).empty()) return false;
    const std::optional<std::string> price = iap->SearchForPrice(pack.m_IDStem);
    const nlohmann::json* definition = iap->SearchForIAPuPack(pack.m_IDStem);
    cPackValue::sContent content;
    // Price and contents must both be known before a label is written; otherwise the old texts
    // stay as they are, inside a holder that RefreshAvailability hides.
    if (!price || !definition || !cPackValue::TryGetContent(*definition, content)) return false;
    StorePageSteps::SetText(pack.m_Price.get(), *price);
    if (!ShowsPriceOnly()) {
        StorePageSteps::SetNumber(pack.m_CoinsAmount.get(), content.coins);
        StorePageSteps::SetNumber(pack.m_GemsAmount.get(), content.gems);
    }
    return true;
}

void cOfferPageScreen::Update() {
    cIAPHelper* iap = Main::IAPHelper.get();
    // When this call answers true the frame ends here, and a pending refresh keeps its flag for a
    // later frame.
    if (!iap || iap->UpdatePurchaseStartingScreen()) return;
    if (m_bRefreshRequired) RefreshAvailability();
    if (StorePageSteps::PageInTransition(Page()) || !iap->HasAnyUnresolvedPackPurchases()) return;
    MakeWay();
}

void cOfferPageScreen::MakeWay() { StorePageSteps::MakeWayForPackPresentation(Page()); }

void cOfferPageScreen::TryToBuyBundle() {
    if (const cIAPHelper* iap = Main::IAPHelper.get()) StartPurchasing(iap->SearchForProductID(Pack().m_IDStem));
}

void cOfferPageScreen::StartPurchasing(const std::string& productID) {
    cIAPHelper* iap = Main::IAPHelper.get();
    if (productID.empty() || !iap) return;
    StorePageSteps::PurchaseClickEvent(productID);
    // The default event is a pair of empty strings, so looking at the group's first character
    // tells whether the page has one.
    if (const auto [group, event] = TrackingEvent(); *group) {
        const auto now = static_cast<std::int64_t>(engine::Clock::UtcNow().ToUnixSeconds());
        TessarSingleton<TessarPluginManage>::Instance().AddTrackingEvent(group, event, now);
    }
    iap->StartPurchasing(productID);
}
