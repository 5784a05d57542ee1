/*
 * Looks up text assets in one bundle. The methods that load assets first check that the bundle is
 * present and still loaded, because the shared pointer can outlive an unload; otherwise they log
 * an error and answer null or an empty list.
 */
#include "update/scenebundles/AssetLoader.h"

#include "engine/utilities/Log.h"

std::shared_ptr<engine::TextAsset> AssetLoader::LoadAsset(const std::string& asset) const {
    if (!assetBundle || !assetBundle->loaded()) {
        engine::Log::Error("当前资源包为空，无法获取该 " + asset + " 资源");
        return nullptr;
    }
    // Contains is asked first, so an absent name does not reach the bundle's LoadAsset. A null
    // from either step ends in the same error line.
    std::shared_ptr<engine::TextAsset> found = assetBundle->Contains(asset) ? assetBundle->LoadAsset<engine::TextAsset>(asset) : nullptr;
    if (!found) engine::Log::Error("当前资源包里不包括 " + asset + " 资源");
    return found;
}

std::vector<std::shared_ptr<engine::TextAsset>> AssetLoader::LoadAssetWithSubAssets(const std::string& asset) const {
    std::vector<std::shared_ptr<engine::TextAsset>> assets;
    // A missing asset gives an empty list, not a list holding null; LoadAsset has already logged
    // it.
    if (std::shared_ptr<engine::TextAsset> found = LoadAsset(asset)) assets.push_back(std::move(found));
    return assets;
}

std::vector<std::shared_ptr<engine::TextAsset>> AssetLoader::LoadAllAssets() const {
    if (!assetBundle || !assetBundle->loaded()) {
        engine::Log::Error("当前资源包为空，无法获取资源");
        return {};
    }
    return assetBundle->LoadAllAssets<engine::TextAsset>();
}

std::vector<std::string> AssetLoader::GetAllAssetNames() const {
    return assetBundle ? assetBundle->GetAllAssetNames() : std::vector<std::string>();
}
