/*
 * Reads the authored product id list from its JSON resource and keeps the usable entries in order,
 * so a bad entry costs only itself while a missing or misshapen document yields an empty list.
 */
#include "progression/store/cInAppPurchaseIDList.h"

#include <nlohmann/json.hpp>

#include "engine/objects/Resources.h"
#include "engine/utilities/Log.h"

std::vector<std::string> cInAppPurchaseIDList::Items() {
    std::vector<std::string> ids;
    const std::shared_ptr<const nlohmann::json> doc = engine::Resources::LoadJson(assetName);
    const std::string where = std::string(assetName) + ": ";
    if (!doc) {
        engine::Log::Error(where + "the product id list is missing; no product is declared to the store");
        return ids;
    }
    // A document that is not an object takes the end iterator, so both failures meet in the check
    // below, which tests for end before dereferencing.
    auto list = doc->is_object() ? doc->find("m_IDs") : doc->end();
    if (list == doc->end() || !list->is_array()) {
        engine::Log::Error(where + "expected an object with the list \"m_IDs\"; no product is declared to the store");
        return ids;
    }
    for (const nlohmann::json& id : *list) {
        if (id.is_string() && !id.get_ref<const std::string&>().empty())
            ids.push_back(id.get<std::string>());
        else
            engine::Log::Error(where + "an entry is not a product id and is left out: " + id.dump());
    }
    return ids;
}
