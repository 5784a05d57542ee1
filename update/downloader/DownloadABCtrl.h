#pragma once
// The older downloader of the native adverts' bundles, for the channels oppo, uc and vivo (no
// scene of this edition carries it). Once the channel information is in (ChannelInfo::BInit):
//   1. the local "ver.txt" of the output folder "NativeAD" ("version:X") against the server's
//      (the update query answers the base address of the files): a missing local file needs an
//      update; a new first version part needs a new app ("需要更新版本才能热更"), not an update;
//      a later part that grew does. The local "ver.txt" is never written, so it stays as shipped;
//   2. with an update needed: the query again (version "1.0" without a local file), then
//      "files.txt" ("name|md5" lines, stored in the output folder), and every listed file that is
//      missing or whose MD5 differs is fetched into the output folder; ".meta" files are skipped.
//      Each file written must have its listed MD5 (lower-case hex), or it is deleted and the run
//      fails; a name that would lead outside the output folder, or a line without a valid MD5,
//      fails the run too. A "\r" ending a field is dropped;
//   3. then ABAssetBundleManager is added to the object and IsUpdateDone answers true. A failed
//      request or file ends the run without it.
// Every request is https only, with a time-out and a body limit. Each time the component is
// enabled its object gets a TsrABResourceLoader (when it has none). All lines go to the engine log.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"

class DownloadABCtrl : public engine::Component {
public:
    static constexpr std::string_view kVersionFile = "ver.txt";
    static constexpr std::string_view kFileList = "files.txt";
    // The version of the query without a local "ver.txt".
    static constexpr std::string_view kFirstVersion = "1.0";
    // The query, "ver.txt" and "files.txt": 5 s and 1 MiB; a listed file: 120 s, 30 s without a
    // byte, 16 MiB.
    static constexpr std::chrono::seconds kTextTimeout{5};
    static constexpr std::size_t kMaxTextBytes = 1u << 20;
    static constexpr std::chrono::seconds kFileTimeout{120};
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    static DownloadABCtrl* Instance() { return s_Instance.get(); }

    std::string downloadPath;
    std::vector<std::string> fileLine;  // the lines of the server's "ver.txt"
    bool NeedUpdate = false;
    std::string localVersionName;
    bool UpdateDone = false;
    std::string appid;
    std::string plateformid;

    void Awake() override;
    void OnEnable() override;

    // Done, or nothing to do; otherwise logs "downloading" and answers false.
    bool IsUpdateDone() const;
    // The channel is M_oppo, M_uc or M_vivo.
    virtual bool NeedUpdateChannel() const;
    // Whether the remote version is an update of the local one (above); false without a remote version.
    static bool IsNeedUpdate(const std::string& local, const std::string& remote);
    // The version of a "ver.txt" ("version:X" on its first line); empty, with a log line, otherwise.
    static std::string readLocalVersion(const std::string& path);
    // The MD5 of the file's bytes as lower-case hex; empty, with a log line, on an error.
    static std::string getFileMd5(const std::string& path);
    // The file steps: each logs its error instead of failing.
    static bool FileExist(const std::string& path);
    static bool DirecExist(const std::string& path);
    static void FileCreate(const std::string& folder);
    static bool FileWrite(const std::string& path, const std::string& bytes);
    static bool FileDelete(const std::string& path);

    // The update query's address with the channel's ids and the local version ("1.0" without one).
    std::string QueryAddress() const;

private:
    struct Reply {
        bool ok = false;
        std::string body;
        std::string error;
    };
    engine::Routine DownloadRoutine();
    engine::Routine WaitForChannel();
    engine::Routine CompareVersions();
    static engine::Routine Fetch(std::string url, bool listedFile, Reply* reply);
    // Fetches the listed file into `file` and checks it against its MD5; false ends the run.
    engine::Routine FetchListed(std::string baseUrl, std::string name, std::string file, std::string md5, bool* ok);
    void AddBundleManager();

    static inline engine::ObjectRef<DownloadABCtrl> s_Instance;
};
