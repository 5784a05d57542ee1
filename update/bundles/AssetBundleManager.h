#pragma once
// Knows where every asset bundle of the publisher layer lives and loads bundles by name. It sits
// on the persistent object "AssetBundleHub" and lives for the whole run.
//
// Folders (each path ends with "/"): P = the data folder + "StreamingAssets/" (installed bundles,
// their manifest, "ver"), S = the shipped streaming assets (read only), T = P + "Temp/" (what a
// download staged, partial downloads ending ".tmp"); the game-code library lives beside P, at
// dllPath(). Each of S, P and T may hold the manifest bundle "StreamingAssets" with its manifest
// asset "assetbundlemanifest".
//
// - InitRecord, at the end of every update flow: the staged installation (with "InstallReady" at
//   1, every file of T moves into P, the flag goes back to 0 and "ver" is rewritten), then the
//   bundle table: a bundle is read from P where P's manifest lists it with another hash than S's.
// - Two sets of loaded bundles, static and dynamic, with reference counts: a set load adds a
//   record at 0, an on-demand load (FindResourceByAll) at 1, every lookup through the dynamic set
//   adds 1, a lookup that hits the static set adds nothing; Release at the last reference unloads.
// - Lookups answer null for a missing bundle and never throw.
// While updates are switched off (UpdateManager::DisableUpdate, this edition) no table is
// built, set loads answer true at once and every lookup misses, so the callers fall back to the
// built-in resources; a flagged staged installation still runs.
//
// The log lines (full-width "：") go to the publisher log, silent in this edition.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"
#include "update/bundles/AssetBundleInfo.h"
#include "update/bundles/LoadedBundleInfo.h"

class AssetBundleManager : public engine::Component {
public:
    static constexpr std::string_view mainManifestName = "assetbundlemanifest";
    static constexpr std::string_view assetInstallPref = "InstallReady";
    // The file name of the manifest bundle in S, P and T.
    static constexpr std::string_view manifestBundleName = "StreamingAssets";

    // The manager created last and still alive; null before.
    static AssetBundleManager* Instance();

    static const std::string& dllName();
    static std::string persistentPath();
    static std::string streamingPath();
    static std::string tempPath();
    static std::string dllPath();

    // Progress of the running set load, 0 to 1.
    float assetLoadProgress = 0.0f;

    void Awake() override;
    void OnDestroy() override;

    // The staged installation, then the bundle table; callback(false) when the installation
    // failed (tried once a run: the flag stays for the next run).
    void InitRecord(std::function<void(bool)> callback);
    // Makes the dynamic set hold the wanted bundles: records not wanted are released, wanted
    // names already loaded leave the list (changed in place), the rest are loaded.
    void LoadDynamicABundles(std::vector<std::string>& wanted, std::function<void(bool)> callback);
    void LoadStaticABundles(const std::vector<std::string>& names, std::function<void(bool)> callback);

    // A loaded bundle, else the bundle loaded now from its table record (count 1); null.
    std::shared_ptr<engine::AssetBundle> FindResourceByAll(const std::string& name);
    // The same over frames (one frame's wait, then an asynchronous load).
    void FindResourceByAll(const std::string& name, std::function<void(std::shared_ptr<engine::AssetBundle>)> callback);
    std::shared_ptr<engine::AssetBundle> FindInDynamicList(const std::string& name);
    // The dynamic set, then the static set (which counts nothing).
    std::shared_ptr<engine::AssetBundle> FindBundle(const std::string& name);

    template <class T>
    std::shared_ptr<T> LoadResource(const std::string& bundle, const std::string& asset);
    template <class T>
    std::shared_ptr<T> LoadResourceByAll(const std::string& bundle, const std::string& asset);
    template <class T>
    void AsyncLoadResourceByAll(const std::string& bundle, const std::string& asset,
                                std::function<void(std::shared_ptr<T>)> callback);
    // The clip `musicName` of the bundle header + "/" + the name in lower case, loaded over
    // frames; the bundle is unloaded again (the clip stays) and never enters a set.
    void LoadMusic(const std::string& header, const std::string& musicName,
                   std::function<void(std::shared_ptr<engine::AudioClip>)> callback);

    void UnloadUnusedABundle();
    void UnloadAssetBundles(const std::vector<std::string>& names);
    void UnloadDynamic();
    void UnloadStatic();
    // Stops the routines, then unloads both sets.
    void ClearBundle();

    const std::vector<AssetBundleInfo>& allBundleInfo() const { return _allBundleInfo; }
    const std::vector<LoadedBundleInfo>& staticBundles() const { return _staticBundleList; }
    const std::vector<LoadedBundleInfo>& dynamicBundles() const { return _dynamicBundleList; }

    // The manifest of a manifest bundle file, loaded over frames; null when the file is missing
    // or holds no manifest.
    static engine::Routine ReadManifest(std::filesystem::path file, std::shared_ptr<engine::AssetBundleManifest>* manifest);

private:
    bool InstallStaged(std::string& error);
    engine::Routine BuildTable(std::function<void(bool)> callback);
    engine::Routine SetLoad(std::vector<LoadedBundleInfo>* target, std::vector<std::string> names,
                            std::function<void(bool)> callback);
    engine::Routine FindResourceRoutine(std::string name, std::function<void(std::shared_ptr<engine::AssetBundle>)> callback);
    engine::Routine MusicRoutine(std::string bundle, std::string musicName,
                                 std::function<void(std::shared_ptr<engine::AudioClip>)> callback);
    const AssetBundleInfo* FindRecord(const std::string& name) const;
    static std::filesystem::path FileOf(const AssetBundleInfo& record);
    void ReleaseDynamic(const std::function<bool(const LoadedBundleInfo&)>& which);
    static void LogMissingBundle(const std::string& bundle);

    std::vector<AssetBundleInfo> _allBundleInfo;
    std::vector<LoadedBundleInfo> _staticBundleList;
    std::vector<LoadedBundleInfo> _dynamicBundleList;
};

template <class T>
std::shared_ptr<T> AssetBundleManager::LoadResource(const std::string& bundle, const std::string& asset) {
    std::shared_ptr<engine::AssetBundle> found = FindBundle(bundle);
    if (!found) found = FindResourceByAll(bundle);
    return found ? found->LoadAsset<T>(asset) : nullptr;
}

template <class T>
std::shared_ptr<T> AssetBundleManager::LoadResourceByAll(const std::string& bundle, const std::string& asset) {
    std::shared_ptr<engine::AssetBundle> found = FindResourceByAll(bundle);
    if (!found) {
        LogMissingBundle(bundle);
        return nullptr;
    }
    return found->LoadAsset<T>(asset);
}

template <class T>
void AssetBundleManager::AsyncLoadResourceByAll(const std::string& bundle, const std::string& asset,
                                                std::function<void(std::shared_ptr<T>)> callback) {
    FindResourceByAll(bundle, [asset, callback](std::shared_ptr<engine::AssetBundle> found) {
        callback(found ? found->LoadAsset<T>(asset) : nullptr);
    });
}
