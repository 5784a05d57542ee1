/*
 * Brings the local bundle folder in line with a list on the server. Awake starts one chain of
 * coroutines: wait for the channel's settings, compare the local and remote ver.txt, then fetch
 * the files whose MD5 differs from files.txt. The routines pass results through members such as
 * NeedUpdate and localVersionName, or through pointers to locals of the routine that awaits them.
 * A failure during the download is logged and ends the chain with UpdateDone unset. The
 * ABAssetBundleManager component is added only when no update is needed or the whole list is in
 * place.
 */
#include "update/downloader/DownloadABCtrl.h"

#include <algorithm>
#include <fstream>

#include "engine/network/HttpAwait.h"
#include "engine/network/HttpRequest.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Crypto.h"
#include "engine/utilities/Log.h"
#include "publisher/channel/ChannelInfo.h"
#include "update/controller/AppInfo.h"
#include "update/controller/UpdateFiles.h"
#include "update/controller/UpdateSettings.h"
#include "update/controller/UpdateText.h"
#include "update/loaders/TsrABResourceLoader.h"
#include "update/scenebundles/ABAssetBundleManager.h"
#include "update/scenebundles/PathUtil.h"

JETRACE_COMPONENT(DownloadABCtrl)

namespace {

namespace fs = std::filesystem;

// Splitting at '\n' leaves the '\r' of a CRLF line at the end; only that one character is removed.
std::string WithoutCarriageReturn(std::string_view text) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return std::string(text);
}

// Accepts lower case only, because sums are compared as plain strings; the list's text goes
// through Lower first.
bool IsMd5Text(std::string_view text) {
    if (text.size() != 32) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void LogFileError(const char* step, const std::string& error, const std::string& path) {
    engine::Log::Error(std::string(step) + error + "path:" + path);
}

}  // namespace

void DownloadABCtrl::Awake() {
    s_Instance = this;
    // Set before the coroutine starts, since CompareVersions builds the path of the local ver.txt
    // from it.
    downloadPath = PathUtil::GetAssetBundleOutPath();
    StartCoroutine(DownloadRoutine());
}

void DownloadABCtrl::OnEnable() {
    // OnEnable can run again after a disable, so the check prevents a second loader.
    if (!gameObject().GetComponent<TsrABResourceLoader>()) gameObject().AddComponent<TsrABResourceLoader>();
}

bool DownloadABCtrl::IsUpdateDone() const {
    // After a failed download NeedUpdate stays true and UpdateDone false, so the answer remains
    // false.
    if (UpdateDone || !NeedUpdate) return true;
    engine::Log::Info("downloading");
    return false;
}

// On any other channel DownloadRoutine ends right after the channel wait, without a comparison and
// without adding the bundle manager.
bool DownloadABCtrl::NeedUpdateChannel() const {
    const MC channel = ChannelInfo::INSTANCE().MChannel();
    return channel == MC::M_oppo || channel == MC::M_uc || channel == MC::M_vivo;
}

// Compares part by part as numbers, not as text: local "1.9" against remote "1.10" needs an update
// because 9 < 10. A missing part counts as 0, so "1.2" and "1.2.0" are equal.
bool DownloadABCtrl::IsNeedUpdate(const std::string& local, const std::string& remote) {
    if (remote.empty()) return false;
    const std::vector<std::string> l = UpdateText::Split(local, '.');
    const std::vector<std::string> r = UpdateText::Split(remote, '.');
    for (std::size_t i = 0; i < l.size() || i < r.size(); ++i) {
        const long long lp = UpdateText::VersionPart(l, i);
        const long long rp = UpdateText::VersionPart(r, i);
        if (lp < rp) {
            // A higher first part, as in "1.5" against "2.0", cannot be reached by a hot update;
            // the message says that the app itself must be updated first.
            if (i == 0) {
                engine::Log::Info("需要更新版本才能热更");
                return false;
            }
            return true;
        }
        if (lp > rp) return false;
    }
    return false;
}

// Reads the first line only: "version:1.2.3" gives "1.2.3". A missing file or another form gives
// an empty text, which CompareVersions treats as no local version.
std::string DownloadABCtrl::readLocalVersion(const std::string& path) {
    std::string version;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (in && std::getline(in, line)) {
        line = WithoutCarriageReturn(line);
        const std::vector<std::string> parts = UpdateText::Split(line, ':');
        if (!line.empty() && parts.size() >= 2 && parts[0] == "version") version = parts[1];
    }
    if (version.empty()) engine::Log::Info("readLocalVersion is null path:" + path);
    return version;
}

std::string DownloadABCtrl::getFileMd5(const std::string& path) {
    std::string error;
    const std::optional<std::array<std::uint8_t, 16>> md5 = engine::Crypto::Md5OfFile(path, error);
    if (!md5) {
        engine::Log::Error("getFileMd5 is error:" + error + "path:" + path);
        // An empty text cannot equal a 32-digit sum, so an unreadable file counts as a mismatch.
        return {};
    }
    return engine::Crypto::ToHex(*md5);
}

bool DownloadABCtrl::FileExist(const std::string& path) {
    std::error_code ec;
    const bool exists = fs::is_regular_file(path, ec);
    // A missing file is an ordinary answer and is not logged; other errors are logged.
    if (ec && ec != std::errc::no_such_file_or_directory) LogFileError("FileExist is error:", ec.message(), path);
    return exists;
}

bool DownloadABCtrl::DirecExist(const std::string& path) {
    std::error_code ec;
    const bool exists = fs::is_directory(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) LogFileError("DirecExist is error:", ec.message(), path);
    return exists;
}

void DownloadABCtrl::FileCreate(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) LogFileError("FileCreate is error:", ec.message(), folder);
}

bool DownloadABCtrl::FileWrite(const std::string& path, const std::string& bytes) {
    std::string error;
    if (UpdateFiles::WriteReplacing(path, bytes, error)) return true;
    LogFileError("FileWrite is error:", error, path);
    return false;
}

bool DownloadABCtrl::FileDelete(const std::string& path) {
    std::string error;
    if (UpdateFiles::RemoveIfExists(path, error)) return true;
    LogFileError("FileDelete is error:", error, path);
    return false;
}

std::string DownloadABCtrl::QueryAddress() const {
    // The query always carries a version: kFirstVersion takes the place of an unknown local one.
    return AppInfo::QueryUrl(appid, plateformid, localVersionName.empty() ? kFirstVersion : std::string_view(localVersionName));
}

// The texts are taken by value, so the coroutine owns them across its waits, while reply must
// outlive it. listedFile chooses between the limits for a bundle file and those for a short text.
engine::Routine DownloadABCtrl::Fetch(std::string url, bool listedFile, Reply* reply) {
    auto request = engine::HttpRequest::Get(url);
    request->SetHttpsOnly()
        .SetTimeout(listedFile ? kFileTimeout : kTextTimeout)
        .SetMaxBodyBytes(listedFile ? kMaxFileBytes : kMaxTextBytes)
        .SetStallLimit(UpdateSettings::DownloadStallLimit());
    engine::Routine wait = engine::HttpAwait(request);
    co_await wait;
    // The request's own error text comes first; without one the status is reported, for example
    // "GET responseCode=404".
    reply->ok = request->Succeeded();
    if (reply->ok) reply->body = request->Body();
    else if (!request->Error().empty()) reply->error = request->Error();
    else reply->error = "GET responseCode=" + std::to_string(request->StatusCode());
}

engine::Routine DownloadABCtrl::WaitForChannel() {
    // QueryAddress needs appid and plateformid, so no request may be made before the channel is
    // initialized.
    co_await engine::WaitUntil{[] { return ChannelInfo::INSTANCE().BInit(); }};
    const ChannelInfo& channel = ChannelInfo::INSTANCE();
    appid = channel.trackSdkConfig().app_id;
    plateformid = channel.MVERSION() == VERSION::V_Debug ? "-1" : channel.trackSdkConfig().platform_id;
    engine::Log::Info("appid:" + appid + ",plateformid:" + plateformid);
}

// Leaves its result in NeedUpdate. When a request fails, it returns with NeedUpdate as it was.
engine::Routine DownloadABCtrl::CompareVersions() {
    const std::string localFile = downloadPath + "/" + std::string(kVersionFile);
    if (FileExist(localFile)) localVersionName = readLocalVersion(localFile);
    // Without a local version there is nothing to compare, so the remote ver.txt is not asked for
    // and the MD5 check of each listed file decides what to fetch.
    if (localVersionName.empty()) {
        engine::Log::Info("local ver.txt no found,need update");
        NeedUpdate = true;
        co_return;
    }
    Reply base;
    engine::Routine query = Fetch(QueryAddress(), false, &base);
    co_await query;
    if (!base.ok) {
        engine::Log::Error("the bundle list's update query failed: " + base.error);
        co_return;
    }
    Reply remoteVersion;
    // The query's reply body is the base address itself. It is trimmed because a line break at its
    // end would otherwise land in the middle of the new address.
    engine::Routine ver = Fetch(std::string(UpdateText::Trim(base.body)) + "/" + std::string(kVersionFile), false, &remoteVersion);
    co_await ver;
    if (!remoteVersion.ok) {
        engine::Log::Error("the bundle list's ver.txt cannot be fetched: " + remoteVersion.error);
        co_return;
    }
    fileLine = UpdateText::Split(remoteVersion.body, '\n');
    std::string remote;
    if (!fileLine.empty() && !fileLine[0].empty()) {
        std::string first = fileLine[0];
        // A '\r' becomes a space that Trim then removes, so "version:1.3\r" gives "1.3". Any other
        // first line leaves remote empty, which IsNeedUpdate answers with false.
        std::replace(first.begin(), first.end(), '\r', ' ');
        const std::vector<std::string> parts = UpdateText::Split(first, ':');
        if (parts[0] == "version" && parts.size() >= 2) remote = std::string(UpdateText::Trim(parts[1]));
    }
    engine::Log::Info("localVersionName:" + localVersionName + "remoteVersionName:" + remote);
    NeedUpdate = IsNeedUpdate(localVersionName, remote);
}

// Runs the steps strictly one after another, files included. Files finished before a failure stay
// on disk, and the next run skips them by their MD5.
engine::Routine DownloadABCtrl::DownloadRoutine() {
    engine::Routine channel = WaitForChannel();
    co_await channel;
    if (!NeedUpdateChannel()) co_return;
    engine::Routine compare = CompareVersions();
    co_await compare;
    engine::Log::Info(std::string("downloadRes===NeedUpdate===") + (NeedUpdate ? "True" : "False"));
    if (!NeedUpdate) {
        UpdateDone = true;
        AddBundleManager();
        co_return;
    }
    // Asked again because CompareVersions keeps its base address to itself and does not query at
    // all when the local version is missing.
    const std::string query = QueryAddress();
    engine::Log::Info("remoteUrl2:" + query);
    Reply base;
    engine::Routine ask = Fetch(query, false, &base);
    co_await ask;
    if (!base.ok) {
        engine::Log::Error("the bundle list's update query failed: " + base.error);
        co_return;
    }
    const std::string baseUrl(UpdateText::Trim(base.body));
    Reply list;
    engine::Routine fetchList = Fetch(baseUrl + "/" + std::string(kFileList), false, &list);
    co_await fetchList;
    if (!list.ok) {
        engine::Log::Error("the bundle list's files.txt cannot be fetched: " + list.error);
        co_return;
    }
    FileCreate(downloadPath);
    FileWrite(downloadPath + "/" + std::string(kFileList), list.body);
    for (const std::string& line : UpdateText::Split(list.body, '\n')) {
        // A list that ends with a line break gives an empty last part, which is passed over.
        if (WithoutCarriageReturn(line).empty()) continue;
        const std::vector<std::string> parts = UpdateText::Split(line, '|');
        const std::string name(UpdateText::Trim(parts[0]));
        // Skipped before the checks below, so such a line needs no MD5.
        if (name.ends_with(".meta")) continue;
        std::string why;
        const std::optional<fs::path> file = PathUtil::FileInside(name, why);
        // One refused name stops the whole list, not just its line; files from earlier lines
        // remain.
        if (!file) {
            engine::Log::Error("files.txt: " + why + ": the bundle list is not fetched");
            co_return;
        }
        // The sum is the last field of a "name|md5" line and may carry the '\r'. A line without a
        // second field gives an empty sum, which the next check refuses.
        const std::string md5 = parts.size() >= 2 ? Lower(WithoutCarriageReturn(parts[1])) : std::string();
        if (!IsMd5Text(md5)) {
            engine::Log::Error("files.txt: the line of " + name + " has no MD5 (\"" + md5 + "\"): the bundle list is not fetched");
            co_return;
        }
        if (FileExist(file->string()) && getFileMd5(file->string()) == md5) continue;
        bool ok = false;
        engine::Routine fetch = FetchListed(baseUrl, name, file->string(), md5, &ok);
        co_await fetch;
        // FetchListed or the file helpers it calls have already logged the reason.
        if (!ok) co_return;
    }
    engine::Log::Info("downloadRes done");
    co_await engine::EndOfFrame{};
    AddBundleManager();
    // Set after the manager is added, so a caller that waits for UpdateDone on this path finds the
    // component in place.
    UpdateDone = true;
}

// Sets *ok only at its very end, so the caller must start it at false, and every early return
// means failure.
engine::Routine DownloadABCtrl::FetchListed(std::string baseUrl, std::string name, std::string file, std::string md5, bool* ok) {
    // The outdated file goes before the request, so a failed download leaves no file rather than
    // an old one. Where a file exists its folder does too, hence the else.
    if (FileExist(file)) FileDelete(file);
    else FileCreate(fs::path(file).parent_path().string());
    Reply body;
    engine::Routine fetch = Fetch(baseUrl + "/" + name, true, &body);
    co_await fetch;
    if (!body.ok) {
        engine::Log::Error(file + "   " + body.error);
        co_return;
    }
    if (!FileWrite(file, body.body)) co_return;
    // The sum is taken from the file on disk, not from the reply in memory, so it covers the write
    // as well as the transfer.
    const std::string written = getFileMd5(file);
    if (written != md5) {
        FileDelete(file);
        engine::Log::Error(file + " does not match its MD5 in files.txt (" + md5 + ", the file's " + written + "): it is deleted");
        co_return;
    }
    *ok = true;
}

void DownloadABCtrl::AddBundleManager() {
    if (!gameObject().GetComponent<ABAssetBundleManager>()) gameObject().AddComponent<ABAssetBundleManager>();
}
