#include "progression/store/cIAPHelper.h"

#include <algorithm>

#include "core/Main.h"
#include "core/utilities/ProductId.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/JsonReader.h"
#include "engine/utilities/Log.h"
#include "progression/store/cShopScreen.h"

bool cIAPHelper::ProductMatches(std::string_view productID, std::string_view idStem) {
    return ProductId::Matches(productID, idStem);
}

void cIAPHelper::SetIAPuPacks(std::string_view serialized) {
    m_IAPuPacks.clear();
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

std::string cIAPHelper::GetUnresolvedPurchase(std::string_view idStem) const {
    for (const std::string& id : m_UnresolvedPurchases)
        if (ProductMatches(id, idStem)) return id;
    return {};
}

std::vector<std::string> cIAPHelper::GetUnresolvedPackPurchases() const {
    std::vector<std::string> ids;
    cShopScreen* shop = Main::ShopScreen.get();
    if (!shop || m_UnresolvedPurchases.empty()) return ids;
    const auto* record = Main::SaveDataPlayer();
    for (const std::string& stem : shop->m_PackIDStems) {
        if (stem.empty() || (record && record->HasPackBeenPurchased(stem))) continue;
        std::string id = GetUnresolvedPurchase(stem);
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
    }
    return ids;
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
