/*
 * Reads the manifest bundle and answers dependency questions from it. Load sets finish or failed;
 * GetDependencies gives an empty list both for a bundle without dependencies and for an absent
 * manifest, so a caller tells the two apart by these flags.
 */
#include "update/scenebundles/AssetBundleManifestLoader.h"

#include "engine/network/WebReader.h"
#include "engine/utilities/Log.h"
#include "update/scenebundles/PathUtil.h"

void AssetBundleManifestLoader::Load() {
    manifestPath = PathUtil::GetWWWPath() + "/" + PathUtil::GetFolderName();
    engine::Log::Error("manifestPath url:" + manifestPath);
    const engine::WebReadResult read = engine::WebReader::Read(manifestPath);
    // The chain ends at the first step that fails, so error names that step. If just the manifest
    // asset is lacking, assetBundle stays set and UnLoad can still release it.
    if (!read.Succeeded()) error = read.error;
    else if (!(assetBundle = engine::AssetBundle::LoadFromMemory(read.text, manifestPath))) error = manifestPath + " is not a bundle";
    else if (!(manifest = assetBundle->LoadAsset<engine::AssetBundleManifest>(kManifestAsset)))
        error = manifestPath + " holds no " + kManifestAsset;
    if (!error.empty()) {
        failed = true;
        engine::Log::Error("加载Manifest文件出错 : " + error);
        return;
    }
    finish = true;
}

std::vector<std::string> AssetBundleManifestLoader::GetDependencies(const std::string& bundle) const {
    return manifest ? manifest->GetAllDependencies(bundle) : std::vector<std::string>();
}

void AssetBundleManifestLoader::UnLoad() {
    if (assetBundle) assetBundle->Unload(true);
    assetBundle.reset();
}
