/*
 * Turns bundle names into loaded bundles. InitRecord moves a staged download into place and then
 * fills the bundle table. The set loads and the lookups by name go through that table to find a
 * bundle's file, so before InitRecord's callback has answered they can miss. What they load goes
 * into the static or the dynamic list, and only the dynamic one is counted down by the release
 * functions. Much of the loading runs in coroutines of this component, which work on the same
 * lists and therefore have to be stopped before the lists are emptied.
 */
#include "update/bundles/AssetBundleManager.h"

#include <algorithm>
#include <cctype>

#include "engine/device/PlayerPrefs.h"
#include "engine/objects/Application.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/World.h"
#include "engine/utilities/Log.h"
#include "publisher/common/TsrDebug.h"
#include "update/controller/AppInfo.h"
#include "update/controller/UpdateFiles.h"
#include "update/controller/UpdateManager.h"
#include "update/controller/UpdatePaths.h"
#include "update/controller/UpdateSettings.h"

JETRACE_COMPONENT(AssetBundleManager)

namespace {

engine::ObjectRef<AssetBundleManager> g_Instance;
// An installation failed in this run: later calls of the run leave the staging alone.
bool g_InstallFailedThisRun = false;

// The initializer runs once during static initialization and registers the hook. After a world
// reset there is no manager, and a staged installation that failed before may be tried again.
[[maybe_unused]] const bool g_NewRunAtReset = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] {
        g_Instance.reset();
        g_InstallFailedThisRun = false;
    });
    return true;
}();

// The callers append file names by plain string concatenation, so the slash has to be there:
// "/data/x" becomes "/data/x/", while "/data/x/" stays as it is.
std::string Folder(const std::filesystem::path& path) {
    std::string text = path.string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

}  // namespace

// --- folders ---

AssetBundleManager* AssetBundleManager::Instance() { return g_Instance.get(); }

const std::string& AssetBundleManager::dllName() { return UpdateSettings::LibraryName(); }

std::string AssetBundleManager::persistentPath() {
    // The manifest bundle's name doubles as the folder name here, so the installed manifest is the
    // file "StreamingAssets" inside the folder "StreamingAssets".
    return Folder(engine::Application::persistentDataPath() / std::string(manifestBundleName));
}

std::string AssetBundleManager::streamingPath() { return Folder(engine::Application::streamingAssetsPath()); }

std::string AssetBundleManager::tempPath() { return persistentPath() + "Temp/"; }

// This names a file, not a folder, so it does not go through Folder and gets no trailing slash.
std::string AssetBundleManager::dllPath() { return (engine::Application::persistentDataPath() / dllName()).string(); }

void AssetBundleManager::Awake() {
    g_Instance = this;
    _allBundleInfo.clear();
    _staticBundleList.clear();
    _dynamicBundleList.clear();
}

void AssetBundleManager::OnDestroy() {
    ClearBundle();
    // A manager created later may already have taken the global reference in Awake; in that case
    // it must stay.
    if (g_Instance.get() == this) g_Instance.reset();
}

// --- the staged installation and the table ---

void AssetBundleManager::InitRecord(std::function<void(bool)> callback) {
    // The flag defaults to 0, so a fresh device skips this block. After a failure, a later call in
    // the same run skips it too and goes straight on to the table.
    if (engine::PlayerPrefs::GetInt(assetInstallPref, 0) == 1 && !g_InstallFailedThisRun) {
        std::string error;
        if (!InstallStaged(error)) {
            g_InstallFailedThisRun = true;
            TsrDebug::LogError("move update file fail - " + error, true);
            callback(false);
            return;
        }
        // When there is no AppInfo, Instance() would throw, so the name comes from a
        // default-constructed RemoteVerCfg instead.
        const std::string verName = AppInfo::Exists() ? AppInfo::Instance().remoteVerCfg.verName : AppInfo::RemoteVerCfg().verName;
        // The version is written after the files have moved, so "ver" does not announce files that
        // are still in staging. A failed write is only logged; the table is built all the same.
        if (!AppInfo::SaveLocalVer(persistentPath(), verName, error))
            TsrDebug::LogError("move update file fail - " + error, true);
    }
    if (UpdateManager::DisableUpdate()) {
        callback(true);
        return;
    }
    StartCoroutine(BuildTable(std::move(callback)));
}

// Moves the staged files one by one. A failure returns at once: files already moved stay in P, the
// rest stay in T, and the flag is still 1, so the next run carries on with what is left. A missing
// staging folder counts as nothing to move, and just clears the flag.
bool AssetBundleManager::InstallStaged(std::string& error) {
    const std::filesystem::path staging = tempPath();
    const std::filesystem::path installed = persistentPath();
    std::error_code ec;
    if (std::filesystem::exists(staging, ec)) {
        std::vector<std::filesystem::path> files;
        // The whole list is collected before the first move, so the iterator never walks folders
        // that are changing under it. The error_code overloads report through ec instead of
        // throwing, and an error ends the loop.
        for (auto it = std::filesystem::recursive_directory_iterator(staging, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // Partial downloads stay in T, so that they can be continued.
            if (it->symlink_status(ec).type() == std::filesystem::file_type::regular && it->path().extension() != ".tmp")
                files.push_back(it->path());
        }
        if (ec) {
            error = "cannot list " + staging.string() + ": " + ec.message();
            return false;
        }
        for (const std::filesystem::path& file : files) {
            std::string why;
            // The path relative to T is kept below P: "Temp/texture/ui/common" goes to
            // "texture/ui/common". When Inside gives no destination, the installation ends with
            // its reason.
            const std::optional<std::filesystem::path> destination =
                UpdatePaths::Inside(installed, file.lexically_relative(staging).generic_string(), why);
            if (!destination) {
                error = why;
                return false;
            }
            if (!UpdateFiles::MoveReplacing(file, *destination, error)) return false;
        }
    }
    // Cleared only once every file has moved. If the store cannot be saved the answer is false; a
    // repeat then finds the moved files gone from T and has only the flag left to clear.
    engine::PlayerPrefs::SetInt(assetInstallPref, 0);
    if (!engine::PlayerPrefs::Save()) {
        error = "the preference store could not be saved";
        return false;
    }
    return true;
}

// Writes the result through the pointer, so the caller's variable must outlive the routine;
// BuildTable awaits it with the variable in its own frame. When the bundle does not open, the
// pointer's target is left untouched.
engine::Routine AssetBundleManager::ReadManifest(std::filesystem::path file,
                                                 std::shared_ptr<engine::AssetBundleManifest>* manifest) {
    std::shared_ptr<engine::AssetBundleCreateRequest> request = engine::AssetBundle::LoadFromFileAsync(file);
    co_await engine::WaitUntil{[&request] { return request->isDone(); }};
    if (const std::shared_ptr<engine::AssetBundle>& bundle = request->assetBundle()) {
        *manifest = bundle->LoadAsset<engine::AssetBundleManifest>(mainManifestName);
        // With false, only the bundle is unloaded and the manifest taken from it stays usable.
        bundle->Unload(false);
    }
}

// Reads both manifests and rebuilds the table. The first wait makes sure the callback never runs
// inside the InitRecord call. It answers true even when the shipped manifest is missing: the table
// is then empty, and the installed manifest is not looked at.
engine::Routine AssetBundleManager::BuildTable(std::function<void(bool)> callback) {
    co_await engine::NextFrame{};
    std::shared_ptr<engine::AssetBundleManifest> streaming;
    std::shared_ptr<engine::AssetBundleManifest> persistent;
    const std::string shipped = streamingPath() + std::string(manifestBundleName);
    engine::Routine readShipped = ReadManifest(shipped, &streaming);
    co_await readShipped;
    // Cleared only now, so lookups made while the shipped manifest loads still see the previous
    // table.
    _allBundleInfo.clear();
    if (!streaming) {
        // Every lookup misses and the built-in resources serve.
        engine::Log::Error("cann't load local manifest " + shipped + ": no asset bundle is read in this run");
        callback(true);
        co_return;
    }
    const std::string installed = persistentPath() + std::string(manifestBundleName);
    std::error_code ec;
    if (std::filesystem::exists(installed, ec)) {
        engine::Routine readInstalled = ReadManifest(installed, &persistent);
        co_await readInstalled;
    }
    if (!persistent) {
        for (const std::string& name : streaming->GetAllAssetBundles()) _allBundleInfo.push_back({name, false});
    } else {
        // The installed manifest alone decides which names exist; a bundle listed only by the
        // shipped one gets no record. With shipped a=1, b=2 and installed a=1, b=3, c=4 as hashes,
        // a is read from S, and b and c from P.
        for (const std::string& name : persistent->GetAllAssetBundles()) {
            const bool shippedSame = streaming->Contains(name) &&
                                     streaming->GetAssetBundleHash(name) == persistent->GetAssetBundleHash(name);
            _allBundleInfo.push_back({name, !shippedSame});
        }
    }
    callback(true);
}

// The pointer goes into the table's vector and dies when the table is rebuilt. The routines
// therefore turn it into a path before their next wait and do not use it afterwards.
const AssetBundleInfo* AssetBundleManager::FindRecord(const std::string& name) const {
    const auto it = std::find_if(_allBundleInfo.begin(), _allBundleInfo.end(),
                                 [&](const AssetBundleInfo& record) { return record.name == name; });
    return it == _allBundleInfo.end() ? nullptr : &*it;
}

std::filesystem::path AssetBundleManager::FileOf(const AssetBundleInfo& record) {
    return (record.isPersistent ? persistentPath() : streamingPath()) + record.name;
}

// --- set loads ---

void AssetBundleManager::LoadDynamicABundles(std::vector<std::string>& wanted, std::function<void(bool)> callback) {
    if (UpdateManager::DisableUpdate()) {
        callback(true);
        return;
    }
    // Runs backwards, because erasing shifts the later records down. With A(1), B(2), C(1) loaded
    // and B, D wanted, C and A are unloaded and erased, B leaves the wanted list with its count
    // unchanged, and only D is loaded. An unwanted record at 2 would drop to 1 and stay.
    for (std::size_t i = _dynamicBundleList.size(); i-- > 0;) {
        const auto it = std::find(wanted.begin(), wanted.end(), _dynamicBundleList[i].name);
        if (it != wanted.end()) wanted.erase(it);
        else if (_dynamicBundleList[i].Release()) _dynamicBundleList.erase(_dynamicBundleList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (wanted.empty()) {
        callback(true);
        return;
    }
    StartCoroutine(SetLoad(&_dynamicBundleList, wanted, std::move(callback)));
}

void AssetBundleManager::LoadStaticABundles(const std::vector<std::string>& names, std::function<void(bool)> callback) {
    if (UpdateManager::DisableUpdate()) {
        callback(true);
        return;
    }
    StartCoroutine(SetLoad(&_staticBundleList, names, std::move(callback)));
}

// Takes the names and the callback by value, because the routine runs on after the caller's
// arguments are gone. The target is one of the manager's own lists.
engine::Routine AssetBundleManager::SetLoad(std::vector<LoadedBundleInfo>* target, std::vector<std::string> names,
                                            std::function<void(bool)> callback) {
    assetLoadProgress = 0.0f;
    // With no names this is 0, but the loop that divides by it does not run and the callback
    // answers true.
    const float count = static_cast<float>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const AssetBundleInfo* found = FindRecord(names[i]);
        // A name without a record is logged and skipped and the load can still succeed, whereas a
        // bundle that fails to open ends the load with false. Bundles loaded before that stay in
        // the list.
        if (!found) {
            TsrDebug::LogError("cann't find Bundle：" + names[i], true);
            continue;
        }
        std::shared_ptr<engine::AssetBundleCreateRequest> request = engine::AssetBundle::LoadFromFileAsync(FileOf(*found));
        while (!request->isDone()) {
            // Each name has an equal share: half-way through the second of four, the value is (0.5
            // + 1) / 4 = 0.375, and 0.5 once it is loaded.
            assetLoadProgress = (request->progress() + static_cast<float>(i)) / count;
            co_await engine::NextFrame{};
        }
        assetLoadProgress = static_cast<float>(i + 1) / count;
        if (!request->assetBundle()) {
            TsrDebug::LogError("cann't conver to AssetBundle：" + names[i], true);
            callback(false);
            co_return;
        }
        target->push_back({names[i], request->assetBundle(), 0});
    }
    callback(true);
}

// --- lookups ---

std::shared_ptr<engine::AssetBundle> AssetBundleManager::FindInDynamicList(const std::string& name) {
    for (LoadedBundleInfo& record : _dynamicBundleList) {
        if (record.name != name) continue;
        record.Retain();
        return record.assetBundle;
    }
    return nullptr;
}

std::shared_ptr<engine::AssetBundle> AssetBundleManager::FindBundle(const std::string& name) {
    if (std::shared_ptr<engine::AssetBundle> found = FindInDynamicList(name)) return found;
    for (const LoadedBundleInfo& record : _staticBundleList)
        if (record.name == name) return record.assetBundle;
    return nullptr;
}

// Blocks until the file is loaded. The static list is not searched here; LoadResource asks
// FindBundle first for that reason. The new record starts at 1, which is the caller's own
// reference.
std::shared_ptr<engine::AssetBundle> AssetBundleManager::FindResourceByAll(const std::string& name) {
    if (std::shared_ptr<engine::AssetBundle> found = FindInDynamicList(name)) return found;
    const AssetBundleInfo* record = FindRecord(name);
    if (!record) return nullptr;
    std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromFile(FileOf(*record));
    if (!bundle) return nullptr;
    _dynamicBundleList.push_back({name, bundle, 1});
    return bundle;
}

void AssetBundleManager::FindResourceByAll(const std::string& name,
                                           std::function<void(std::shared_ptr<engine::AssetBundle>)> callback) {
    StartCoroutine(FindResourceRoutine(name, std::move(callback)));
}

engine::Routine AssetBundleManager::FindResourceRoutine(std::string name,
                                                        std::function<void(std::shared_ptr<engine::AssetBundle>)> callback) {
    co_await engine::NextFrame{};
    // Searched after the wait, so a bundle that entered the list during that frame is shared
    // instead of loaded again.
    if (std::shared_ptr<engine::AssetBundle> found = FindInDynamicList(name)) {
        callback(found);
        co_return;
    }
    const AssetBundleInfo* record = FindRecord(name);
    if (!record) {
        callback(nullptr);
        co_return;
    }
    std::shared_ptr<engine::AssetBundleCreateRequest> request = engine::AssetBundle::LoadFromFileAsync(FileOf(*record));
    co_await engine::WaitUntil{[&request] { return request->isDone(); }};
    std::shared_ptr<engine::AssetBundle> bundle = request->assetBundle();
    // A failed load leaves no record, and the callback gets null.
    if (bundle) _dynamicBundleList.push_back({name, bundle, 1});
    callback(bundle);
}

void AssetBundleManager::LogMissingBundle(const std::string& bundle) {
    TsrDebug::LogError("no find AssetBundle：" + bundle, true);
}

void AssetBundleManager::LoadMusic(const std::string& header, const std::string& musicName,
                                   std::function<void(std::shared_ptr<engine::AudioClip>)> callback) {
    std::string lower = musicName;
    // Only the bundle name is lowered: header "music" and name "Theme01" open "music/theme01" and
    // ask it for the clip "Theme01". The unsigned char keeps bytes above 127 from reaching tolower
    // as negative values, which would be undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    StartCoroutine(MusicRoutine(header + "/" + lower, musicName, std::move(callback)));
}

engine::Routine AssetBundleManager::MusicRoutine(std::string bundleName, std::string musicName,
                                                 std::function<void(std::shared_ptr<engine::AudioClip>)> callback) {
    const AssetBundleInfo* record = FindRecord(bundleName);
    if (!record) {
        TsrDebug::LogError("cann't find Bundle：" + bundleName, true);
        callback(nullptr);
        co_return;
    }
    std::shared_ptr<engine::AssetBundleCreateRequest> request = engine::AssetBundle::LoadFromFileAsync(FileOf(*record));
    co_await engine::WaitUntil{[&request] { return request->isDone(); }};
    std::shared_ptr<engine::AssetBundle> bundle = request->assetBundle();
    if (!bundle) {
        TsrDebug::LogError("cann't conver to AssetBundle：" + bundleName, true);
        callback(nullptr);
        co_return;
    }
    std::shared_ptr<engine::AssetBundleRequest<engine::AudioClip>> clip = bundle->LoadAssetAsync<engine::AudioClip>(musicName);
    co_await engine::WaitUntil{[&clip] { return clip->isDone(); }};
    // The clip is taken before the bundle is unloaded; unloading with false then leaves it alive
    // for the callback.
    std::shared_ptr<engine::AudioClip> asset = clip->asset();
    bundle->Unload(false);
    callback(asset);
}

// --- unloading ---

void AssetBundleManager::ReleaseDynamic(const std::function<bool(const LoadedBundleInfo&)>& which) {
    for (std::size_t i = _dynamicBundleList.size(); i-- > 0;)
        if (which(_dynamicBundleList[i]) && _dynamicBundleList[i].Release())
            _dynamicBundleList.erase(_dynamicBundleList.begin() + static_cast<std::ptrdiff_t>(i));
}

void AssetBundleManager::UnloadUnusedABundle() {
    // Every record loses one reference, whether or not its bundle is in use: one at 1 is unloaded,
    // one at 3 stays at 2.
    ReleaseDynamic([](const LoadedBundleInfo&) { return true; });
}

void AssetBundleManager::UnloadAssetBundles(const std::vector<std::string>& names) {
    // The loop goes over the records, not the names, so a name given twice still costs one
    // reference and an unknown name does nothing.
    ReleaseDynamic([&](const LoadedBundleInfo& record) {
        return std::find(names.begin(), names.end(), record.name) != names.end();
    });
}

// Ignores the counts. Unloading with true also destroys the assets taken from the bundles, so
// nobody may still be using them.
void AssetBundleManager::UnloadDynamic() {
    for (LoadedBundleInfo& record : _dynamicBundleList)
        if (record.assetBundle) record.assetBundle->Unload(true);
    _dynamicBundleList.clear();
}

void AssetBundleManager::UnloadStatic() {
    for (LoadedBundleInfo& record : _staticBundleList)
        if (record.assetBundle) record.assetBundle->Unload(true);
    _staticBundleList.clear();
}

void AssetBundleManager::ClearBundle() {
    // Has to come first: a suspended load that resumed later would add its bundle to a list
    // already emptied. The callbacks of loads stopped here are not called.
    StopAllCoroutines();
    UnloadStatic();
    UnloadDynamic();
}
