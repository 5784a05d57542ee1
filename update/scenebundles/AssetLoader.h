#pragma once
// The asset lookups in one loaded per-scene bundle. A missing asset is an error line and null.
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundle.h"

class AssetLoader {
public:
    explicit AssetLoader(std::shared_ptr<engine::AssetBundle> bundle) : assetBundle(std::move(bundle)) {}

    std::shared_ptr<engine::TextAsset> LoadAsset(const std::string& asset) const;
    // The asset with its sub-assets (the asset alone: bundles hold no sub-assets).
    std::vector<std::shared_ptr<engine::TextAsset>> LoadAssetWithSubAssets(const std::string& asset) const;
    std::vector<std::shared_ptr<engine::TextAsset>> LoadAllAssets() const;
    std::vector<std::string> GetAllAssetNames() const;

    std::shared_ptr<engine::AssetBundle> assetBundle;
};
