/*
 * Runs the shop page, which sells chests and jetski packs for gems and gem packs for real money,
 * and can offer a chest for a rewarded video. Initialise collects links, id stems and chest prices
 * once; RefreshAvailability decides what is visible, on enabling and whenever a purchase event has
 * set the flag read by Update. Gem purchases go through PayGems and then put a chest in a save
 * slot to be opened. Real-money purchases are only started here, and Update makes way when a
 * bought pack waits to be presented.
 */
#include "progression/store/cShopScreen.h"

#include <exception>

#include "core/Main.h"
#include "core/utilities/LiveCheck.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/RecordFields.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/sdk/VmSDK.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/ChestPageSteps.h"
#include "progression/chests/cChestData.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/islands/cIslandManager.h"
#include "progression/store/StorePageSteps.h"
#include "progression/store/cIAPHelper.h"
#include "progression/store/cNotEnoughGemsPopup.h"
#include "publisher/backend/TessarUsersCenterManage.h"
#include "publisher/common/TessarSingleton.h"
#include "publisher/plugin/TessarPluginManage.h"

namespace engine {
// The key strings have to match the page's JSON, odd spellings such as m_CurrencyHonder included,
// so renaming a member must leave its key alone.
template <>
struct JsonField<cShopScreen::cStarterPack> {
    static bool Read(const nlohmann::json& j, cShopScreen::cStarterPack& p, std::string& err) {
        return ReadRecord(j, err,
                          {{"m_IDStem", Into(p.m_IDStem)}, {"m_Holder", Into(p.m_Holder)}, {"m_CurrencyHonder", Into(p.m_CurrencyHonder)},
                           {"m_Description", Into(p.m_Description)}, {"m_GemsAmount", Into(p.m_GemsAmount)},
                           {"m_CoinsAmount", Into(p.m_CoinsAmount)}, {"m_Price", Into(p.m_Price)}});
    }
};
template <>
struct JsonField<cShopScreen::cJetskiPack> {
    static bool Read(const nlohmann::json& j, cShopScreen::cJetskiPack& p, std::string& err) {
        return ReadRecord(j, err, {{"m_IDStem", Into(p.m_IDStem)}, {"m_Holder", Into(p.m_Holder)}, {"m_Price", Into(p.m_Price)}});
    }
};
// Must stay below the cJetskiPack reader: m_Packs is read through it, and a specialisation has to
// be declared before its first use.
template <>
struct JsonField<cShopScreen::cJetskiPacks> {
    static bool Read(const nlohmann::json& j, cShopScreen::cJetskiPacks& p, std::string& err) {
        return ReadRecord(j, err, {{"m_Holder", Into(p.m_Holder)}, {"m_Spacer", Into(p.m_Spacer)}, {"m_Packs", Into(p.m_Packs)}});
    }
};
template <>
struct JsonField<cShopScreen::cGemPack> {
    static bool Read(const nlohmann::json& j, cShopScreen::cGemPack& p, std::string& err) {
        return ReadRecord(j, err,
                          {{"m_IDStem", Into(p.m_IDStem)}, {"m_Holder", Into(p.m_Holder)}, {"m_Amount", Into(p.m_Amount)},
                           {"m_Price", Into(p.m_Price)}});
    }
};
}  // namespace engine

namespace {

using ChestPageSteps::SetShown;
using Enums::eChestSlot;
using Enums::eChestType;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;
constexpr const char* kWho = "cShopScreen";

void Shown(engine::GameObject* g, bool shown) { SetShown(g, shown); }

void RefreshGemsText(const Record& record) {
    if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::OVERALL_GEMS, record.Gems(), false);
}

// Too few gems: the not-enough-gems popup with this price and no follow-up; false then.
bool PayGems(Record& record, int price) {
    // Holding exactly the price is enough: 100 gems pay a price of 100 and leave 0. When the popup
    // is not registered the answer is still false, so the caller stops either way. As no action is
    // passed on, the player has to press buy again after getting gems.
    if (record.Gems() < price) {
        if (cNotEnoughGemsPopup* popup = LiveCheck::Need(Main::NotEnoughGemsPopup, kWho, "NotEnoughGemsPopup"))
            popup->Show([price] { return price; }, nullptr);
        return false;
    }
    record.SetGems(record.Gems() - price);
    RefreshGemsText(record);
    return true;
}

// A child made from a resource under `parent`, at its origin with unit scale and no rotation.
engine::GameObject* PlaceUnder(const char* prefab, engine::Transform* parent) {
    engine::GameObject* g = engine::Prefab::Instantiate(std::string(prefab), nullptr);
    // Throws instead of returning null, so calls belong inside a try block. Both callers catch
    // within their loop, so a resource that cannot be made costs one pack its label or badge and
    // the others go on.
    if (!g) throw std::runtime_error(std::string("the resource ") + prefab + " cannot be made");
    g->transform().SetParent(parent, false);
    // Set after the parent, so that the values count relative to it.
    g->transform().setLocalPosition({0, 0, 0});
    g->transform().setLocalScale({1, 1, 1});
    g->transform().setLocalRotation(engine::Quaternion::identity());
    return g;
}

}  // namespace

void cShopScreen::DeclareFields(engine::FieldTable<cShopScreen>& f) {
    using S = cShopScreen;
    f.Add("m_SilverChestGems", &S::m_SilverChestGems);
    f.Add("m_GoldChestGems", &S::m_GoldChestGems);
    f.Add("m_PlatinumChestGems", &S::m_PlatinumChestGems);
    f.Add("m_StarterPack", &S::m_StarterPack);
    f.Add("m_JetskiPacks", &S::m_JetskiPacks);
    f.Add("m_GemPacks", &S::m_GemPacks);
    f.Add("m_GemPacksHolder", &S::m_GemPacksHolder);
    f.Add("m_RestorePurchasesHolder", &S::m_RestorePurchasesHolder);
    f.Add("m_GemPacksUnavailableHolder", &S::m_GemPacksUnavailableHolder);
    f.Add("m_RemoveAdsHolder", &S::m_RemoveAdsHolder);
    f.Add("m_Content", &S::m_Content);
    f.Add("videoShopChestADGO", &S::videoShopChestADGO);
    f.Add("platinumChestGO", &S::platinumChestGO);
    f.Add("videoChestHolderGO", &S::videoChestHolderGO);
}

// ---------------------------------------------------------------- creation, showing and hiding

void cShopScreen::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::ShopScreen = this;
    Main::ClassInitialised(this);
    // The order is the starter pack, the jetski packs as the page lists them, then the three fixed
    // stems. Gem packs are left out of this list.
    m_PackIDStems.clear();
    m_PackIDStems.push_back(m_StarterPack.m_IDStem);
    for (const cJetskiPack& pack : m_JetskiPacks.m_Packs) m_PackIDStems.push_back(pack.m_IDStem);
    m_PackIDStems.push_back(kNationaldayPackIDStem);
    m_PackIDStems.push_back(kNewYearBorunPackIDStem);
    m_PackIDStems.push_back(kNewYearJetskiPackIDStem);

    // Every link is resolved now, while the page's tree is whole.
    engine::GameObject& self = gameObject();
    for (GameObjectLink* link : {&m_StarterPack.m_Holder, &m_StarterPack.m_CurrencyHonder, &m_JetskiPacks.m_Holder,
                                 &m_JetskiPacks.m_Spacer, &m_GemPacksHolder, &m_RestorePurchasesHolder,
                                 &m_GemPacksUnavailableHolder, &m_RemoveAdsHolder, &m_Content, &videoShopChestADGO,
                                 &platinumChestGO, &videoChestHolderGO})
        link->Get(self);
    for (cJetskiPack& pack : m_JetskiPacks.m_Packs) {
        pack.m_Holder.Get(self);
        pack.m_Price.Get(self);
    }
    for (cGemPack& pack : m_GemPacks) {
        pack.m_Holder.Get(self);
        pack.m_Amount.Get(self);
        pack.m_Price.Get(self);
    }
    // These are the same tuning fields that TryToBuyChest charges, so label and charge agree as
    // long as the tuning stays the same after the page is created.
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    StorePageSteps::SetNumber(m_SilverChestGems.Get(self), tuning.m_SilverPrice);
    StorePageSteps::SetNumber(m_GoldChestGems.Get(self), tuning.m_GoldPrice);
    StorePageSteps::SetNumber(m_PlatinumChestGems.Get(self), tuning.m_PlatinumPrice);
}

void cShopScreen::OnEnable() {
    // The refresh below needs the resolved links, whichever of the creation and enable calls comes
    // first; a repeated call returns at once.
    Initialise();
    RefreshAvailability();
    m_PurchaseEvents = StorePageSteps::ListenToPurchases([this] { SetRefreshRequired(); });
    // The banner is moved only while the build page is active; OnDisable makes the same test
    // before it puts the banner back at the bottom.
    if (PageCalls::Active(kWho, cPage::BUILD_SCREEN)) VmSDK::SetBannerAtBottom(false);
    RefreshVideoChest();
}

void cShopScreen::OnDisable() {
    m_PurchaseEvents.clear();
    if (PageCalls::Active(kWho, cPage::BUILD_SCREEN)) {
        VmSDK::SetNexoShowBanner();
        VmSDK::SetBannerAtBottom(true);
    }
    if (TessarPluginBase* plugin = TessarSingleton<TessarPluginManage>::Instance().PluginBase())
        plugin->LoadTessarPaidUser();
}

// Decides whether the video chest or the platinum chest is shown, never both. PlayerPrefs holds
// the date of the last reset and the number of videos watched since then; a new day sets the
// number back to 0. This method only reads or clears the number and does not raise it.
void cShopScreen::RefreshVideoChest() {
    using engine::DateTime;
    const DateTime now = engine::Clock::Now();
    // A missing or unreadable date comes back as MinValue, which the next test takes as not yet
    // set.
    auto stored = [] {
        return DateTime::Parse(engine::PlayerPrefs::GetString(saveShopADVideoDateTimeKey, "")).value_or(DateTime::MinValue());
    };
    if (!(DateTime::MinValue() < stored())) engine::PlayerPrefs::SetString(saveShopADVideoDateTimeKey, now.ToString());
    // Read again after the possible write, so on a first run this is the date just stored and not
    // MinValue.
    const DateTime day = stored();
    // The year has to be tested as well because the day number starts over: from 31 December (365)
    // to 1 January (1) only the year has grown.
    if (now.Year() > day.Year() || now.DayOfYear() > day.DayOfYear()) {
        watchShopVideoTimes = 0;
        engine::PlayerPrefs::SetInt(saveShopADVideoTimesKey, 0);
        engine::PlayerPrefs::SetString(saveShopADVideoDateTimeKey, now.ToString());
        engine::PlayerPrefs::Save();
    }
    watchShopVideoTimes = engine::PlayerPrefs::GetInt(saveShopADVideoTimesKey, 0);
    const cAdvertsManager* adverts = Main::AdvertsManager.get();
    // One video per day: the offer stands at a count of 0 and is gone at 1 until the next reset.
    // It also needs an advert that is ready, else the platinum chest takes the place.
    const bool offer = watchShopVideoTimes < 1 && adverts &&
                       adverts->IsReadyToShowRewardedVideo(cAdvertsManager::VideoRewardItem::VIDEO_MAIN_OPEN);
    Shown(videoShopChestADGO.get(), offer);
    Shown(videoChestHolderGO.get(), offer);
    Shown(platinumChestGO.get(), !offer);
}

// ---------------------------------------------------------------- availability

void cShopScreen::RefreshJetskiPacksAvailability(int& shown) {
    // Rebuilds the jetski rows from nothing: the old labels go, each holder is hidden, and those
    // on offer are shown again. The number of offered packs is added to `shown`, which the caller
    // starts at 0.
    const Record* record = Main::SaveDataPlayer();
    const cIAPHelper* iap = Main::IAPHelper.get();
    // Each refresh makes new labels, so the earlier ones are destroyed first; otherwise they would
    // pile up under the same parent. A label that is already gone is passed over.
    for (engine::ObjectRef<engine::GameObject>& label : m_JetskiGemLabels)
        if (engine::GameObject* g = label.get()) engine::Destroy(g);
    m_JetskiGemLabels.clear();
    for (cJetskiPack& pack : m_JetskiPacks.m_Packs) {
        engine::GameObject* holder = pack.m_Holder.get();
        engine::ui::Text* price = pack.m_Price.get();
        if (!holder || !price) continue;
        Shown(holder, false);
        // These packs cost gems, so they can be offered without the purchase layer, and the test
        // for an unresolved purchase then simply passes. Without a player record nothing is
        // offered.
        const bool offered = record && !record->HasPackBeenPurchased(pack.m_IDStem) &&
                             record->IsFTUETypeComplete(Enums::eFTUETypes::SELECT_NEW_JETSKI) &&
                             (!iap || iap->GetUnresolvedPurchase(pack.m_IDStem).empty());
        if (!offered) continue;
        Shown(holder, true);
        // Counted before the label is made, so a pack whose label fails stays visible and still
        // counts for the holder and the spacer.
        ++shown;
        try {
            // The price text gives way to a gem label placed under the same parent.
            SetShown(price, false);
            engine::GameObject* label = PlaceUnder(kJetskiGemsLabelPrefab, price->transform().parent());
            m_JetskiGemLabels.push_back(label);
            // The amount shown is chosen by the id stem: 100 for one containing "tropical.storm",
            // 150 for "beach.bandit", and an empty text for others. The charge comes from
            // kJetskiPackOffers instead, so a change of price has to be made in both places.
            const std::string gems = pack.m_IDStem.find("tropical.storm") != std::string::npos ? "100"
                                     : pack.m_IDStem.find("beach.bandit") != std::string::npos ? "150"
                                                                                               : "";
            if (auto* text = label->GetComponentInChildren<engine::ui::Text>(true)) text->setText(gems);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(e.what()) + "===RefreshJetskiPacksAvailability()");
        }
    }
}

void cShopScreen::RefreshAvailability() {
    int jetskiPacks = 0;
    RefreshJetskiPacksAvailability(jetskiPacks);
    // One pack shows the holder alone; two or more show the spacer too.
    Shown(m_JetskiPacks.m_Holder.get(), jetskiPacks >= 1);
    Shown(m_JetskiPacks.m_Spacer.get(), jetskiPacks >= 2);

    int gemPacks = 0;
    for (int i = 0; i < static_cast<int>(m_GemPacks.size()); ++i) {
        const cGemPack& pack = m_GemPacks[static_cast<size_t>(i)];
        const std::optional<std::string> price = SearchForGemPackPrice(i);
        const std::optional<int> amount = SearchForGemPackAmount(i);
        // Both values come from the purchase layer, so without it each gem pack is hidden. A
        // hidden pack keeps its old texts.
        const bool offered = price && amount;
        if (offered) {
            StorePageSteps::SetText(pack.m_Price.get(), *price);
            StorePageSteps::SetText(pack.m_Amount.get(), std::to_string(*amount) + kGemsWord);
            ++gemPacks;
        }
        Shown(pack.m_Holder.get(), offered);
    }
    Shown(m_GemPacksHolder.get(), gemPacks >= 1);

    // The notice needs both groups to be empty: a single jetski pack on offer keeps it hidden even
    // when no gem pack has a price.
    Shown(m_GemPacksUnavailableHolder.get(), jetskiPacks == 0 && gemPacks == 0);
    Shown(m_RestorePurchasesHolder.get(), false);
    Shown(m_RemoveAdsHolder.get(), false);
    m_bRefreshRequired = false;
}

std::optional<std::string> cShopScreen::SearchForGemPackPrice(int pack) const {
    const cIAPHelper* iap = Main::IAPHelper.get();
    // An index outside the list is answered with nullopt, as is a missing purchase layer, so
    // callers need no range test of their own.
    if (!iap || pack < 0 || pack >= static_cast<int>(m_GemPacks.size())) return std::nullopt;
    return iap->SearchForPrice(m_GemPacks[static_cast<size_t>(pack)].m_IDStem);
}

std::optional<int> cShopScreen::SearchForGemPackAmount(int pack) const {
    const cIAPHelper* iap = Main::IAPHelper.get();
    if (!iap || pack < 0 || pack >= static_cast<int>(m_GemPacks.size())) return std::nullopt;
    return iap->SearchForGemAmount(m_GemPacks[static_cast<size_t>(pack)].m_IDStem);
}

// ---------------------------------------------------------------- the frame

void cShopScreen::CreateDoubleBadges() {
    // Set before the loop, so the badges are attempted once for this component. A badge that fails
    // is logged and not tried again on each following frame.
    isCreateDouble = true;
    // Entries run parallel to m_GemPacks: badge i belongs to gem pack i.
    m_DoubleGOs.resize(m_GemPacks.size());
    for (size_t i = 0; i < m_GemPacks.size(); ++i) {
        try {
            if (m_DoubleGOs[i]) continue;
            engine::GameObject* holder = m_GemPacks[i].m_Holder.get();
            if (!holder) continue;
            engine::GameObject* badge = PlaceUnder(kDoubleBadgePrefab, &holder->transform());
            badge->SetActive(true);
            badge->setName("xxxxxx" + std::to_string(i));
            m_DoubleGOs[i] = badge;
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
}

void cShopScreen::Update() {
    // Done on each frame and ahead of the early return below, so the starter pack stays hidden
    // even without a purchase layer.
    SetShown(m_StarterPack.m_Holder.get(), false);
    // Asked on each frame, because the doubling may begin while the page is already open.
    if (TessarUsersCenterManage::DoublePurchase() && !isCreateDouble) CreateDoubleBadges();
    cIAPHelper* iap = Main::IAPHelper.get();
    // A true answer ends the frame before the refresh and the page change; the refresh flag stays
    // set and is handled on a later frame.
    if (!iap || iap->UpdatePurchaseStartingScreen()) return;
    if (m_bRefreshRequired) RefreshAvailability();
    // The page does not step aside in the middle of a transition. The waiting purchase is asked
    // for again on the next frame, so the step is only put off.
    if (StorePageSteps::PageInTransition(cPage::SHOP_SCREEN) || !iap->HasAnyUnresolvedPackPurchases()) return;
    StorePageSteps::MakeWayForPackPresentation(cPage::SHOP_SCREEN);
}

// ---------------------------------------------------------------- buying

void cShopScreen::TryToBuyChest(eChestType chestQuality) {
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    // Marks a chest type that the shop does not sell. A tuned price of 0 passes the test below and
    // makes the chest free.
    int price = -1;
    if (chestQuality == eChestType::SILVER) price = tuning.m_SilverPrice;
    else if (chestQuality == eChestType::GOLD) price = tuning.m_GoldPrice;
    else if (chestQuality == eChestType::PLATINUM) price = tuning.m_PlatinumPrice;
    if (price < 0) {
        engine::Log::Error("Invalid chest cost");
        return;
    }
    Record* record = Main::SaveDataPlayer();
    // With too few gems PayGems has already opened the popup, and the purchase ends here before a
    // chest is placed.
    if (!record || !PayGems(*record, price)) return;
    cIslandManager* islands = LiveCheck::Need(Main::IslandManager, kWho, "IslandManager");
    // The gems are spent by now, so a missing island manager must not stop the purchase; the
    // selected island stands in for a random one.
    const Enums::eIsland island = islands ? islands->GetRandomUnlockedIsland() : record->IslandSelected();
    // The slot is filled first because OpenChest is told only the slot, not the chest's type or
    // island.
    record->PutChestInSlot(eChestSlot::SLOT_SHOP, chestQuality, island);
    if (cChestsScreen* chests = LiveCheck::Need(Main::ChestsScreen, kWho, "ChestsScreen"))
        chests->OpenChest(eChestSlot::SLOT_SHOP, Enums::eChestSource::BUY);
    PageCalls::Hide(kWho, cPage::SHOP_SCREEN);
}

void cShopScreen::TryToBuyGemPack(int pack) {
    const cIAPHelper* iap = Main::IAPHelper.get();
    if (!iap || pack < 0 || pack >= static_cast<int>(m_GemPacks.size())) return;
    // StartPurchasing ignores an empty id, so the search result needs no test here.
    StartPurchasing(iap->SearchForProductID(m_GemPacks[static_cast<size_t>(pack)].m_IDStem));
}

void cShopScreen::StartPurchasing(const std::string& productID) {
    cIAPHelper* iap = Main::IAPHelper.get();
    if (productID.empty() || !iap) return;
    // Sent before the store is asked, so the event records the click whatever becomes of the
    // purchase.
    StorePageSteps::PurchaseClickEvent(productID);
    iap->StartPurchasing(productID);
}

// Sells a jetski pack for gems, without the store: it checks that the pack can be handed out,
// takes the gems, fills the pack's chest, saves, and opens the chest on the celebration page. The
// index refers to kJetskiPackOffers, not to the page's own list of packs.
void cShopScreen::TryToBuyJetskiByGems(int pack) {
    if (pack < 0 || pack >= static_cast<int>(kJetskiPackOffers.size())) {
        engine::Log::Error("Invalid chest cost");
        return;
    }
    const sJetskiPackOffer& offer = kJetskiPackOffers[static_cast<size_t>(pack)];
    Record* record = Main::SaveDataPlayer();
    cMetagameManager* metagame = LiveCheck::Need(Main::MetagameManager, kWho, "MetagameManager");
    cChestData* chest = metagame ? metagame->GetChestData(eChestType::JETSKI_PACK) : nullptr;
    // Nothing is paid for a pack that cannot be handed out.
    if (!record || !chest) return;
    if (!PayGems(*record, offer.gems)) return;
    // The chest data is looked up by type and used again for each pack, so whatever an earlier
    // purchase left is cleared. After these calls it holds one card of the offered jetski and no
    // coins or gems.
    chest->Reset();
    chest->AddCoinsAmount(0);
    chest->AddGemsAmount(0);
    chest->AddJetskiCards(offer.jetski, 1);
    // RefreshJetskiPacksAvailability asks HasPackBeenPurchased with the page's id stem, so the
    // packID stored here must be one that this test recognises, or the pack would stay on offer.
    record->PackHasBeenPurcahsed(offer.packID);
    // The chest is in its slot before the save, so a restart still opens it.
    record->PutChestInSlot(eChestSlot::SLOT_PACK, eChestType::JETSKI_PACK, record->IslandSelected());
    record->LocalAndCloudSave();
    // Set before the celebration page is shown, so the slot and the source are already known when
    // that page starts.
    metagame->SetSlotToOpen(eChestSlot::SLOT_PACK, Enums::eChestSource::BUY);
    PageCalls::Show(kWho, cPage::CELEBRATION_SCREEN);
    PageCalls::Hide(kWho, cPage::SHOP_SCREEN);
}

JETRACE_COMPONENT(cShopScreen)
