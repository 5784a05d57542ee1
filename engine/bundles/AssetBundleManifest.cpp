/*
 * Reads a JSON list of bundles with their hashes and dependencies, and answers questions about it
 * by name. Parse checks the whole document before it builds a manifest, so one bad entry rejects
 * everything, with the reason in `error`. The constructor indexes the list, and the queries go
 * through Find, returning copies that outlive the manifest.
 */
#include "engine/bundles/AssetBundleManifest.h"

#include <deque>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace engine {

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view json, std::string& error) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is no
    // object and fails the next check.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array()) {
        error = "a manifest is an object with the array \"bundles\"";
        return nullptr;
    }
    std::vector<Bundle> bundles;
    std::unordered_set<std::string> names;
    for (const nlohmann::json& item : doc["bundles"]) {
        // Accepted entries are counted from 0, so a fault in the third entry names "manifest entry
        // 2".
        const std::string where = "manifest entry " + std::to_string(bundles.size());
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || item["name"].get_ref<const std::string&>().empty()) {
            error = where + " has no name";
            return nullptr;
        }
        Bundle bundle;
        bundle.name = item["name"].get<std::string>();
        // A missing hash, one that is not a string and one that does not parse all end as nullopt
        // and share one error.
        const auto hash = item.contains("hash") && item["hash"].is_string()
                              ? Hash128::Parse(item["hash"].get_ref<const std::string&>())
                              : std::nullopt;
        if (!hash) {
            error = "bundle '" + bundle.name + "' has no hash of 32 hexadecimal digits";
            return nullptr;
        }
        bundle.hash = *hash;
        // Dependencies may be left out, and their names need not be listed in the manifest
        // themselves.
        if (item.contains("dependencies")) {
            const nlohmann::json& deps = item["dependencies"];
            if (!deps.is_array()) {
                error = "bundle '" + bundle.name + "': \"dependencies\" is not an array";
                return nullptr;
            }
            for (const nlohmann::json& dep : deps) {
                if (!dep.is_string()) {
                    error = "bundle '" + bundle.name + "': a dependency is not a name";
                    return nullptr;
                }
                bundle.dependencies.push_back(dep.get<std::string>());
            }
        }
        // Must run before the move below, which takes the name out of `bundle`.
        if (!names.insert(bundle.name).second) {
            error = "bundle '" + bundle.name + "' is listed twice";
            return nullptr;
        }
        bundles.push_back(std::move(bundle));
    }
    return std::make_shared<AssetBundleManifest>(std::move(bundles));
}

// Writes the form Parse reads; it reads back only if the names are unique and not empty. dump
// throws on a name that is not valid UTF-8.
std::string AssetBundleManifest::ToJson(const std::vector<Bundle>& bundles) {
    nlohmann::json list = nlohmann::json::array();
    for (const Bundle& bundle : bundles)
        list.push_back({{"name", bundle.name}, {"hash", bundle.hash.ToString()}, {"dependencies", bundle.dependencies}});
    return nlohmann::json{{"bundles", list}}.dump();
}

AssetBundleManifest::AssetBundleManifest(std::vector<Bundle> bundles) : m_Bundles(std::move(bundles)) {
    for (std::size_t i = 0; i < m_Bundles.size(); ++i) m_Index.emplace(m_Bundles[i].name, i);
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(m_Bundles.size());
    for (const Bundle& bundle : m_Bundles) names.push_back(bundle.name);
    return names;
}

const AssetBundleManifest::Bundle* AssetBundleManifest::Find(std::string_view bundle) const {
    const auto it = m_Index.find(std::string(bundle));
    return it == m_Index.end() ? nullptr : &m_Bundles[it->second];
}

bool AssetBundleManifest::Contains(std::string_view bundle) const { return Find(bundle) != nullptr; }

// An unlisted bundle gives a default Hash128; Contains tells that case apart.
Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view bundle) const {
    const Bundle* found = Find(bundle);
    return found ? found->hash : Hash128();
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    const Bundle* found = Find(bundle);
    return found ? found->dependencies : std::vector<std::string>();
}

// Walks breadth first, so nearer dependencies come first; this is not an order in which
// dependencies precede their users. If A needs B and C, both need D, and D needs A, the result for
// A is B, C, D.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    std::vector<std::string> all;
    // Starting with the bundle itself keeps it out of its own result when dependencies form a
    // circle.
    std::unordered_set<std::string> seen{std::string(bundle)};
    std::deque<std::string> todo;
    for (const std::string& dep : GetDirectDependencies(bundle)) todo.push_back(dep);
    while (!todo.empty()) {
        std::string next = std::move(todo.front());
        todo.pop_front();
        // Names are marked when taken out, not when queued, so D may wait twice but is listed
        // once. This also ends the walk on circles.
        if (!seen.insert(next).second) continue;
        for (const std::string& dep : GetDirectDependencies(next)) todo.push_back(dep);
        // Moved only after its dependencies are queued, as the lookup above still needs the name.
        all.push_back(std::move(next));
    }
    return all;
}

}  // namespace engine
