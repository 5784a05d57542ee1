/*
 * Carries a purchase from the buy press to its delivery. Start attaches a monitor whose events
 * return to the On... methods here, and a success goes through TryPurchaseResolution, which gives
 * gem packs at once and keeps what it cannot settle in m_UnresolvedPurchases. That list is written
 * to PlayerPrefs after each pass, loaded by Start and retried when pack definitions arrive, so an
 * undelivered purchase outlasts a restart. Packs and characters leave it through the Consume
 * methods. Product ids are matched to packs by id stem through ProductId::Matches.
 */
#include "progression/store/cIAPHelper.h"

#include <algorithm>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "core/utilities/ProductId.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/JsonReader.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/cPurchaseMonitor.h"
#include "platform/sdk/cSDKManager.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/chests/cNationaldayChestScreen.h"
#include "progression/chests/cNewYearBorunChestScreen.h"
#include "progression/chests/cNewYearJetskiChestScreen.h"
#include "progression/store/cInAppPurchaseIDList.h"
#include "progression/store/cPackValue.h"
#include "progression/store/cShopScreen.h"
#include "social/profile/cPlayerSettingsHelper.h"

namespace {

using Settings = cSaveDataComponent_Player;
constexpr const char* kWho = "cIAPHelper: ";

// Takes the stem from the live screen's pack, reached through a pointer to member, and falls back
// to the constant while that screen does not exist.
template <class Screen>
std::string PackStem(const engine::ObjectRef<Screen>& screen, cOfferPack Screen::*pack, const char* fallback) {
    const Screen* s = screen.get();
    return s ? (s->*pack).m_IDStem : std::string(fallback);
}

std::string NationaldayStem() {
    return PackStem(Main::NationaldayChestScreen, &cNationaldayChestScreen::m_cNationaldayChestPack,
                    cShopScreen::kNationaldayPackIDStem);
}

}  // namespace

bool cIAPHelper::ProductMatches(std::string_view productID, std::string_view idStem) {
    return ProductId::Matches(productID, idStem);
}

// ---------------------------------------------------------------- life cycle

void cIAPHelper::Start() {
    cSDKManager* sdk = Main::SDKManager.get();
    // The monitor is added once, on the SDK manager's object. Without an SDK manager this step is
    // passed over, and a later Start can still do it.
    if (!m_PurchaseMonitor && sdk) {
        auto* monitor = sdk->gameObject().AddComponent<VmSDKResponse::cPurchaseMonitor>();
        m_PurchaseMonitor = monitor;
        // The answers go to the registered helper (the monitor may outlive this one).
        monitor->onBillingBecomesAvailable.Subscribe([](const std::optional<std::vector<std::string>>& ids) {
            if (cIAPHelper* self = Main::IAPHelper.get()) self->OnBillingBecomesAvailable(ids);
        });
        monitor->onPurchaseSucceeded.Subscribe([](const std::string& productId) {
            if (cIAPHelper* self = Main::IAPHelper.get()) self->OnPurchaseSuccess(productId);
        });
        monitor->onPurchaseStateChange.Subscribe([](const std::string& productId) {
            if (cIAPHelper* self = Main::IAPHelper.get()) self->OnPurchaseStateChange(productId);
        });
        monitor->onPurchasesRestored.Subscribe([](std::optional<int> count) {
            if (cIAPHelper* self = Main::IAPHelper.get()) self->OnPurchasesRestored(count);
        });
    }
    // Billing is queried once per helper, however often Start runs.
    if (!m_CheckBillingCalled) {
        VmSDK::checkBillingSupported(cInAppPurchaseIDList::Items());
        m_CheckBillingCalled = true;
    }
    // Loading must come before the retry: each resolution pass writes the list back to PlayerPrefs
    // and would otherwise replace the kept purchases with a list that lacks them.
    LoadUnresolvedPurchases();
    if (!m_UnresolvedPurchases.empty()) RetryUnresolvedPurchases();
}

void cIAPHelper::Stop() {
    if (VmSDKResponse::cPurchaseMonitor* monitor = m_PurchaseMonitor.get()) engine::Destroy(monitor);
    m_PurchaseMonitor.reset();
}

VmSDKResponse::cPurchaseMonitor* cIAPHelper::PurchaseMonitor() const { return m_PurchaseMonitor.get(); }

// Replaces all definitions at once. An empty text clears them, while a text that is not a JSON
// list leaves the known ones, the version number and the listeners untouched.
void cIAPHelper::SetIAPuPacks(std::string_view serialized) {
    std::vector<nlohmann::json> packs;
    if (!serialized.empty()) {
        engine::JsonReader parsed = engine::JsonReader::Parse(serialized);
        if (!parsed || !parsed.IsArray()) {
            engine::Log::Error(std::string(kWho) + "the pack definitions are not a JSON list; the known ones are kept" +
                               (parsed ? std::string() : ": " + parsed.Error()));
            return;
        }
        for (const nlohmann::json& element : *parsed.Node()) {
            if (element.is_object())
                packs.push_back(element);
            else
                engine::Log::Warning(std::string(kWho) + "a pack definition that is not an object was skipped");
        }
    }
    m_IAPuPacks = std::move(packs);
    ++m_nIAPuPacksVersion;
    // Purchases that were waiting for a definition are settled before the listeners hear of the
    // update, so a refreshed page sees the result.
    RetryUnresolvedPurchases();
    OnIAPuPacksUpdate.Raise();
}

// ---------------------------------------------------------------- lookups

const nlohmann::json* cIAPHelper::SearchForIAPuPack(std::string_view idStem) const {
    // The first matching definition wins, so the order of the list decides when several ids fit
    // one stem. The pointer refers into m_IAPuPacks and is invalid once SetIAPuPacks replaces the
    // list.
    for (const nlohmann::json& pack : m_IAPuPacks) {
        auto id = pack.find("id");
        if (id != pack.end() && id->is_string() && ProductMatches(id->get_ref<const std::string&>(), idStem))
            return &pack;
    }
    return nullptr;
}

std::string cIAPHelper::SearchForMatchingIAPuPackID(std::string_view idStem) const {
    const nlohmann::json* pack = SearchForIAPuPack(idStem);
    // The unchecked access to "id" relies on SearchForIAPuPack, which returns only packs whose
    // "id" is a text.
    return pack ? (*pack)["id"].get<std::string>() : std::string();
}

// A product needs both a definition and a place in the store's list: the definition gives the full
// id for the stem, and that exact id must be among m_AvailableProducts. Otherwise the result is
// empty.
std::string cIAPHelper::SearchForProductID(std::string_view idStem) const {
    std::string id = SearchForMatchingIAPuPackID(idStem);
    if (id.empty() || std::find(m_AvailableProducts.begin(), m_AvailableProducts.end(), id) == m_AvailableProducts.end())
        return {};
    return id;
}

std::optional<std::string> cIAPHelper::SearchForPrice(std::string_view idStem) const {
    const std::string id = SearchForProductID(idStem);
    if (id.empty()) return std::nullopt;
    std::optional<std::string> price = VmSDK::getPrice(id);
    if (!price) return std::nullopt;
    // The price text comes from the store, so characters the font lacks are taken out before it is
    // shown; without the settings helper it is returned as received.
    if (const cPlayerSettingsHelper* settings = Main::PlayerSettings.get())
        return settings->RemoveMissingFontCharacters(*price);
    return price;
}

std::optional<int> cIAPHelper::SearchForGemAmount(std::string_view idStem) const {
    const nlohmann::json* pack = SearchForIAPuPack(idStem);
    if (!pack) return std::nullopt;
    auto items = pack->find("items");
    if (items == pack->end() || !items->is_array()) return std::nullopt;
    for (const nlohmann::json& item : *items) {
        // The default is a JSON value, not a text, so a "name" of another type simply compares
        // unequal and does not throw.
        if (!item.is_object() || item.value("name", nlohmann::json()) != "gems") continue;
        auto amount = item.find("amount");
        // The first "gems" item decides, even when its amount is missing; later items are not
        // searched.
        return amount == item.end() ? std::nullopt : engine::JsonReader::WholeInt32(*amount);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- purchasing

void cIAPHelper::StartPurchasing(const std::string& productID) { VmSDK::startPurchasing(productID); }

// Returns whether the page was active on entry, so it is still true in the call that hides it. The
// page is held while a state change or a restore is awaited, or while the UI is in a transition.
bool cIAPHelper::UpdatePurchaseStartingScreen() {
    cUIManager* ui = Main::UIManager.get();
    if (!ui || !ui->IsPageActive(cPage::PURCHASE_STARTING_SCREEN)) return false;
    if (m_ProductIDAnticipatingStateChange.empty() && !m_WaitingOnPurchaseRestore && !ui->IsTransitioning())
        ui->HidePage(cPage::PURCHASE_STARTING_SCREEN);
    return true;
}

// The same page serves two jobs, and m_ProductToPurchase tells them apart: a product set
// beforehand is bought, an empty one means a restore. The awaited marker is set before the SDK is
// called, so an immediate answer finds it in place.
void cIAPHelper::OnPurchaseStartingTransitionInComplete() {
    if (!m_ProductToPurchase.empty()) {
        m_ProductIDAnticipatingStateChange = std::move(m_ProductToPurchase);
        // A moved-from string has an unspecified value, so it is cleared explicitly; a leftover
        // would start the purchase again next time.
        m_ProductToPurchase.clear();
        VmSDK::startPurchasing(m_ProductIDAnticipatingStateChange);
    } else {
        m_WaitingOnPurchaseRestore = true;
        VmSDK::restorePurchases();
    }
}

// ---------------------------------------------------------------- the monitor's answers

void cIAPHelper::OnBillingBecomesAvailable(const std::optional<std::vector<std::string>>& ids) {
    if (!ids) {
        engine::Log::Error(std::string(kWho) + "the available products are not a JSON list of texts; nothing changes");
        return;
    }
    // An unchanged list raises no event. The comparison includes the order, so the same products
    // in another order count as a change.
    if (*ids == m_AvailableProducts) return;
    m_AvailableProducts = *ids;
    OnAvailableProductsChanged.Raise();
}

void cIAPHelper::OnPurchaseSuccess(const std::string& productID) {
    if (productID.empty()) {
        engine::Log::Error(std::string(kWho) + "a purchase success without a product id; nothing changes");
        return;
    }
    // Written false, as the game always did; a cloud restore of the settings can still bring true.
    if (auto* record = Main::SaveDataPlayer()) record->SetPlayerSetting(Settings::PLAYER_HAS_PURCHASED, false);
    OnAnyPurchaseSuccess.Raise();
    // Runs after the listeners were told, so they are called before the purchase has been
    // resolved.
    TryPurchaseResolution({productID});
}

void cIAPHelper::OnPurchaseStateChange(const std::string& productID) {
    // An empty id ends the wait whatever product was awaited; an id of another product leaves it
    // running.
    if (productID.empty() || productID == m_ProductIDAnticipatingStateChange) m_ProductIDAnticipatingStateChange.clear();
}

void cIAPHelper::OnPurchasesRestored(std::optional<int>) { m_WaitingOnPurchaseRestore = false; }

// ---------------------------------------------------------------- resolution

void cIAPHelper::RetryUnresolvedPurchases() {
    std::vector<std::string> taken;
    // The list is emptied first because TryPurchaseResolution appends what stays unresolved;
    // without the swap those ids would be doubled.
    taken.swap(m_UnresolvedPurchases);
    TryPurchaseResolution(taken);
}

// Settles each id or puts it back in the list. A gem pack is given out here, while a listed pack
// counts as settled only once the record shows it as purchased. Without the shop screen nothing
// can be matched, so the ids are kept for a later pass.
void cIAPHelper::TryPurchaseResolution(const std::vector<std::string>& idList) {
    const cShopScreen* shop = Main::ShopScreen.get();
    const auto* record = Main::SaveDataPlayer();
    for (const std::string& productID : idList) {
        bool resolved = false;
        if (shop) {
            for (const cShopScreen::cGemPack& pack : shop->m_GemPacks) {
                // An empty stem marks a pack that is not set up and is passed over. Only the first
                // matching gem pack is tried.
                if (pack.m_IDStem.empty() || !ProductMatches(productID, pack.m_IDStem)) continue;
                resolved = TryResolveGemPackPurchase(productID, pack.m_IDStem);
                break;
            }
            const std::string nationalday = NationaldayStem();
            for (const std::string& stem : shop->m_PackIDStems) {
                if (!stem.empty() && ProductMatches(productID, stem)) {
                    resolved = resolved || (record && record->HasPackBeenPurchased(productID));
                    break;
                }
                if (!nationalday.empty() && ProductMatches(productID, nationalday))
                    resolved = record && record->GetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK);
            }
        }
        if (resolved) {
            // Consumed in the store only after the purchase is settled, so an undelivered one
            // stays open there as well as in the list.
            if (VmSDK::isConsumable(productID)) VmSDK::consume(productID);
        } else {
            m_UnresolvedPurchases.push_back(productID);
        }
    }
    // Written even when nothing was left over, so that settled ids also vanish from the saved
    // list.
    StoreUnresolvedPurchases();
}

bool cIAPHelper::TryResolveGemPackPurchase(const std::string& productID, const std::string& idStem) {
    const nlohmann::json* definition = SearchForIAPuPack(idStem);
    cPackValue::sContent content;
    // Without a definition or readable content nothing is given, and false keeps the purchase for
    // the retry that SetIAPuPacks makes.
    if (!definition || !cPackValue::TryGetContent(*definition, content)) return false;
    // The callback holds content by reference, so it must not be called after this method returns.
    // It adds to the amount already waiting: 50 unconfirmed gems and a pack of 30 make 80.
    cPackValue::GiveContentDueToIAP(content, productID, [&content] {
        if (content.gems <= 0) return;
        if (auto* record = Main::SaveDataPlayer()) record->SetUnconfirmedGems(record->UnconfirmedGems() + content.gems);
    });
    if (content.gems > 0)
        if (cGameManager* game = Main::GameManager.get()) game->TryShowGemPurchaseConfirmationScreen(true);
    return true;
}

// ---------------------------------------------------------------- the kept list

void cIAPHelper::StoreUnresolvedPurchases() const {
    engine::PlayerPrefs::SetString(kUnresolvedPurchasesKey, nlohmann::json(m_UnresolvedPurchases).dump());
    engine::PlayerPrefs::Save();
}

void cIAPHelper::LoadUnresolvedPurchases() {
    if (m_bUnresolvedLoaded) return;
    // Set before the text is read, so an unreadable list is reported once and Start cannot insert
    // the kept ids twice.
    m_bUnresolvedLoaded = true;
    const std::string text = engine::PlayerPrefs::GetString(kUnresolvedPurchasesKey, "");
    if (text.empty()) return;
    engine::JsonReader parsed = engine::JsonReader::Parse(text);
    if (!parsed || !parsed.IsArray()) {
        engine::Log::Error(std::string(kWho) + "the kept unresolved purchases are not a JSON list; none are read");
        return;
    }
    // Kept ones come first: they were bought before anything of this run.
    std::vector<std::string> kept;
    for (const nlohmann::json& id : *parsed.Node()) {
        // One bad entry is left out by itself; the rest of the list is still used.
        if (id.is_string() && !id.get_ref<const std::string&>().empty())
            kept.push_back(id.get<std::string>());
        else
            engine::Log::Error(std::string(kWho) + "a kept unresolved purchase is not a product id and is left out: " + id.dump());
    }
    m_UnresolvedPurchases.insert(m_UnresolvedPurchases.begin(), kept.begin(), kept.end());
}

// ---------------------------------------------------------------- unresolved purchases

std::string cIAPHelper::GetUnresolvedPurchase(std::string_view idStem) const {
    for (const std::string& id : m_UnresolvedPurchases)
        if (ProductMatches(id, idStem)) return id;
    return {};
}

namespace {

const std::vector<std::string>& CharacterStems() {
    // The function returns a reference, so the empty list must be static to stay valid after the
    // call.
    static const std::vector<std::string> none;
    const cCharacterManager* characters = Main::CharacterManager.get();
    return characters ? characters->m_PurchaseIDStems : none;
}

bool MatchesAny(const std::string& id, const std::vector<std::string>& stems) {
    // Empty stems are skipped and so exclude nothing.
    return std::any_of(stems.begin(), stems.end(), [&id](const std::string& stem) { return !stem.empty() && ProductId::Matches(id, stem); });
}

}  // namespace

// Collects the waiting ids in the order of the stems, leaving out stems the record already holds
// as purchased and ids that match an exception. An id that fits two stems is listed once.
std::vector<std::string> cIAPHelper::UnresolvedOf(const std::vector<std::string>& stems, const std::vector<std::string>& except) const {
    std::vector<std::string> ids;
    if (m_UnresolvedPurchases.empty()) return ids;
    const auto* record = Main::SaveDataPlayer();
    for (const std::string& stem : stems) {
        if (stem.empty() || (record && record->HasPackBeenPurchased(stem))) continue;
        std::string id = GetUnresolvedPurchase(stem);
        if (!id.empty() && !MatchesAny(id, except) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
    }
    return ids;
}

std::vector<std::string> cIAPHelper::GetUnresolvedPackPurchases() const {
    const cShopScreen* shop = Main::ShopScreen.get();
    // Character purchases are excepted because they have a delivery of their own; an id that fits
    // both lists is reported only by GetUnresolvedCharacterPurchases.
    return shop ? UnresolvedOf(shop->m_PackIDStems, CharacterStems()) : std::vector<std::string>();
}

std::vector<std::string> cIAPHelper::GetUnresolvedCharacterPurchases() const { return UnresolvedOf(CharacterStems(), {}); }

// ---------------------------------------------------------------- consumption

void cIAPHelper::ConsumeUnresolvedPurchase(const std::string& productID) {
    auto it = std::find(m_UnresolvedPurchases.begin(), m_UnresolvedPurchases.end(), productID);
    if (productID.empty() || it == m_UnresolvedPurchases.end()) return;
    m_UnresolvedPurchases.erase(it);
    StoreUnresolvedPurchases();
    if (VmSDK::isConsumable(productID)) VmSDK::consume(productID);
}

// The record notes each purchase before it leaves the waiting list, and one save at the end covers
// them all.
void cIAPHelper::ConsumeCharacterPurchase(const std::vector<std::string>& delivered) {
    auto* record = Main::SaveDataPlayer();
    for (const std::string& id : delivered) {
        if (record) record->PackHasBeenPurcahsed(id);
        ConsumeUnresolvedPurchase(id);
    }
    if (record) record->LocalAndCloudSave();
}

void cIAPHelper::ConsumePackPurchase() {
    auto* record = Main::SaveDataPlayer();
    // The loop walks a returned copy, which is what allows ConsumeUnresolvedPurchase to erase from
    // the member list meanwhile.
    for (const std::string& id : GetUnresolvedPackPurchases()) {
        if (record) record->PackHasBeenPurcahsed(id);
        ConsumeUnresolvedPurchase(id);
    }
    if (record) record->LocalAndCloudSave();
}

namespace {

// The record notes the pack received; then the purchase of its stem is consumed.
void ConsumeReceivedPack(cIAPHelper& iap, Settings::ePlayerSettings received, const std::string& stem) {
    if (auto* record = Main::SaveDataPlayer()) record->SetPlayerSetting(received, true);
    // When nothing is waiting for the stem the lookup gives an empty id, which
    // ConsumeUnresolvedPurchase ignores, so only the setting is written.
    if (!stem.empty()) iap.ConsumeUnresolvedPurchase(iap.GetUnresolvedPurchase(stem));
}

}  // namespace

void cIAPHelper::ConsumeStarterPackPurchase() {
    const cShopScreen* shop = Main::ShopScreen.get();
    ConsumeReceivedPack(*this, Settings::PLAYER_HAS_RECEIVED_STARTER_PACK,
                        shop ? shop->m_StarterPack.m_IDStem : std::string(cShopScreen::kStarterPackIDStem));
}

void cIAPHelper::ConsumenNationalDayChestPackPurchase() {
    // The setting written here is the one TryPurchaseResolution reads to treat this pack as
    // settled.
    ConsumeReceivedPack(*this, Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK, NationaldayStem());
}

void cIAPHelper::ConsumenNewYearJetskiChestPackPurchase() {
    ConsumeReceivedPack(*this, Settings::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK,
                        PackStem(Main::NewYearJetskiChestScreen, &cNewYearJetskiChestScreen::m_cNewYearJetskiChestPack,
                                 cShopScreen::kNewYearJetskiPackIDStem));
}

void cIAPHelper::ConsumenNewYearBorunChestPackPurchase() {
    ConsumeReceivedPack(*this, Settings::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK,
                        PackStem(Main::NewYearBorunChestScreen, &cNewYearBorunChestScreen::m_cNewYearBorunChestPack,
                                 cShopScreen::kNewYearBorunPackIDStem));
}
