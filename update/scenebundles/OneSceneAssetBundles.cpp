/*
 * Keeps two tables keyed by bundle name: nameBundleDict holds the relations with their load state
 * and references, nameCacheDict the assets already taken out. Single-asset lookups go through
 * Cached, which tries the cache first and fills it from the bundle's loader. The Dispose methods
 * change the relations and leave the cache alone, so a cached asset is still answered after its
 * bundle is gone, until an UnLoad method drops it. Relations name each other by string, so a
 * disposed one is simply not found.
 */
#include "update/scenebundles/OneSceneAssetBundles.h"

#include "engine/objects/Resources.h"
#include "engine/utilities/Log.h"
#include "publisher/common/TsrDebug.h"

AssetBundleRelation* OneSceneAssetBundles::Find(const std::string& bundle) const {
    const auto it = nameBundleDict.find(bundle);
    return it == nameBundleDict.end() ? nullptr : it->second.get();
}

// A relation already held under the name is replaced, and its state, receivers and references go
// with it, so a caller that must keep it checks Holds or Find first. The returned reference stays
// valid while other bundles are added.
AssetBundleRelation& OneSceneAssetBundles::Add(const std::string& bundle, AssetBundleLoader::LoadProgress lp) {
    auto& relation = nameBundleDict[bundle];
    relation = std::make_unique<AssetBundleRelation>(bundle, std::move(lp));
    return *relation;
}

std::vector<std::shared_ptr<engine::TextAsset>> OneSceneAssetBundles::Cached(const std::string& bundle, const std::string& asset,
                                                                             bool withSubAssets) {
    if (const auto cache = nameCacheDict.find(bundle); cache != nameCacheDict.end()) {
        const auto entry = cache->second.nameAssetDict.find(asset);
        // An entry emptied by UnLoadAsset does not count as a hit, so the asset is taken from the
        // bundle again.
        if (entry != cache->second.nameAssetDict.end() && !entry->second.assetList.empty() && entry->second.assetList.front())
            return entry->second.assetList;
    }
    TsrDebug::Log("此 " + asset + " 资源尚未被加载!");
    const AssetBundleRelation* relation = Find(bundle);
    if (!relation) return {};
    if (!relation->assetBundleLoader) {
        engine::Log::Error("当前assetBundleLoader为空，无法获取该 " + asset + " 资源");
        return {};
    }
    if (!relation->assetBundleLoader->assetLoader) {
        engine::Log::Error("当前assetLoader为空，无法获取该 " + asset + " 资源");
        return {};
    }
    const AssetLoader& loader = *relation->assetBundleLoader->assetLoader;
    // The two lookups report a miss differently: the plain one gives a list holding one null, the
    // one with sub-assets an empty list. The check that follows covers both.
    std::vector<std::shared_ptr<engine::TextAsset>> objects =
        withSubAssets ? loader.LoadAssetWithSubAssets(asset) : std::vector<std::shared_ptr<engine::TextAsset>>{loader.LoadAsset(asset)};
    // A miss is not cached, so asking again after the bundle has arrived can succeed.
    if (objects.empty() || !objects.front()) return {};
    // The key leaves out withSubAssets: both kinds of lookup share one entry, and whichever fills
    // it first decides what the other gets.
    TempObject& entry = nameCacheDict[bundle].nameAssetDict[asset];
    if (!entry.assetList.empty()) TsrDebug::Log("此 " + asset + " 资源已经加载!");
    else entry.assetList = objects;
    return objects;
}

std::shared_ptr<engine::TextAsset> OneSceneAssetBundles::LoadAsset(const std::string& bundle, const std::string& asset) {
    const std::vector<std::shared_ptr<engine::TextAsset>> objects = Cached(bundle, asset, false);
    return objects.empty() ? nullptr : objects.front();
}

std::vector<std::shared_ptr<engine::TextAsset>> OneSceneAssetBundles::LoadAssetWithSubAssets(const std::string& bundle,
                                                                                             const std::string& asset) {
    return Cached(bundle, asset, true);
}

std::vector<std::shared_ptr<engine::TextAsset>> OneSceneAssetBundles::LoadAllAssets(const std::string& bundle) const {
    const AssetBundleRelation* relation = Find(bundle);
    if (!relation || !relation->assetBundleLoader || !relation->assetBundleLoader->assetLoader) {
        engine::Log::Error("当前资源包为空，无法获取资源");
        return {};
    }
    return relation->assetBundleLoader->assetLoader->LoadAllAssets();
}

void OneSceneAssetBundles::UnLoadAsset(const std::string& bundle, const std::string& asset) {
    const auto cache = nameCacheDict.find(bundle);
    if (cache == nameCacheDict.end()) return;
    // The cache lets go of the objects before the sweep below, so that it no longer keeps them in
    // use.
    if (const auto entry = cache->second.nameAssetDict.find(asset); entry != cache->second.nameAssetDict.end())
        entry->second.assetList.clear();
    engine::Resources::UnloadUnusedAssets();
}

void OneSceneAssetBundles::UnLoadAllAsset(const std::string& bundle) {
    if (nameCacheDict.erase(bundle) == 0) return;
    engine::Resources::UnloadUnusedAssets();
}

void OneSceneAssetBundles::UnLoadAll() {
    nameCacheDict.clear();
    engine::Resources::UnloadUnusedAssets();
}

void OneSceneAssetBundles::Unload(AssetBundleRelation& relation, const HeldElsewhere& heldElsewhere) {
    // Other scenes waiting for a bundle that will not arrive here are told so.
    if (!relation.finish && !relation.failed) relation.Fail();
    // The bundle object is shared with the scenes it was handed to, so unloading it here would
    // take it from them too. Unload(false) spares the assets already taken, which the cache may
    // still hold.
    if (std::shared_ptr<engine::AssetBundle> bundle = relation.Bundle(); bundle && !heldElsewhere(relation.bundleName))
        bundle->Unload(false);
}

void OneSceneAssetBundles::Dispose(const std::string& bundle, const HeldElsewhere& heldElsewhere) {
    const auto it = nameBundleDict.find(bundle);
    // A bundle that others of the scene still depend on stays, with its own dependencies.
    if (it == nameBundleDict.end() || !it->second->referenceBundleList.empty()) return;
    // The entry leaves the table before the recursion, so a dependency cycle leading back here
    // finds nothing and ends. The local owner also keeps the dependency names alive, which the
    // recursive calls receive by reference.
    const std::unique_ptr<AssetBundleRelation> relation = std::move(it->second);
    nameBundleDict.erase(it);
    // If A and B both need C, C's references are A and B. Disposing of A removes A and C stays;
    // disposing of B empties the list and C is disposed of, before B itself is unloaded.
    for (const std::string& dependency : relation->dependenceBundleList) {
        AssetBundleRelation* needed = Find(dependency);
        if (needed && needed->RemoveReference(bundle) && needed->referenceBundleList.empty()) Dispose(dependency, heldElsewhere);
    }
    Unload(*relation, heldElsewhere);
}

// The dependency lists are not followed, since each relation is visited by the loop anyway. The
// asset cache stays; UnLoadAll empties that.
void OneSceneAssetBundles::DisposeAll(const HeldElsewhere& heldElsewhere) {
    // Everything goes, so the references no longer hold anything back.
    for (const auto& [name, relation] : nameBundleDict) Unload(*relation, heldElsewhere);
    nameBundleDict.clear();
}
