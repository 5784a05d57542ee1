/*
 * Loads the asset bundles of scenes and hands out their assets: a scene and a folder name lead
 * through an ABSceneManager to a bundle, whose AssetBundleRelation records its state and its links
 * to other bundles. LoadAssetBundle enters the relation and starts the LoadSceneBundle coroutine,
 * which waits for the manifest, brings in the dependencies, then loads the bundle or takes it from
 * another scene. Callers poll IsFinsh and IsFailed before reading assets. All of it shares
 * nameSceneDict, which can change whenever a coroutine waits.
 */
#include "update/scenebundles/ABAssetBundleManager.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/Log.h"
#include "publisher/common/TsrDebug.h"
#include "update/scenebundles/PathUtil.h"

JETRACE_COMPONENT(ABAssetBundleManager)

void ABAssetBundleManager::Awake() {
    s_Instance = this;
    LoadAssetBundle("AD", "prefabs");
}

void ABAssetBundleManager::OnDestroy() {
    // The coroutines stop first, because they hold a pointer to the manifest and look up relations
    // in the dictionary cleared next. Unused assets are released last, after the relations and the
    // manifest are gone.
    StopAllCoroutines();
    nameSceneDict.clear();
    if (m_Manifest) m_Manifest->UnLoad();
    engine::Resources::UnloadUnusedAssets();
}

ABSceneManager* ABAssetBundleManager::FindScene(const std::string& scene) const {
    const auto it = nameSceneDict.find(scene);
    if (it != nameSceneDict.end()) return it->second.get();
    TsrDebug::Log("不存在这个场景 : " + scene);
    return nullptr;
}

// Answers null without a log line, since a bundle that has gone is a normal outcome for a
// coroutine asking again after a wait.
AssetBundleRelation* ABAssetBundleManager::FindRelation(const std::string& scene, const std::string& bundle) const {
    const auto it = nameSceneDict.find(scene);
    return it == nameSceneDict.end() ? nullptr : it->second->sceneAssetBundles.Find(bundle);
}

AssetBundleRelation* ABAssetBundleManager::FolderRelation(const std::string& scene, const std::string& folder) const {
    const auto it = nameSceneDict.find(scene);
    if (it == nameSceneDict.end()) return nullptr;
    const std::optional<std::string> bundle = it->second->BundleOf(folder);
    return bundle ? it->second->sceneAssetBundles.Find(*bundle) : nullptr;
}

AssetBundleManifestLoader& ABAssetBundleManager::Manifest() {
    // The first request creates the manifest and starts its load; later ones get the same object,
    // even after a failure, so the load is not repeated.
    if (!m_Manifest) {
        m_Manifest = std::make_unique<AssetBundleManifestLoader>();
        m_Manifest->Load();
    }
    return *m_Manifest;
}

// --- loading ---

bool ABAssetBundleManager::LoadAssetBundle(const std::string& scene, const std::string& folder, LoadProgress progress) {
    auto found = nameSceneDict.find(scene);
    if (found == nameSceneDict.end()) {
        std::unique_ptr<ABSceneManager> read = ABSceneManager::Read(scene);
        // A scene that cannot be read is not entered, so the next call tries to read it again.
        if (!read) return false;
        found = nameSceneDict.emplace(scene, std::move(read)).first;
    }
    const std::optional<std::string> bundle = found->second->BundleOf(folder);
    if (!bundle) {
        TsrDebug::Log("找不到这个文件夹 " + folder + " 对应的包");
        return false;
    }
    OneSceneAssetBundles& bundles = found->second->sceneAssetBundles;
    // True means only that the bundle is in the scene's table, finished or not, so a caller still
    // has to poll before reading assets.
    if (bundles.Holds(*bundle)) return true;
    // The relation is entered before the coroutine starts, so that a second call for the same
    // folder stops at Holds instead of starting another load.
    bundles.Add(*bundle, std::move(progress));
    StartCoroutine(LoadSceneBundle(scene, *bundle));
    return true;
}

void ABAssetBundleManager::Fail(const std::string& scene, const std::string& bundle, const std::string& why) {
    engine::Log::Error("The bundle " + bundle + " of the scene " + scene + " cannot be loaded: " + why);
    if (AssetBundleRelation* relation = FindRelation(scene, bundle)) relation->Fail();
}

// The names are taken by value because the coroutine outlives the call that started it. Example: a
// needs b and c, and b needs c. The run for a enters b and awaits its run, which enters c and
// awaits that one; back in a, c is already there and only gets a second reference, from a.
engine::Routine ABAssetBundleManager::LoadSceneBundle(std::string scene, std::string bundle) {
    AssetBundleManifestLoader* manifest = &Manifest();
    co_await engine::WaitUntil{[manifest] { return manifest->finish || manifest->failed; }};
    if (manifest->failed) {
        Fail(scene, bundle, "the manifest cannot be read (" + manifest->error + ")");
        co_return;
    }
    for (const std::string& dependency : manifest->GetDependencies(bundle)) {
        // Re-found after every wait: the scene may have disposed of the bundle meanwhile.
        AssetBundleRelation* relation = FindRelation(scene, bundle);
        if (!relation) co_return;
        if (dependency == bundle) continue;
        relation->AddDependence(dependency);
        OneSceneAssetBundles& bundles = nameSceneDict.at(scene)->sceneAssetBundles;
        // A dependency the scene already has gets the reference but is not waited for; this also
        // ends the recursion when two bundles name each other.
        if (AssetBundleRelation* needed = bundles.Find(dependency)) {
            needed->AddReference(bundle);
            continue;
        }
        bundles.Add(dependency, relation->lp).AddReference(bundle);
        engine::Routine load = LoadSceneBundle(scene, dependency);
        co_await load;
    }
    AssetBundleRelation* relation = FindRelation(scene, bundle);
    if (!relation) co_return;
    // When another scene's table has the bundle, that scene's bundle object is asked for instead
    // of creating a loader here. The callback may run much later, so it looks the relation up
    // again; if it has gone, an arriving bundle is ignored and a failure is only logged.
    if (IsLoading(scene, bundle)) {
        getAssetBundle(scene, bundle, [this, scene, bundle](std::shared_ptr<engine::AssetBundle> shared) {
            if (!shared) Fail(scene, bundle, "the scene that loads it could not");
            else if (AssetBundleRelation* waiting = FindRelation(scene, bundle)) waiting->Arrived(std::move(shared));
        });
        co_return;
    }
    relation->assetBundleLoader = std::make_unique<AssetBundleLoader>(bundle, relation->lp);
    std::string why;
    if (!relation->assetBundleLoader->Load(why)) {
        Fail(scene, bundle, why);
        co_return;
    }
    relation->Arrived(relation->Bundle());
}

bool ABAssetBundleManager::IsFinsh(const std::string& scene, const std::string& folder) const {
    const AssetBundleRelation* relation = FolderRelation(scene, folder);
    return relation && relation->finish;
}

bool ABAssetBundleManager::IsFailed(const std::string& scene, const std::string& folder) const {
    const AssetBundleRelation* relation = FolderRelation(scene, folder);
    return relation && relation->failed;
}

// --- cross-scene sharing ---

bool ABAssetBundleManager::IsLoading(const std::string& scene, const std::string& bundle) const {
    // Despite the name, a bundle in whatever state counts, as long as another scene has it. The
    // asking scene is left out, or its own entry would make the answer true.
    for (const auto& [name, other] : nameSceneDict)
        if (name != scene && other->sceneAssetBundles.Holds(bundle)) return true;
    return false;
}

void ABAssetBundleManager::getAssetBundle(const std::string& scene, const std::string& bundle, SendAssetBundle receiver) {
    AssetBundleRelation* holder = nullptr;
    for (const auto& [name, other] : nameSceneDict) {
        if (name == scene) continue;
        AssetBundleRelation* relation = other->sceneAssetBundles.Find(bundle);
        if (!relation) continue;
        // A finished holder wins wherever it stands in the dictionary, and the receiver is called
        // at once: with A unfinished and B finished, B answers. Otherwise the first holder found
        // keeps the receiver, and with no holder it gets null.
        if (relation->finish) {
            receiver(relation->Bundle());
            return;
        }
        if (!holder) holder = relation;
    }
    if (holder) holder->AddReceiver(std::move(receiver));
    else receiver(nullptr);
}

OneSceneAssetBundles::HeldElsewhere ABAssetBundleManager::HeldOutside(const std::string& scene) const {
    // The predicate reads the dictionary when it is called, not now. It copies the scene name but
    // holds a pointer to the manager, so it must not outlive it.
    return [this, scene](const std::string& bundle) { return IsLoading(scene, bundle); };
}

// --- assets ---

std::shared_ptr<engine::TextAsset> ABAssetBundleManager::LoadAsset(const std::string& scene, const std::string& folder,
                                                                   const std::string& asset) {
    ABSceneManager* manager = FindScene(scene);
    if (!manager) return nullptr;
    const std::optional<std::string> bundle = GetBundleName(scene, folder);
    return bundle ? manager->sceneAssetBundles.LoadAsset(*bundle, asset) : nullptr;
}

std::shared_ptr<engine::TextAsset> ABAssetBundleManager::LoadAsset(const std::string& scene, const std::string& folder,
                                                                   const std::string& asset, LoadProgress progress) {
    // Until the bundle is finished the answer is null, so the caller has to ask again later. The
    // progress callback is used only when this call enters the bundle; otherwise it is dropped.
    if (IsFinsh(scene, folder)) return LoadAsset(scene, folder, asset);
    LoadAssetBundle(scene, folder, std::move(progress));
    return nullptr;
}

std::vector<std::shared_ptr<engine::TextAsset>> ABAssetBundleManager::LoadAllAssets(const std::string& scene, const std::string& folder) {
    ABSceneManager* manager = FindScene(scene);
    // GetBundleName is skipped for an unknown scene, as it would search for the scene again and
    // log the same line twice.
    const std::optional<std::string> bundle = manager ? GetBundleName(scene, folder) : std::nullopt;
    return bundle ? manager->sceneAssetBundles.LoadAllAssets(*bundle) : std::vector<std::shared_ptr<engine::TextAsset>>();
}

std::vector<std::shared_ptr<engine::TextAsset>> ABAssetBundleManager::LoadAssetWithSubAssets(const std::string& scene,
                                                                                             const std::string& folder,
                                                                                             const std::string& asset) {
    ABSceneManager* manager = FindScene(scene);
    const std::optional<std::string> bundle = manager ? GetBundleName(scene, folder) : std::nullopt;
    return bundle ? manager->sceneAssetBundles.LoadAssetWithSubAssets(*bundle, asset)
                  : std::vector<std::shared_ptr<engine::TextAsset>>();
}

std::optional<std::string> ABAssetBundleManager::GetBundleName(const std::string& scene, const std::string& folder) const {
    const ABSceneManager* manager = FindScene(scene);
    if (!manager) return std::nullopt;
    std::optional<std::string> bundle = manager->BundleOf(folder);
    if (!bundle) TsrDebug::Log("没有这个文件夹 : " + folder);
    return bundle;
}

void ABAssetBundleManager::GetAllAssetNames(const std::string& scene, const std::string& folder) const {
    const ABSceneManager* manager = FindScene(scene);
    const std::optional<std::string> bundle = manager ? GetBundleName(scene, folder) : std::nullopt;
    const AssetBundleRelation* relation = bundle ? manager->sceneAssetBundles.Find(*bundle) : nullptr;
    // A known bundle may have no loader yet, for example while its dependencies load; then nothing
    // is listed.
    if (!relation || !relation->assetBundleLoader || !relation->assetBundleLoader->assetLoader) return;
    for (const std::string& name : relation->assetBundleLoader->assetLoader->GetAllAssetNames()) engine::Log::Info(name);
}

// --- unloading ---

void ABAssetBundleManager::UnLoadAsset(const std::string& scene, const std::string& folder, const std::string& asset) {
    ABSceneManager* manager = FindScene(scene);
    const std::optional<std::string> bundle = manager ? GetBundleName(scene, folder) : std::nullopt;
    if (bundle) manager->sceneAssetBundles.UnLoadAsset(*bundle, asset);
}

void ABAssetBundleManager::UnLoadAllAsset(const std::string& scene, const std::string& folder) {
    ABSceneManager* manager = FindScene(scene);
    const std::optional<std::string> bundle = manager ? GetBundleName(scene, folder) : std::nullopt;
    if (bundle) manager->sceneAssetBundles.UnLoadAllAsset(*bundle);
}

void ABAssetBundleManager::UnLoadAll(const std::string& scene) {
    if (ABSceneManager* manager = FindScene(scene)) manager->sceneAssetBundles.UnLoadAll();
}

void ABAssetBundleManager::Dispose(const std::string& scene, const std::string& folder) {
    ABSceneManager* manager = FindScene(scene);
    const std::optional<std::string> bundle = manager ? GetBundleName(scene, folder) : std::nullopt;
    // The scene's table gets a test for other holders, as a bundle object may be shared between
    // scenes.
    if (bundle) manager->sceneAssetBundles.Dispose(*bundle, HeldOutside(scene));
}

void ABAssetBundleManager::DisposeAll(const std::string& scene) {
    if (ABSceneManager* manager = FindScene(scene)) manager->sceneAssetBundles.DisposeAll(HeldOutside(scene));
}

void ABAssetBundleManager::DisposeAndUnLoadAll(const std::string& scene) {
    // The assets go first, while the scene's bundles are still in its table. An unknown scene is
    // logged twice, once by each call.
    UnLoadAll(scene);
    DisposeAll(scene);
}
