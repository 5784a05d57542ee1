#pragma once
// One scene's bundles and their asset cache.
//
// Relations count references within the scene: a bundle that others of the scene depend on is
// disposed of only after all of them; disposing of a bundle releases its dependencies (each
// disposed of at its last reference) and unloads the bundle, keeping the assets taken from it,
// unless another scene holds the same bundle. Assets are cached per bundle and asset name: a
// second lookup answers the same object.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "update/scenebundles/AssetBundleRelation.h"
#include "update/scenebundles/AssetCaching.h"

class OneSceneAssetBundles {
public:
    // Whether another scene holds a bundle of that name (then it is not unloaded here).
    using HeldElsewhere = std::function<bool(const std::string& bundle)>;

    explicit OneSceneAssetBundles(std::string scene) : sceneName(std::move(scene)) {}

    bool Holds(const std::string& bundle) const { return nameBundleDict.count(bundle) > 0; }
    AssetBundleRelation* Find(const std::string& bundle) const;
    AssetBundleRelation& Add(const std::string& bundle, AssetBundleLoader::LoadProgress lp);

    // Through the cache; null (with its log line) when the scene does not hold the bundle, the
    // bundle has not arrived or lacks the asset.
    std::shared_ptr<engine::TextAsset> LoadAsset(const std::string& bundle, const std::string& asset);
    std::vector<std::shared_ptr<engine::TextAsset>> LoadAssetWithSubAssets(const std::string& bundle, const std::string& asset);
    // Not cached.
    std::vector<std::shared_ptr<engine::TextAsset>> LoadAllAssets(const std::string& bundle) const;

    // The cached objects of one asset (the entry stays), of one bundle (its cache goes), of the scene.
    void UnLoadAsset(const std::string& bundle, const std::string& asset);
    void UnLoadAllAsset(const std::string& bundle);
    void UnLoadAll();

    void Dispose(const std::string& bundle, const HeldElsewhere& heldElsewhere);
    // Every bundle of the scene, then the table is emptied.
    void DisposeAll(const HeldElsewhere& heldElsewhere);

    std::map<std::string, std::unique_ptr<AssetBundleRelation>> nameBundleDict;
    std::map<std::string, AssetCaching> nameCacheDict;
    std::string sceneName;

private:
    // The asset objects of the bundle, cached under the asset name.
    std::vector<std::shared_ptr<engine::TextAsset>> Cached(const std::string& bundle, const std::string& asset, bool withSubAssets);
    static void Unload(AssetBundleRelation& relation, const HeldElsewhere& heldElsewhere);
};
