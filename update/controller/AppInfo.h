#pragma once
// What the hot update knows of versions: the local version name and the MD5 text of the
// installed game-code library (from the version file "ver"), the remote update configuration,
// the base address of the remote update files and the MD5 text of the remote library. It asks
// the update endpoint for a newer version and answers the three version questions of the flow.
//
// The version file is one line, "<version>,<library md5>\n" (UTF-8, no byte-order mark), read
// from the persistent folder P, else from the shipped folder S; "none" stands for no library.
//
// The requests are routines: run one on a component (host->StartCoroutine(...)) or await it in
// another routine. Every request is https only, also across redirects. One instance per run
// (AppInfo::Init at start; a world reset ends it).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Routine.h"

class AppInfo {
public:
    // The remote update configuration ("config"); fields absent from it keep these defaults.
    struct RemoteVerCfg {
        std::string fullVer = "0.0";  // carried
        std::string fullUrl;          // carried
        std::string verName = "0.0";  // the remote version name
        std::string type = "0";       // the prompt kind: "0" the player may decline, "1" not
        std::string ext = "null";     // carried
    };

    static constexpr std::string_view VerFileName = "ver";
    static constexpr std::string_view ConfigFileName = "config";
    static constexpr double TimeOut = 5.0;  // seconds of game time (and of the request)

    static constexpr std::string_view kSingletonMessage = "AppInfo is singleton, use AppInfo.Instance to get instance.";
    static constexpr std::string_view kNoInstanceMessage = "UpdateBehaviour never use, need to be extends and add by component";

    // Creates the instance; unless updates are switched off, reads the local version file. A
    // second instance in the same run fails with kSingletonMessage.
    static void Init();
    // The instance; fails with kNoInstanceMessage before Init.
    static AppInfo& Instance();
    static bool Exists();
    // The end of a run (a world reset does it).
    static void Release();

    // The version file's text split at ","; none when the file cannot be read. The path is read
    // through the engine's web reader ("file://" is put before it unless it is a "jar:file://"
    // address).
    static std::optional<std::vector<std::string>> GetVer(const std::string& path);
    // Writes folder + "ver" as verName + "," + the installed library's MD5 text and a line end,
    // replacing the whole file.
    static bool SaveLocalVer(const std::string& folder, const std::string& verName, std::string& error);
    // The update endpoint + "/v2/games/updates".
    static std::string VersionConfigUrl();

    // The MD5 text of the remote library ("none" until read; also set from the local file at start).
    static std::string RemoteDllMD5Hash;

    std::string versionName = "0.1";
    std::string dllMD5Hash = "none";
    RemoteVerCfg remoteVerCfg;
    std::string RemoteResUrl;  // ends with "/"

    // The update query's address: VersionConfigUrl() + "?app_id={1}&platform_id={2}&version={3}",
    // each value URL-encoded; UpdateQueryUrl with the channel's ids and this version name.
    static std::string QueryUrl(std::string_view appId, std::string_view platformId, std::string_view version);
    std::string UpdateQueryUrl() const;

    // The update query, then "config"; callback(error), empty on success. A reply that is no
    // address means no update (empty error, the default configuration); an address that is not
    // https is an error.
    engine::Routine GetRemoteConfig(std::function<void(std::string error)> callback);
    // The remote "ver": its second field becomes RemoteDllMD5Hash; one that is not 32 hex digits
    // (or "none") is an error and changes nothing.
    engine::Routine GetRemoteDllMD5Hash(std::function<void(std::string error)> callback);
    // A GET with a deadline of TimeOut seconds of game time: callback(error, text) with the body
    // of a 200, else "GET responseCode=<status>", "GET TimeOut" (the request is then aborted) or
    // the transport error.
    static engine::Routine GetRemote(std::string address, std::function<void(std::string error, std::string text)> callback);

    // The remote version is newer, part by part (1.10 > 1.9; 1.2 == 1.2.0; a part that is not a
    // number counts 0).
    bool IsNeedUpdate() const;
    // The remote version's first part is greater.
    bool IsFullUpdate() const;
    // The installed and the remote library differ (their trimmed texts, compared exactly).
    bool IsNeedUpdateDll() const;

private:
    AppInfo();
    void ReadLocalVersion();
    bool ReadRemoteConfig(const std::string& text);
};
