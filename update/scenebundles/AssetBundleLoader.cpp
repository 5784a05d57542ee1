/*
 * Reads one bundle file into memory and wraps the bundle in an AssetLoader. A loader made from a
 * name needs Load before assetLoader is set; one made from an existing bundle has it from the
 * start and needs no Load.
 */
#include "update/scenebundles/AssetBundleLoader.h"

#include "engine/network/WebReader.h"
#include "update/scenebundles/PathUtil.h"

AssetBundleLoader::AssetBundleLoader(std::string name, LoadProgress progressCallback)
    : bundleName(std::move(name)), bundlePath(PathUtil::GetWWWPath() + "/" + bundleName), lp(std::move(progressCallback)) {}

AssetBundleLoader::AssetBundleLoader(std::string name, std::shared_ptr<engine::AssetBundle> bundle)
    : assetLoader(std::make_unique<AssetLoader>(std::move(bundle))), bundleName(std::move(name)), progress(1) {}

bool AssetBundleLoader::Load(std::string& why) {
    const std::optional<std::filesystem::path> file = PathUtil::FileInside(bundleName, why);
    if (!file) return false;
    bundlePath = "file://" + file->string();
    const engine::WebReadResult read = engine::WebReader::Read(bundlePath);
    // Set before the result is checked: 1 means that the read attempt is over, not that the bundle
    // can be used. The return value and assetLoader tell that.
    progress = 1;
    if (!read.Succeeded()) {
        why = read.error;
        return false;
    }
    std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromMemory(read.text, bundlePath);
    if (!bundle) {
        why = bundlePath + " is not a bundle";
        return false;
    }
    assetLoader = std::make_unique<AssetLoader>(std::move(bundle));
    return true;
}
