/*
 * Holds the local version of the game, fetches the remote one and decides from the two what has to
 * be updated. Init creates the single instance and reads the local "ver" file. GetRemoteConfig
 * then asks the server for the resource address and the config, and GetRemoteDllMD5Hash needs that
 * address to fetch the remote library hash. The IsNeed and IsFull checks only compare what these
 * steps have stored, so they come last.
 */
#include "update/controller/AppInfo.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/network/HttpRequest.h"
#include "engine/network/WebReader.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/utilities/Log.h"
#include "publisher/channel/ChannelInfo.h"
#include "publisher/common/TsrDebug.h"
#include "update/bundles/AssetBundleManager.h"
#include "update/controller/UpdateFiles.h"
#include "update/controller/UpdateManager.h"
#include "update/controller/UpdatePaths.h"
#include "update/controller/UpdateSettings.h"
#include "update/controller/UpdateText.h"

// Static, so it can be read without an instance; "none" stands for a hash not read yet. Init and
// Release both put it back.
std::string AppInfo::RemoteDllMD5Hash = "none";

namespace {

std::unique_ptr<AppInfo>& TheInstance() {
    // Built on first use and never deleted, so it can be reached during static initialization and
    // at exit, whatever the order of the files.
    static auto* instance = new std::unique_ptr<AppInfo>();
    return *instance;
}

[[maybe_unused]] const bool g_EndAtReset = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { AppInfo::Release(); });
    return true;
}();

// Percent-encodes byte by byte, so a query value cannot break the address: a space (0x20) becomes
// "%20" and "/" (0x2F) becomes "%2F". The unsigned char keeps both digit indexes between 0 and 15.
std::string UrlEncoded(std::string_view text) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        }
    }
    return out;
}

}  // namespace

AppInfo::AppInfo() {
    if (TheInstance()) throw std::logic_error(std::string(kSingletonMessage));
}

void AppInfo::Init() {
    // The constructor runs before reset drops the old instance, so a second Init without Release
    // throws and the first instance stays.
    TheInstance().reset(new AppInfo());
    // Must come before the read, which may replace it with the local hash.
    RemoteDllMD5Hash = "none";
    if (!UpdateManager::DisableUpdate()) TheInstance()->ReadLocalVersion();
}

AppInfo& AppInfo::Instance() {
    if (!TheInstance()) throw std::logic_error(std::string(kNoInstanceMessage));
    return *TheInstance();
}

bool AppInfo::Exists() { return TheInstance() != nullptr; }

void AppInfo::Release() {
    TheInstance().reset();
    RemoteDllMD5Hash = "none";
}

void AppInfo::ReadLocalVersion() {
    const std::string persistent = AssetBundleManager::persistentPath() + std::string(VerFileName);
    std::error_code ec;
    // An installed "ver", as written by SaveLocalVer, wins over the shipped one.
    const std::string path = std::filesystem::exists(persistent, ec)
                                 ? persistent
                                 : AssetBundleManager::streamingPath() + std::string(VerFileName);
    std::optional<std::vector<std::string>> fields = GetVer(path);
    if (!fields) {
        // The game starts all the same, on the defaults.
        engine::Log::Error("serious error! cann't find " + std::string(VerFileName) + "!");
        return;
    }
    versionName = std::string(UpdateText::Trim((*fields)[0]));
    if (fields->size() >= 2) {
        // Trimmed because SaveLocalVer ends the line with a newline.
        dllMD5Hash = std::string(UpdateText::Trim((*fields)[1]));
        // The remote hash starts out equal to the local one, so IsNeedUpdateDll answers false
        // until the server has named another.
        RemoteDllMD5Hash = dllMD5Hash;
    }
}

std::optional<std::vector<std::string>> AppInfo::GetVer(const std::string& path) {
    const std::string address = path.find("jar:file://") != std::string::npos ? path : "file://" + path;
    engine::WebReadResult read = engine::WebReader::Read(address);
    if (!read.Succeeded()) return std::nullopt;
    std::string_view text = read.text;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark some editors add
    return UpdateText::Split(text, ',');
}

// The folder must end with "/", as the file name is simply appended. Writes the version name, a
// comma and the library hash, the form ReadLocalVersion splits again.
bool AppInfo::SaveLocalVer(const std::string& folder, const std::string& verName, std::string& error) {
    const std::string& library = Exists() ? Instance().dllMD5Hash : RemoteDllMD5Hash;
    return UpdateFiles::WriteReplacing(std::filesystem::path(folder + std::string(VerFileName)),
                                       verName + "," + library + "\n", error);
}

std::string AppInfo::VersionConfigUrl() { return UpdateSettings::Endpoint() + "/v2/games/updates"; }

std::string AppInfo::QueryUrl(std::string_view appId, std::string_view platformId, std::string_view version) {
    return VersionConfigUrl() + "?app_id=" + UrlEncoded(appId) + "&platform_id=" + UrlEncoded(platformId) +
           "&version=" + UrlEncoded(version);
}

std::string AppInfo::UpdateQueryUrl() const {
    const TrackSdkConfig& config = ChannelInfo::INSTANCE().trackSdkConfig();
    return QueryUrl(config.app_id, config.platform_id, versionName);
}

// Calls back exactly once: with an error and no text, or after status 200 with an empty error and
// the body, which may itself be empty. TimeOut is in seconds, hence the factor 1000 for the
// request's own limit; the deadline below is a second limit, measured in engine time.
engine::Routine AppInfo::GetRemote(std::string address, std::function<void(std::string error, std::string text)> callback) {
    auto request = engine::HttpRequest::Get(address);
    request->SetTimeout(std::chrono::milliseconds(static_cast<long long>(TimeOut * 1000))).SetHttpsOnly();
    request->Send();
    const double deadline = engine::Time::time() + TimeOut;
    while (!request->IsDone()) {
        if (engine::Time::time() > deadline) {
            // Aborted, so that no late answer arrives.
            request->Abort();
            callback("GET TimeOut", "");
            co_return;
        }
        co_await engine::NextFrame{};
    }
    if (request->IsNetworkError()) callback(request->Error(), "");
    else if (request->StatusCode() == 200) callback("", request->Body());
    else callback("GET responseCode=" + std::to_string(request->StatusCode()), "");
}

engine::Routine AppInfo::GetRemoteConfig(std::function<void(std::string error)> callback) {
    const std::string address = UpdateQueryUrl();
    TsrDebug::Log("url=" + address);
    std::string error;
    std::string text;
    // Both requests report through this, so the second overwrites the error and text of the first.
    // The references stay valid because each request is awaited here.
    auto keep = [&](std::string e, std::string t) {
        error = std::move(e);
        text = std::move(t);
    };
    // Routines are made before they are awaited: no temporary may live in a co_await (GCC 12).
    engine::Routine query = GetRemote(address, keep);
    co_await query;
    // After a status 200 whose body is no address the error is empty, so the caller sees neither
    // an update nor a failure.
    if (text.empty() || !text.starts_with("http")) {
        callback(error);  // no address: no update
        co_return;
    }
    if (!text.starts_with("https://")) {
        callback("the update address is not https: " + text);
        co_return;
    }
    // The slash lets the file names be appended directly, here and in GetRemoteDllMD5Hash.
    RemoteResUrl = text + "/";
    TsrDebug::Log("RemoteResUrl===" + RemoteResUrl);
    engine::Routine config = GetRemote(RemoteResUrl + std::string(ConfigFileName), keep);
    co_await config;
    if (!text.empty()) {
        TsrDebug::Log("Remoteconfig===" + text);
        if (!ReadRemoteConfig(text) && error.empty()) error = "the remote config is not a JSON object";
    }
    callback(error);
}

bool AppInfo::ReadRemoteConfig(const std::string& text) {
    // With exceptions switched off, broken JSON gives a discarded value, which is not an object
    // and so fails the next test.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return false;
    // Filled separately and then assigned whole: a key that is missing or not a string takes its
    // default instead of a value from an earlier config, and a failed parse leaves the old config
    // alone.
    RemoteVerCfg config;
    auto read = [&](const char* key, std::string& field) {
        const auto it = doc.find(key);
        if (it != doc.end() && it->is_string()) field = it->get<std::string>();
    };
    read("fullVer", config.fullVer);
    read("fullUrl", config.fullUrl);
    read("verName", config.verName);
    read("type", config.type);
    read("ext", config.ext);
    remoteVerCfg = std::move(config);
    return true;
}

// Requires RemoteResUrl from GetRemoteConfig. Of the remote "ver" only the second field is used.
// If it is missing or not a valid hash, RemoteDllMD5Hash keeps its previous value.
engine::Routine AppInfo::GetRemoteDllMD5Hash(std::function<void(std::string error)> callback) {
    std::string error;
    std::string text;
    engine::Routine ver = GetRemote(RemoteResUrl + std::string(VerFileName), [&](std::string e, std::string t) {
        error = std::move(e);
        text = std::move(t);
    });
    co_await ver;
    if (!text.empty()) {
        const std::vector<std::string> fields = UpdateText::Split(text, ',');
        if (fields.size() >= 2) {
            const std::string hash(UpdateText::Trim(fields[1]));
            if (UpdatePaths::IsLibraryHash(hash)) RemoteDllMD5Hash = hash;
            else if (error.empty()) error = "the library hash of the remote ver is not 32 hexadecimal digits: \"" + hash + "\"";
        }
    }
    callback(error);
}

// Compares part by part as numbers, and the first difference decides: remote "1.10.0" against
// local "1.9.5" is newer because 10 > 9, although it sorts lower as text. A lower remote version
// answers false, as do equal ones.
bool AppInfo::IsNeedUpdate() const {
    const std::vector<std::string> remote = UpdateText::Split(remoteVerCfg.verName, '.');
    const std::vector<std::string> local = UpdateText::Split(versionName, '.');
    for (std::size_t i = 0; i < remote.size() || i < local.size(); ++i) {
        const long long r = UpdateText::VersionPart(remote, i);
        const long long l = UpdateText::VersionPart(local, i);
        if (r != l) return r > l;
    }
    return false;
}

// Looks at the first part alone: "2.0.0" against "1.9.5" is a full update, "1.10.0" is not.
bool AppInfo::IsFullUpdate() const {
    return UpdateText::VersionPart(UpdateText::Split(remoteVerCfg.verName, '.'), 0) >
           UpdateText::VersionPart(UpdateText::Split(versionName, '.'), 0);
}

bool AppInfo::IsNeedUpdateDll() const {
    TsrDebug::Log("dllMD5Hash=" + dllMD5Hash + ",RemoteDllMD5Hash=" + RemoteDllMD5Hash);
    // Hashes have no order, so any difference asks for the library.
    return UpdateText::Trim(dllMD5Hash) != UpdateText::Trim(RemoteDllMD5Hash);
}
