/*
 * Drives the hot update as routines on a host component. The check reads the remote configuration,
 * compares the manifests and adds up the download size; the lists, the remote manifest and its raw
 * bytes stay in members for the download that follows. The download stages each bundle under a
 * temporary name, verifies it and moves it into place, then does the same for the game-code
 * library. Both ends go through OnUpdateComplete, which has the bundle manager install first. A
 * failing step reports through OnFail and ends its routine, so the check must have succeeded
 * before bundles can be downloaded.
 */
#include "update/controller/UpdateController.h"

#include <algorithm>

#include "engine/bundles/AssetBundle.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/network/HttpAwait.h"
#include "engine/network/HttpRequest.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Log.h"
#include "publisher/common/TsrDebug.h"
#include "update/bundles/AssetBundleManager.h"
#include "update/controller/AppInfo.h"
#include "update/controller/IUpdater.h"
#include "update/controller/LibraryVerifier.h"
#include "update/controller/MDownloadHandler.h"
#include "update/controller/TsrExtend.h"
#include "update/controller/UpdateFiles.h"
#include "update/controller/UpdateManager.h"
#include "update/controller/UpdatePaths.h"
#include "update/controller/UpdateSettings.h"

namespace {

namespace fs = std::filesystem;

// The largest signature file that is read.
constexpr std::size_t kMaxSignatureBytes = 4096;

fs::path StagingFolder() { return AssetBundleManager::tempPath(); }
fs::path InstalledFolder() { return AssetBundleManager::persistentPath(); }

std::string ManifestName() { return std::string(AssetBundleManager::manifestBundleName); }

// Why a finished request is no success: the transport error, else the status.
std::string ErrorOf(const engine::HttpRequest& request) {
    if (!request.Error().empty()) return request.Error();
    return "HTTP error " + std::to_string(request.StatusCode());
}

}  // namespace

UpdateController::UpdateController(IUpdater& updater, engine::Component& host) : _updater(&updater), _host(&host) {}

UpdateController::~UpdateController() {
    // The routines use this controller's members after each wait, so the running one must not be
    // resumed once the controller is gone.
    if (engine::Component* host = _host.get()) host->StopCoroutine(m_Flow);
}

const std::string& UpdateController::DllName() { return UpdateSettings::LibraryName(); }

// Without its host the screen counts as gone too, so callers test the result before each report.
IUpdater* UpdateController::Updater() const { return _host ? _updater : nullptr; }

void UpdateController::Run(engine::Routine routine) {
    // m_Flow keeps the routine started last, which is the one the destructor stops. With the host
    // gone, nothing is started.
    if (engine::Component* host = _host.get()) m_Flow = host->StartCoroutine(std::move(routine));
}

std::string UpdateController::PackOnlinePath(const std::string& name) const {
    const std::string& base = AppInfo::Instance().RemoteResUrl;
    TsrDebug::Log("PackOnlinePath=" + base + name);
    // The parts are joined without a separator, which relies on RemoteResUrl ending with "/".
    return base + name;
}

// This reports a failure but cannot stop the routine that met it: each caller has to leave with
// co_return afterwards.
void UpdateController::OnFail(ECode code, const std::string& message) {
    TsrDebug::LogError("ECode[" + engine::EnumToString(code) + "] Msg[" + message + "]", true);
    _curState = UpdateState::Fail;
    if (IUpdater* updater = Updater()) updater->OnUpdateFail(code, message);
}

// --- E: completion ---

void UpdateController::OnUpdateComplete(std::function<void()> followUp) {
    // The manager may call back after this controller is destroyed. The weak pointer expires with
    // m_Alive, and done tests it before it touches any member.
    std::weak_ptr<bool> alive = m_Alive;
    auto done = [this, alive, followUp = std::move(followUp)](bool installed) {
        if (alive.expired()) return;
        if (!installed) {
            if (IUpdater* updater = Updater()) updater->OnUpdateFail(ECode::LoadABundleFail, "");
            return;
        }
        // A follow-up takes the place of the normal completion. The check uses this to end in
        // CheckEnd with OnUpdateCheckEnd, so the screen does not get OnUpdateComplete as well.
        if (followUp) {
            followUp();
            return;
        }
        _curState = UpdateState::Complete;
        if (IUpdater* updater = Updater()) updater->OnUpdateComplete();
    };
    AssetBundleManager* manager = AssetBundleManager::Instance();
    if (!manager) {
        engine::Log::Error("UpdateController: no AssetBundleManager installs the update");
        done(false);
        return;
    }
    manager->InitRecord(done);
}

// --- A: the check ---

void UpdateController::StartUpdateCheck() {
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable &&
        !UpdateManager::DisableUpdate()) {
        _curState = UpdateState::Checking;
        Run(CheckRoutine());
        return;
    }
    // Offline, or with updates switched off, the manager's InitRecord still runs before the screen
    // hears that there is nothing to download.
    OnUpdateComplete([this] {
        _curState = UpdateState::CheckEnd;
        if (IUpdater* updater = Updater()) updater->OnUpdateCheckEnd("0.0", 0, 0, "0");
    });
}

engine::Routine UpdateController::CheckRoutine() {
    AppInfo& app = AppInfo::Instance();
    std::string error;
    // The callback writes into this routine's own frame. That holds because each request given
    // keep is awaited here before the frame ends; an empty text means success.
    auto keep = [&error](std::string e) { error = std::move(e); };
    engine::Routine config = app.GetRemoteConfig(keep);
    co_await config;
    if (!error.empty()) {
        OnFail(ECode::RemoteConfigConnectError, std::string(ECodeText::kRemoteConfig) + error);
        co_return;
    }
    // Copies, because the completion callback below may run after this routine has ended.
    const std::string verName = app.remoteVerCfg.verName;
    const std::string type = app.remoteVerCfg.type;
    if (!app.IsNeedUpdate()) {
        OnUpdateComplete([this, verName, type] {
            _curState = UpdateState::CheckEnd;
            if (IUpdater* updater = Updater()) updater->OnUpdateCheckEnd(verName, 0, 0, type);
        });
        co_return;
    }

    Comparison comparison;
    engine::Routine compare = CompareManifests(&comparison);
    co_await compare;
    // CompareManifests has already reported its failure, so a second report here would reach the
    // screen twice.
    if (!comparison.ok) co_return;

    engine::Routine ver = app.GetRemoteDllMD5Hash(keep);
    co_await ver;
    if (!error.empty()) {
        OnFail(ECode::RemoteConfigConnectError, std::string(ECodeText::kRemoteSource) + error);
        co_return;
    }
    if (app.IsNeedUpdateDll()) {
        std::int64_t size = -1;
        engine::Routine sizing = TsrExtend::GetRemoteFileSize(PackOnlinePath(DllName()), [&size](std::int64_t s) { size = s; });
        co_await sizing;
        if (size < 0) {
            OnFail(ECode::GetRemoteSizeFail, std::string(ECodeText::kLibrarySize));
            co_return;
        }
        // A partial library as long as the remote one (or longer) is fetched again whole.
        const fs::path partial = StagingFolder() / (AppInfo::RemoteDllMD5Hash + ".tmp");
        const std::int64_t length = UpdateFiles::Length(partial);
        // The size shown is what is left to fetch. With a remote size of 1000, a partial file of
        // 400 leaves 600 to count; one of 1000 or more is deleted and the full 1000 counts. The
        // missing file's negative length changes nothing.
        if (length >= size) UpdateFiles::RemoveIfExists(partial, error);
        else if (length > 0) size -= length;
        error.clear();
        comparison.count += 1;
        comparison.total += size;
    }
    _totalFileSize = comparison.total;
    _curState = UpdateState::CheckEnd;
    if (IUpdater* updater = Updater()) updater->OnUpdateCheckEnd(verName, comparison.count, comparison.total, type);
}

// --- B: the manifest comparison ---

engine::Routine UpdateController::CompareManifests(Comparison* result) {
    AppInfo& app = AppInfo::Instance();
    // Results of an earlier check are dropped first, so a failed comparison cannot leave old lists
    // or an old manifest for DownloadRoutine to use.
    _assetToDownload.clear();
    _assetToRemove.clear();
    _remoteManifest.reset();
    _streamingManifest.reset();
    _persistentManifest.reset();

    _remoteWebRequest = engine::HttpRequest::Get(app.RemoteResUrl + ManifestName());
    _remoteWebRequest->SetHttpsOnly().SetTimeout(std::chrono::milliseconds(0)).SetStallLimit(UpdateSettings::DownloadStallLimit());
    engine::Routine fetch = engine::HttpAwait(_remoteWebRequest);
    co_await fetch;
    if (_remoteWebRequest->Succeeded()) {
        if (std::shared_ptr<engine::AssetBundle> bundle =
                engine::AssetBundle::LoadFromMemory(_remoteWebRequest->Body(), "remote " + ManifestName())) {
            _remoteManifest = bundle->LoadAsset<engine::AssetBundleManifest>(AssetBundleManager::mainManifestName);
            // Unload(false) gives up the bundle but must leave the manifest loaded, since the
            // comparison and the later hash checks still read it.
            bundle->Unload(false);
        }
    }
    if (!_remoteManifest) {
        OnFail(ECode::RemoteManifestConnectError, std::string(ECodeText::kRemoteManifest));
        co_return;
    }
    const std::vector<std::string> remoteNames = _remoteManifest->GetAllAssetBundles();
    // Bundle names from the remote manifest become file paths, so each must stay inside both
    // folders before it is used. One bad name fails the whole check, before anything is written.
    for (const std::string& name : remoteNames) {
        std::string why;
        if (!UpdatePaths::Inside(StagingFolder(), name, why) || !UpdatePaths::Inside(InstalledFolder(), name, why)) {
            OnFail(ECode::RemoteManifestConnectError, std::string(ECodeText::kRemoteManifest) + ": " + why);
            co_return;
        }
    }

    engine::Routine readShipped = AssetBundleManager::ReadManifest(AssetBundleManager::streamingPath() + ManifestName(), &_streamingManifest);
    co_await readShipped;
    if (!_streamingManifest) {
        OnFail(ECode::NotLocalManifest, std::string(ECodeText::kLocalManifest));
        co_return;
    }
    std::error_code ec;
    if (fs::exists(InstalledFolder() / ManifestName(), ec)) {
        engine::Routine readInstalled = AssetBundleManager::ReadManifest(InstalledFolder() / ManifestName(), &_persistentManifest);
        co_await readInstalled;
    }
    // The installed manifest describes the bundles in use. Where it is absent or could not be
    // read, the shipped one is the base.
    const std::shared_ptr<engine::AssetBundleManifest> local = _persistentManifest ? _persistentManifest : _streamingManifest;

    // For example, local {a:1, b:2} against remote {a:1, b:3, c:4} queues b, whose hash changed,
    // and c, which is new.
    for (const std::string& name : remoteNames)
        if (!local->Contains(name) || local->GetAssetBundleHash(name) != _remoteManifest->GetAssetBundleHash(name))
            _assetToDownload.push_back(name);

    // Bundles an interrupted download staged already, with the staged manifest to vouch for them
    // and their own bytes to match (a file left from an older staging does not).
    if (!_assetToDownload.empty() && fs::exists(StagingFolder() / ManifestName(), ec)) {
        if (std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromFile(StagingFolder() / ManifestName())) {
            if (auto staged = bundle->LoadAsset<engine::AssetBundleManifest>(AssetBundleManager::mainManifestName)) {
                // Going from the back keeps the indexes still to come valid: erasing entry 2 moves
                // entries 3 and up, which were already visited.
                for (std::size_t i = _assetToDownload.size(); i-- > 0;) {
                    const std::string& name = _assetToDownload[i];
                    const engine::Hash128 remote = _remoteManifest->GetAssetBundleHash(name);
                    std::string error;
                    // The manifest hashes are compared first, so a file's bytes are hashed only
                    // when the staged manifest agrees with the remote one.
                    if (staged->GetAssetBundleHash(name) == remote && engine::Hash128::OfFile(StagingFolder() / name, error) == remote)
                        _assetToDownload.erase(_assetToDownload.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
            bundle->Unload(true);
        }
    }

    for (const std::string& name : local->GetAllAssetBundles())
        if (!_remoteManifest->Contains(name)) _assetToRemove.push_back(name);

    // Nothing to download is a success, with the result's count and total left as they were;
    // CheckRoutine still goes on to the library.
    if (_assetToDownload.empty()) {
        result->ok = true;
        co_return;
    }
    // Without an installed manifest the removal list was built from the shipped one and is
    // emptied. Otherwise the names the shipped manifest has are taken out, which leaves bundles
    // that came with an earlier update.
    if (!_persistentManifest) _assetToRemove.clear();
    else std::erase_if(_assetToRemove, [&](const std::string& name) { return _streamingManifest->Contains(name); });

    std::int64_t total = 0;
    bool unknown = false;
    for (const std::string& name : _assetToDownload) {
        std::int64_t size = -1;
        engine::Routine sizing = TsrExtend::GetRemoteFileSize(PackOnlinePath(name), [&size](std::int64_t s) { size = s; });
        co_await sizing;
        // An unknown size does not end the loop, but it fails the check afterwards, so a total
        // that is too small is never shown.
        if (size < 0) unknown = true;
        else total += size;
    }
    if (unknown) {
        OnFail(ECode::GetRemoteSizeFail, std::string(ECodeText::kBundleSize));
        co_return;
    }
    result->ok = true;
    result->count = static_cast<std::int32_t>(_assetToDownload.size());
    result->total = total;
}

// --- C, D: the download ---

void UpdateController::StartUpdateSource() {
    // Bundles are handled only when the remote version is newer; otherwise the routine goes
    // straight to the library question. The first case needs the manifest and lists that a
    // finished check left behind.
    if (AppInfo::Instance().IsNeedUpdate()) {
        _curState = UpdateState::Updateing;
        Run(DownloadRoutine(true));
    } else {
        Run(DownloadRoutine(false));
    }
}

// Downloads one file to tmpPath. The path and the name are taken by value because the routine
// outlives the call that made it; outcome is a plain pointer and must live until the wait is over.
// Its ok is set only on the last line, so every early return counts as a failure.
engine::Routine UpdateController::Request(fs::path tmpPath, std::string name, bool resume, Outcome* outcome) {
    TsrDebug::Log("tmpPath=" + tmpPath.string());
    std::uint64_t offset = 0;
    const std::int64_t length = UpdateFiles::Length(tmpPath);
    std::string error;
    // A resumed download asks for the bytes after the existing ones: a file of 400 bytes starts at
    // offset 400, a missing one at 0. Without resume the old file must go first, as the handler
    // appends. The "0:" below stands where the HTTP status would be, since no request was sent.
    if (length >= 0 && resume) offset = static_cast<std::uint64_t>(length);
    else if (length >= 0 && !UpdateFiles::RemoveIfExists(tmpPath, error)) {
        outcome->message = "0:" + error;
        co_return;
    }
    auto request = engine::HttpRequest::Get(PackOnlinePath(name));
    request->SetHttpsOnly()
        .SetTimeout(std::chrono::milliseconds(0))
        .SetStallLimit(UpdateSettings::DownloadStallLimit())
        .SetResumeFrom(offset);
    auto handler = std::make_shared<MDownloadHandler>(tmpPath, [this](std::int32_t piece) {
        // Sizes grow with each piece, but the file count grows only in DownloadRoutine after a
        // bundle is verified and moved, so reports during the third bundle still say 2.
        _completeFileSize += piece;
        if (IUpdater* updater = Updater()) updater->OnUpdateProgress(_completeFileCount, _completeFileSize);
    });
    MDownloadHandler::Attach(handler, *request);
    engine::Routine wait = engine::HttpAwait(request);
    co_await wait;
    // The request's sink also holds the handler, so its destructor may come late. The file is
    // closed here, before the callers hash and move it.
    handler->CompleteContent();
    outcome->status = request->StatusCode();
    if (request->IsNetworkError() || (outcome->status != 200 && outcome->status != 206)) {
        // A failed write stops the request, which then ends with an error of its own; the
        // handler's text names the real cause and comes first.
        const std::string why = !handler->Error().empty() ? handler->Error() : ErrorOf(*request);
        outcome->message = std::to_string(outcome->status) + ":" + why;
        co_return;
    }
    outcome->ok = true;
}

engine::Routine UpdateController::DownloadRoutine(bool withBundles) {
    if (withBundles) {
        _completeFileSize = 0;
        _completeFileCount = 0;
        std::string error;
        // These are set by CompareManifests. Without them there are no bytes to stage and no
        // hashes to check the bundles against.
        if (!_remoteWebRequest || !_remoteManifest) {
            OnFail(ECode::SaveAssetBundleFail, std::string(ECodeText::kSaveBundle) + "no remote manifest was fetched");
            co_return;
        }
        // The manifest is staged before its bundles, so after an interruption the next comparison
        // can recognise the bundles already finished and skip them.
        if (!UpdateFiles::WriteReplacing(StagingFolder() / ManifestName(), _remoteWebRequest->Body(), error)) {
            OnFail(ECode::SaveAssetBundleFail, std::string(ECodeText::kSaveBundle) + error);
            co_return;
        }
        for (const std::string& name : _assetToDownload) {
            const fs::path target = StagingFolder() / name;
            // The suffix is added to the whole name ("ui/common" gives "ui/common.tmp"), so a
            // download in progress never stands under the bundle's final name.
            const fs::path tmpPath = target.string() + ".tmp";
            Outcome outcome;
            engine::Routine download = Request(tmpPath, name, false, &outcome);
            co_await download;
            if (!outcome.ok) {
                OnFail(ECode::DownloadAssetBundleFail, outcome.message);
                co_return;
            }
            // The hash is taken from the file on disk before the move. A mismatch deletes the
            // temporary file and ends the update; bundles moved earlier stay staged.
            const std::optional<engine::Hash128> hash = engine::Hash128::OfFile(tmpPath, error);
            if (!hash || *hash != _remoteManifest->GetAssetBundleHash(name)) {
                UpdateFiles::RemoveIfExists(tmpPath, error);
                OnFail(ECode::DownloadAssetBundleFail,
                       std::to_string(outcome.status) + ":the bundle " + name + " does not match its manifest hash");
                co_return;
            }
            if (!UpdateFiles::MoveReplacing(tmpPath, target, error)) {
                OnFail(ECode::DownloadAssetBundleFail, std::to_string(outcome.status) + ":" + error);
                co_return;
            }
            ++_completeFileCount;
        }
        for (const std::string& name : _assetToRemove) {
            std::string why;
            // These names come from the local manifest, which the path check on the remote names
            // did not cover, so they are checked here before anything is deleted.
            const std::optional<fs::path> installed = UpdatePaths::Inside(InstalledFolder(), name, why);
            const std::optional<fs::path> staged = UpdatePaths::Inside(StagingFolder(), name, why);
            if (!installed || !staged) {
                OnFail(ECode::RemoveOldFileFail, std::string(ECodeText::kRemoveOld) + why);
                co_return;
            }
            if (!UpdateFiles::RemoveIfExists(*installed, error) || !UpdateFiles::RemoveIfExists(*staged, error)) {
                OnFail(ECode::RemoveOldFileFail, std::string(ECodeText::kRemoveOld) + error);
                co_return;
            }
        }
        // The flag is set only after every bundle is staged and every dropped one removed. It
        // comes before the library step, so a library failure leaves it set. A failed save is
        // logged and the flow goes on.
        engine::PlayerPrefs::SetInt(AssetBundleManager::assetInstallPref, 1);
        if (!engine::PlayerPrefs::Save()) engine::Log::Error("UpdateController: the staging flag could not be saved");
    }
    if (!AppInfo::Instance().IsNeedUpdateDll()) {
        OnUpdateComplete();
        co_return;
    }
    engine::Routine library = LibraryRoutine();
    co_await library;
}

engine::Routine UpdateController::LibraryRoutine() {
    AppInfo& app = AppInfo::Instance();
    // The file is named after the published hash, the same name CheckRoutine measures. A partial
    // file of another library therefore has another name and is not continued by mistake.
    const fs::path tmpPath = StagingFolder() / (AppInfo::RemoteDllMD5Hash + ".tmp");
    Outcome outcome;
    engine::Routine download = Request(tmpPath, DllName(), true, &outcome);
    co_await download;
    if (!outcome.ok) {
        OnFail(ECode::DownloadAssetBundleFail, outcome.message);
        co_return;
    }
    // The library is code: it is placed only once its hash and its signature check.
    auto signature = engine::HttpRequest::Get(PackOnlinePath(DllName() + ".sig"));
    signature->SetHttpsOnly().SetMaxBodyBytes(kMaxSignatureBytes).SetStallLimit(UpdateSettings::DownloadStallLimit());
    engine::Routine fetch = engine::HttpAwait(signature);
    co_await fetch;
    std::string why;
    std::string error;
    // An empty why means the library passed. The last branch fills in a text when Verify refuses
    // without one, so that a refusal cannot be read as a pass.
    if (!signature->Succeeded()) why = "the library's signature cannot be fetched: " + ErrorOf(*signature);
    else if (LibraryVerifier::Verify(tmpPath, AppInfo::RemoteDllMD5Hash, signature->Body(), why)) why.clear();
    else if (why.empty()) why = "the library does not check";
    if (!why.empty()) {
        // The file is dropped even when just the signature could not be fetched, so the next
        // attempt starts from byte 0 instead of resuming a refused file.
        UpdateFiles::RemoveIfExists(tmpPath, error);
        OnFail(ECode::DownloadAssetBundleFail, std::to_string(outcome.status) + ":" + why);
        co_return;
    }
    if (!UpdateFiles::MoveReplacing(tmpPath, AssetBundleManager::dllPath(), error)) {
        OnFail(ECode::DownloadAssetBundleFail, std::to_string(outcome.status) + ":" + error);
        co_return;
    }
    m_bLibraryPlaced = true;
    // The in-memory version and hash change only once the library is in place, and before
    // SaveLocalVer, which writes the installed library's hash. From here IsNeedUpdateDll compares
    // equal texts. If the version file cannot be written, that is logged and the update still
    // completes.
    app.versionName = app.remoteVerCfg.verName;
    app.dllMD5Hash = AppInfo::RemoteDllMD5Hash;
    if (!AppInfo::SaveLocalVer(AssetBundleManager::persistentPath(), app.versionName, error))
        TsrDebug::LogError("SaveLocalVer fail - " + error, true);
    OnUpdateComplete();
}
