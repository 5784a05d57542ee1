#include "progression/store/cIAPHelper.h"

#include <algorithm>

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "core/utilities/ProductId.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/JsonReader.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/cPurchaseMonitor.h"
#include "platform/sdk/cSDKManager.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/chests/cNationaldayChestScreen.h"
#include "progression/chests/cNewYearBorunChestScreen.h"
#include "progression/chests/cNewYearJetskiChestScreen.h"
#include "progression/store/cShopScreen.h"

bool cIAPHelper::ProductMatches(std::string_view productID, std::string_view idStem) {
    return ProductId::Matches(productID, idStem);
}

void cIAPHelper::SetIAPuPacks(std::string_view serialized) {
    m_IAPuPacks.clear();
    ++m_nIAPuPacksVersion;
    if (serialized.empty()) return;
    engine::JsonReader parsed = engine::JsonReader::Parse(serialized);
    if (!parsed || !parsed.IsArray()) {
        engine::Log::Error("cIAPHelper: the pack definitions are not a JSON list; none are kept" +
                           (parsed ? std::string() : ": " + parsed.Error()));
        return;
    }
    for (const nlohmann::json& element : *parsed.Node()) {
        if (element.is_object())
            m_IAPuPacks.push_back(element);
        else
            engine::Log::Warning("cIAPHelper: a pack definition that is not an object was skipped");
    }
}

const nlohmann::json* cIAPHelper::SearchForIAPuPack(std::string_view idStem) const {
    for (const nlohmann::json& pack : m_IAPuPacks) {
        auto id = pack.find("id");
        if (id != pack.end() && id->is_string() && ProductMatches(id->get_ref<const std::string&>(), idStem))
            return &pack;
    }
    return nullptr;
}

std::string cIAPHelper::SearchForProductID(std::string_view idStem) const {
    const nlohmann::json* pack = SearchForIAPuPack(idStem);
    if (!pack) return {};
    const std::string& id = (*pack)["id"].get_ref<const std::string&>();
    return std::find(m_AvailableProducts.begin(), m_AvailableProducts.end(), id) != m_AvailableProducts.end() ? id : std::string();
}

std::optional<std::string> cIAPHelper::SearchForPrice(std::string_view idStem) const {
    const std::string id = SearchForProductID(idStem);
    if (id.empty()) return std::nullopt;
    return VmSDK::getPrice(id);
}

std::string cIAPHelper::GetUnresolvedPurchase(std::string_view idStem) const {
    for (const std::string& id : m_UnresolvedPurchases)
        if (ProductMatches(id, idStem)) return id;
    return {};
}

namespace {

const std::vector<std::string>& CharacterStems() {
    static const std::vector<std::string> none;
    const cCharacterManager* characters = Main::CharacterManager.get();
    return characters ? characters->m_PurchaseIDStems : none;
}

bool MatchesAny(const std::string& id, const std::vector<std::string>& stems) {
    return std::any_of(stems.begin(), stems.end(), [&id](const std::string& stem) { return !stem.empty() && ProductId::Matches(id, stem); });
}

}  // namespace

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
    return shop ? UnresolvedOf(shop->m_PackIDStems, CharacterStems()) : std::vector<std::string>();
}

std::vector<std::string> cIAPHelper::GetUnresolvedCharacterPurchases() const { return UnresolvedOf(CharacterStems(), {}); }

void cIAPHelper::StartPurchasing(const std::string& productID) {
    m_PurchaseRequests.push_back(productID);
    VmSDK::startPurchasing(productID);
}

bool cIAPHelper::UpdatePurchaseStartingScreen() {
    cUIManager* ui = Main::UIManager.get();
    if (!ui || !ui->IsPageActive(cPage::PURCHASE_STARTING_SCREEN)) return false;
    if (m_ProductIDAnticipatingStateChange.empty() && !m_WaitingOnPurchaseRestore && !ui->IsTransitioning())
        ui->HidePage(cPage::PURCHASE_STARTING_SCREEN);
    return true;
}

void cIAPHelper::OnPurchaseStartingTransitionInComplete() {
    if (!m_ProductToPurchase.empty()) {
        m_ProductIDAnticipatingStateChange = std::move(m_ProductToPurchase);
        m_ProductToPurchase.clear();
        m_PurchaseRequests.push_back(m_ProductIDAnticipatingStateChange);
    } else {
        m_WaitingOnPurchaseRestore = true;
        ++m_nRestoreRequests;
    }
}

void cIAPHelper::Start() {
    cSDKManager* sdk = Main::SDKManager.get();
    if (m_PurchaseMonitor || !sdk) return;
    auto* monitor = sdk->gameObject().AddComponent<VmSDKResponse::cPurchaseMonitor>();
    m_PurchaseMonitor = monitor;
    // The answers go to the registered helper (the monitor may outlive this one).
    monitor->onBillingBecomesAvailable.Subscribe([](const std::optional<std::vector<std::string>>& ids) {
        if (cIAPHelper* self = Main::IAPHelper.get()) self->m_AvailableProducts = ids.value_or(std::vector<std::string>());
    });
    monitor->onPurchaseSucceeded.Subscribe([](const std::string& productId) {
        cIAPHelper* self = Main::IAPHelper.get();
        if (!self) return;
        auto& unresolved = self->m_UnresolvedPurchases;
        if (std::find(unresolved.begin(), unresolved.end(), productId) == unresolved.end()) unresolved.push_back(productId);
    });
    monitor->onPurchaseStateChange.Subscribe([](const std::string& productId) {
        cIAPHelper* self = Main::IAPHelper.get();
        if (self && (productId.empty() || productId == self->m_ProductIDAnticipatingStateChange))
            self->m_ProductIDAnticipatingStateChange.clear();
    });
    monitor->onPurchasesRestored.Subscribe([](std::optional<int>) {
        if (cIAPHelper* self = Main::IAPHelper.get()) self->m_WaitingOnPurchaseRestore = false;
    });
    VmSDK::checkBillingSupported(m_ProductIds);
}

void cIAPHelper::Stop() {
    if (VmSDKResponse::cPurchaseMonitor* monitor = m_PurchaseMonitor.get()) engine::Destroy(monitor);
    m_PurchaseMonitor.reset();
}

VmSDKResponse::cPurchaseMonitor* cIAPHelper::PurchaseMonitor() const { return m_PurchaseMonitor.get(); }

void cIAPHelper::ConsumeUnresolvedPurchase(const std::string& productID) {
    auto it = std::find(m_UnresolvedPurchases.begin(), m_UnresolvedPurchases.end(), productID);
    if (productID.empty() || it == m_UnresolvedPurchases.end()) return;
    m_UnresolvedPurchases.erase(it);
    m_ConsumeRequests.push_back(productID);
    if (VmSDK::isConsumable(productID)) VmSDK::consume(productID);
}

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
    for (const std::string& id : GetUnresolvedPackPurchases()) {
        if (record) record->PackHasBeenPurcahsed(id);
        ConsumeUnresolvedPurchase(id);
    }
    if (record) record->LocalAndCloudSave();
}

namespace {

using Settings = cSaveDataComponent_Player;

// The record notes the pack received; then the purchase of its stem is consumed.
void ConsumeReceivedPack(cIAPHelper& iap, Settings::ePlayerSettings received, const std::string& stem) {
    if (auto* record = Main::SaveDataPlayer()) record->SetPlayerSetting(received, true);
    if (!stem.empty()) iap.ConsumeUnresolvedPurchase(iap.GetUnresolvedPurchase(stem));
}

template <class Screen>
std::string PackStem(const engine::ObjectRef<Screen>& screen, cOfferPack Screen::*pack) {
    const Screen* s = screen.get();
    return s ? (s->*pack).m_IDStem : std::string();
}

}  // namespace

void cIAPHelper::ConsumeStarterPackPurchase() {
    const cShopScreen* shop = Main::ShopScreen.get();
    ConsumeReceivedPack(*this, Settings::PLAYER_HAS_RECEIVED_STARTER_PACK, shop ? shop->m_StarterPackIDStem : std::string());
}

void cIAPHelper::ConsumenNationalDayChestPackPurchase() {
    ConsumeReceivedPack(*this, Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK,
                        PackStem(Main::NationaldayChestScreen, &cNationaldayChestScreen::m_cNationaldayChestPack));
}

void cIAPHelper::ConsumenNewYearJetskiChestPackPurchase() {
    ConsumeReceivedPack(*this, Settings::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK,
                        PackStem(Main::NewYearJetskiChestScreen, &cNewYearJetskiChestScreen::m_cNewYearJetskiChestPack));
}

void cIAPHelper::ConsumenNewYearBorunChestPackPurchase() {
    ConsumeReceivedPack(*this, Settings::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK,
                        PackStem(Main::NewYearBorunChestScreen, &cNewYearBorunChestScreen::m_cNewYearBorunChestPack));
}
