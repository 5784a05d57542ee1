#pragma once
// The per-scene bundle loader: bundles of the folder "NativeAD" of the persistent data (filled by
// the bundle-list downloader), organised by scene and folder. Each scene's record file maps its
// folders to bundles (ABSceneManager), the dependency manifest "NativeAD" lists what each bundle
// needs, and assets are cached per bundle. At its creation it asks for the folder "prefabs" of
// the scene "AD" (the food-store advert's).
//
// - LoadAssetBundle(scene, folder) reads the scene's record file on first use and starts one
//   load per bundle however often it is asked: first the manifest (read on first use), then
//   every dependency, each a bundle of the same scene with the asker as a reference; a bundle
//   another scene holds is handed over instead of read again.
// - A manifest that cannot be read fails every load that waits for it, a bundle file that cannot
//   be read fails its own: IsFailed answers true, IsFinsh false, LoadAsset null, each with an
//   error line; nothing waits for ever.
// - Dispose releases a bundle (see OneSceneAssetBundles).
//
// The Instance is the manager created last and still alive. Unknown scenes and folders answer
// false or null (the lines for them go to the publisher's debug log); nothing throws.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"
#include "update/scenebundles/ABSceneManager.h"
#include "update/scenebundles/AssetBundleManifestLoader.h"

class ABAssetBundleManager : public engine::Component {
public:
    using LoadProgress = AssetBundleLoader::LoadProgress;
    using SendAssetBundle = AssetBundleRelation::SendAssetBundle;

    static ABAssetBundleManager* Instance() { return s_Instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    // Requests the folder's bundle; false when the scene has no readable record file or the
    // folder no bundle.
    bool LoadAssetBundle(const std::string& scene, const std::string& folder, LoadProgress progress = {});
    // The folder's bundle has arrived; false for an unknown scene (nothing is read) or folder.
    bool IsFinsh(const std::string& scene, const std::string& folder) const;
    // The folder's bundle cannot arrive (its file, or the manifest, cannot be read).
    bool IsFailed(const std::string& scene, const std::string& folder) const;
    bool HasScene(const std::string& scene) const { return nameSceneDict.count(scene) > 0; }

    std::shared_ptr<engine::TextAsset> LoadAsset(const std::string& scene, const std::string& folder, const std::string& asset);
    // When the bundle has arrived, the asset; otherwise the bundle is requested and the answer is null.
    std::shared_ptr<engine::TextAsset> LoadAsset(const std::string& scene, const std::string& folder, const std::string& asset,
                                                 LoadProgress progress);
    std::vector<std::shared_ptr<engine::TextAsset>> LoadAllAssets(const std::string& scene, const std::string& folder);
    std::vector<std::shared_ptr<engine::TextAsset>> LoadAssetWithSubAssets(const std::string& scene, const std::string& folder,
                                                                           const std::string& asset);
    void UnLoadAsset(const std::string& scene, const std::string& folder, const std::string& asset);
    void UnLoadAllAsset(const std::string& scene, const std::string& folder);
    void UnLoadAll(const std::string& scene);
    void Dispose(const std::string& scene, const std::string& folder);
    void DisposeAll(const std::string& scene);
    void DisposeAndUnLoadAll(const std::string& scene);
    std::optional<std::string> GetBundleName(const std::string& scene, const std::string& folder) const;
    // Writes every asset name of the folder's bundle to the log.
    void GetAllAssetNames(const std::string& scene, const std::string& folder) const;

    // Another scene than this one holds the bundle.
    bool IsLoading(const std::string& scene, const std::string& bundle) const;
    // Hands another scene's bundle to the receiver: at once where it has arrived, else when it
    // arrives (null when it cannot).
    void getAssetBundle(const std::string& scene, const std::string& bundle, SendAssetBundle receiver);

    // The dependency manifest, once a load asked for it.
    const AssetBundleManifestLoader* ManifestLoader() const { return m_Manifest.get(); }

    std::map<std::string, std::unique_ptr<ABSceneManager>> nameSceneDict;

private:
    ABSceneManager* FindScene(const std::string& scene) const;
    // The folder's bundle relation in the scene, or null.
    AssetBundleRelation* FolderRelation(const std::string& scene, const std::string& folder) const;
    AssetBundleRelation* FindRelation(const std::string& scene, const std::string& bundle) const;
    AssetBundleManifestLoader& Manifest();
    engine::Routine LoadSceneBundle(std::string scene, std::string bundle);
    void Fail(const std::string& scene, const std::string& bundle, const std::string& why);
    OneSceneAssetBundles::HeldElsewhere HeldOutside(const std::string& scene) const;

    static inline engine::ObjectRef<ABAssetBundleManager> s_Instance;
    std::unique_ptr<AssetBundleManifestLoader> m_Manifest;
};
