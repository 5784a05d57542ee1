#pragma once
// The store product ids the game sells: the authored resource "InAppPurchaseIDList"
// (assets/InAppPurchaseIDList.json, an object whose "m_IDs" is a list of product id texts). The
// purchase layer declares them to the store's billing once a run.
#include <string>
#include <vector>

class cInAppPurchaseIDList {
public:
    static constexpr const char* assetName = "InAppPurchaseIDList";

    std::vector<std::string> m_IDs;

    // The ids of the resource, in order. A missing or unreadable resource, or an entry that is not
    // a non-empty text, is logged; such entries are left out (a missing resource gives none).
    static std::vector<std::string> Items();
};
