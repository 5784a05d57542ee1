#pragma once
// The manifest of a set of bundles: every bundle name (a relative path such as
// "texture/ui/common"), in order, with its 128-bit content hash and its dependencies. It is the
// JSON asset "AssetBundleManifest" of the manifest bundle (asset names ignore letter case):
//
//   {"bundles": [{"name": "texture/ui/common", "hash": "<32 hex digits>",
//                 "dependencies": ["materials/common"]}, ...]}
//
// "dependencies" may be left out. A name listed twice, a missing or empty name and a hash that
// is not 32 hexadecimal digits make the manifest invalid.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/bundles/Hash128.h"

namespace engine {

class AssetBundleManifest {
public:
    struct Bundle {
        std::string name;
        Hash128 hash;
        std::vector<std::string> dependencies;
    };

    // The manifest of a JSON text; null with the reason when the text is not a valid manifest.
    static std::shared_ptr<AssetBundleManifest> Parse(std::string_view json, std::string& error);
    // The JSON text of a manifest listing these bundles (tools, tests and the update server).
    static std::string ToJson(const std::vector<Bundle>& bundles);

    explicit AssetBundleManifest(std::vector<Bundle> bundles);

    // Every bundle name, in manifest order.
    std::vector<std::string> GetAllAssetBundles() const;
    bool Contains(std::string_view bundle) const;
    // The bundle's hash; the zero hash (not valid) for a bundle the manifest does not list.
    Hash128 GetAssetBundleHash(std::string_view bundle) const;
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    // The dependencies and theirs, each once, nearest first.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

private:
    const Bundle* Find(std::string_view bundle) const;

    std::vector<Bundle> m_Bundles;
    std::unordered_map<std::string, std::size_t> m_Index;
};

}  // namespace engine
