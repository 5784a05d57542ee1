#pragma once
// The dependency manifest of the per-scene bundles: the manifest bundle "NativeAD" of the output
// folder and its asset "AssetBundleManifest". Load reads it once: it is finished, or failed with
// the reason (no file, no bundle, no manifest), and either way no load waits for it any longer.
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundle.h"

class AssetBundleManifestLoader {
public:
    static constexpr const char* kManifestAsset = "AssetBundleManifest";

    // Reads the manifest (logs "manifestPath url:" + its address; a failure
    // "加载Manifest文件出错 : " + the reason, both to the error log).
    void Load();
    // Every dependency of the bundle, nearest first; none before the manifest was read.
    std::vector<std::string> GetDependencies(const std::string& bundle) const;
    // Unloads the manifest bundle with its assets.
    void UnLoad();

    std::shared_ptr<engine::AssetBundleManifest> manifest;
    std::string manifestPath;
    bool finish = false;
    bool failed = false;
    std::string error;
    std::shared_ptr<engine::AssetBundle> assetBundle;
};
