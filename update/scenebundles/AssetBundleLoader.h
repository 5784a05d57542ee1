#pragma once
// Reads one per-scene bundle file, bundlePath = the output folder's "file://" address + "/" +
// the bundle name, through the engine's web reader (local files are read at once).
#include <functional>
#include <memory>
#include <string>

#include "update/scenebundles/AssetLoader.h"

class AssetBundleLoader {
public:
    // The progress of a bundle load: the bundle's name, 0 to 1, and whether it can be used.
    using LoadProgress = std::function<void(const std::string& bundle, float progress, bool usable)>;

    AssetBundleLoader(std::string name, LoadProgress progressCallback);
    // A loader of a bundle that another scene loaded.
    AssetBundleLoader(std::string name, std::shared_ptr<engine::AssetBundle> bundle);

    // Reads the bundle; false with the reason when its name leads outside the output folder or
    // the file cannot be read or is no bundle.
    bool Load(std::string& why);

    std::unique_ptr<AssetLoader> assetLoader;  // once the bundle is loaded
    std::string bundleName;
    std::string bundlePath;
    float progress = 0;
    LoadProgress lp;
};
