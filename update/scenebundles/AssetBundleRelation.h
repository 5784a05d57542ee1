#pragma once
// One bundle of a scene (OneSceneAssetBundles): its loader, the bundles it depends on, the
// bundles of the same scene that depend on it (its references), and the receivers that wait for
// it in other scenes. It is finished once its bundle arrived (read here or handed over by another
// scene), failed when it cannot arrive; receivers are told either way (null for a failure).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "update/scenebundles/AssetBundleLoader.h"

class AssetBundleRelation {
public:
    using SendAssetBundle = std::function<void(std::shared_ptr<engine::AssetBundle>)>;

    AssetBundleRelation(std::string name, AssetBundleLoader::LoadProgress progressCallback)
        : bundleName(std::move(name)), lp(std::move(progressCallback)) {}

    void AddDependence(const std::string& bundle);
    // Without duplicates.
    void AddReference(const std::string& bundle);
    // True when the bundle was a reference.
    bool RemoveReference(const std::string& bundle);

    // The bundle, once it arrived.
    std::shared_ptr<engine::AssetBundle> Bundle() const;
    // The bundle arrived: finished, the receivers get it, the progress callback (name, 1, true).
    void Arrived(std::shared_ptr<engine::AssetBundle> bundle);
    // The bundle cannot arrive: failed, the receivers get null.
    void Fail();
    // Gets the bundle when it arrives (at once when it has; null at once when it failed).
    void AddReceiver(SendAssetBundle receiver);

    std::unique_ptr<AssetBundleLoader> assetBundleLoader;
    std::string bundleName;
    AssetBundleLoader::LoadProgress lp;
    std::vector<SendAssetBundle> sab;
    bool finish = false;
    bool failed = false;
    std::vector<std::string> dependenceBundleList;
    std::vector<std::string> referenceBundleList;
};
