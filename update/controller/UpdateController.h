#pragma once
// The state machine of the start-up hot update, driven by the update screen through
// UpdateManager. It
//   1. asks the update endpoint whether a newer version exists (AppInfo);
//   2. compares the remote bundle manifest with the local ones: which bundles to download and to
//      remove, and how many bytes that is, with a new game-code library;
//   3. once the player accepts, downloads the bundles into the staging folder T (each checked
//      against its manifest hash), removes dropped bundles, flags the staging for installation
//      ("InstallReady" = 1) and downloads the library, continuing a partial one; the library is
//      placed only once its MD5 and its Ed25519 signature check (LibraryVerifier), and is never
//      loaded or run here;
//   4. completes every flow through the staged installation and the bundle table
//      (AssetBundleManager::InitRecord).
// It tells the screen through IUpdater and shows nothing itself. Names from the server become
// paths only through UpdatePaths; every request is https only and every download fails after
// UpdateSettings::DownloadStallLimit without a byte.
//
// The routines run on the host component; one flow runs at a time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"
#include "update/controller/ECode.h"
#include "update/controller/UpdateState.h"

namespace engine {
class AssetBundleManifest;
class HttpRequest;
}  // namespace engine

class IUpdater;

class UpdateController {
public:
    // The updater is told the results while the host lives (the screen is both).
    UpdateController(IUpdater& updater, engine::Component& host);
    ~UpdateController();
    UpdateController(const UpdateController&) = delete;
    UpdateController& operator=(const UpdateController&) = delete;

    // The game-code library's file name, here and on the server (a build setting).
    static const std::string& DllName();

    // The check (OnUpdateCheckEnd, or a failure).
    void StartUpdateCheck();
    // The download, once the player accepted the check's result.
    void StartUpdateSource();
    // The completion: the staged installation and the bundle table, then the follow-up, or
    // state Complete and OnUpdateComplete when there is none. A failed installation is
    // failure 9 (LoadABundleFail).
    void OnUpdateComplete(std::function<void()> followUp = {});

    UpdateState GetCurUpdateState() const { return _curState; }
    void SetCurUpdateState(UpdateState state) { _curState = state; }
    // AppInfo::RemoteResUrl + name.
    std::string PackOnlinePath(const std::string& name) const;
    // A failure: the log line "ECode[<name>] Msg[<message>]", state Fail, the screen told.
    void OnFail(ECode code, const std::string& message);

    // Whether this controller placed a downloaded library (one that passed its checks).
    bool LibraryPlaced() const { return m_bLibraryPlaced; }

    // What the last check found.
    const std::vector<std::string>& AssetsToDownload() const { return _assetToDownload; }
    const std::vector<std::string>& AssetsToRemove() const { return _assetToRemove; }

private:
    struct Comparison {
        bool ok = false;
        std::int32_t count = 0;
        std::int64_t total = 0;
    };
    struct Outcome {
        bool ok = false;
        long status = 0;
        std::string message;  // "<status>:<error>" when not ok
    };

    IUpdater* Updater() const;
    void Run(engine::Routine routine);
    engine::Routine CheckRoutine();
    engine::Routine CompareManifests(Comparison* result);
    engine::Routine DownloadRoutine(bool withBundles);
    engine::Routine LibraryRoutine();
    engine::Routine Request(std::filesystem::path tmpPath, std::string name, bool resume, Outcome* outcome);

    UpdateState _curState = UpdateState::Normal;
    IUpdater* _updater;
    engine::ObjectRef<engine::Component> _host;
    engine::Coroutine m_Flow;
    std::shared_ptr<engine::HttpRequest> _remoteWebRequest;
    std::shared_ptr<engine::AssetBundleManifest> _remoteManifest;
    std::shared_ptr<engine::AssetBundleManifest> _streamingManifest;
    std::shared_ptr<engine::AssetBundleManifest> _persistentManifest;
    std::vector<std::string> _assetToDownload;
    std::vector<std::string> _assetToRemove;
    std::int64_t _totalFileSize = 0;
    std::int64_t _completeFileSize = 0;
    std::int32_t _completeFileCount = 0;
    bool m_bLibraryPlaced = false;
    // Read by completions that arrive after the controller is gone.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
