#pragma once
// The hot update against a loopback HTTPS server with a throw-away certificate. The server serves
// the update query at "/v2/games/updates" and a tree of update files under "/files/" (the query's
// reply names it), each answered normally or in one of the faulty ways of Serve. P, S and T are
// real folders of the test's data folder, "InstallReady" a real SQLite preference, and updates are
// switched on (the edition keeps them off).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/bundles/Hash128.h"
#include "engine/objects/Component.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TlsTestCertificate.h"
#include "tests/support/WorldFixture.h"
#include "update/bundles/AssetBundleManager.h"
#include "update/controller/IUpdater.h"
#include "update/controller/UpdateManager.h"

namespace update_test {

// Everything the update told its screen.
class RecordingUpdater : public engine::Component, public IUpdater {
public:
    struct CheckEnd {
        std::string verCode;
        std::int32_t totalAmount;
        std::int64_t totalSize;
        std::string mType;
    };
    struct Fail {
        ECode code;
        std::string msg;
    };

    void OnUpdateCheckEnd(const std::string& verCode, std::int32_t totalAmount, std::int64_t totalSize,
                          const std::string& mType) override {
        checkEnds.push_back({verCode, totalAmount, totalSize, mType});
    }
    void OnUpdateProgress(std::int32_t completeAmount, std::int64_t completeSize) override {
        lastAmount = completeAmount;
        lastSize = completeSize;
        if (onProgress) onProgress(completeAmount, completeSize);
    }
    void OnUpdateComplete() override { ++completes; }
    void OnUpdateFail(ECode code, const std::string& msg) override { fails.push_back({code, msg}); }

    std::vector<CheckEnd> checkEnds;
    std::vector<Fail> fails;
    int completes = 0;
    std::int32_t lastAmount = 0;
    std::int64_t lastSize = 0;
    std::function<void(std::int32_t, std::int64_t)> onProgress;
};

// How the server answers a GET of a file (a HEAD always gets the file's length).
enum class Serve {
    Normal,        // the file, or the asked range of it (206)
    NotFound,      // 404 with an error page
    WholeOnly,     // the whole file (200), whatever range was asked
    NoLength,      // chunked, without "Content-Length"
    CloseHalfway,  // half the asked bytes, then the connection closes
    StallHalfway,  // half the asked bytes, then nothing until the test ends
};

struct Logged {
    std::string method;
    std::string path;
    std::string range;
};

class UpdateFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // --- the server ---
    void Publish(const std::string& name, std::string bytes, Serve how = Serve::Normal);
    void SetServe(const std::string& name, Serve how);
    void Unpublish(const std::string& name);
    void SetQueryReply(int status, std::string body);
    // The base address the query answers with (without the final "/").
    std::string RemoteBase() const { return m_Server.Url("/files"); }
    int RequestCount() const { return m_Requests.load(); }
    std::vector<Logged> Requests() const;
    // GETs of one file of the tree.
    int Gets(const std::string& name) const;
    std::string LastQuery() const;

    // --- bundles and versions ---
    // A valid bundle file of exactly `size` bytes (at least 64), different for each seed.
    static std::string BundleOfSize(const std::string& seed, std::size_t size);
    // The manifest bundle listing these bundles with the hashes of their files.
    static std::string ManifestBundle(const std::vector<std::pair<std::string, std::string>>& bundles);
    static std::string Md5Hex(const std::string& bytes);
    void Ship(const std::string& name, const std::string& bytes);  // into S
    void WriteFile(const std::filesystem::path& file, const std::string& bytes);
    static std::string ReadFile(const std::filesystem::path& file);
    // "config" and "ver" of the remote version.
    void PublishVersion(const std::string& verName, const std::string& type, const std::string& libraryMd5);
    // The library and its signature (by the build's key, or by another key).
    void PublishLibrary(const std::string& bytes, bool signedByTheBuildKey = true);

    // --- the game side ---
    // A new run: AppInfo, the hub with the bundle manager, the screen (host and updater) and its
    // UpdateManager.
    void StartRun();
    // The end of a run as the app is killed: every object goes, the preference file is reopened.
    void KillRun();
    bool RunUntil(const std::function<bool()>& done, double capSeconds = 30.0);
    bool RunUntilEnded() {
        return RunUntil([this] { return !m_Updater->checkEnds.empty() || m_Updater->completes > 0 || !m_Updater->fails.empty(); });
    }
    void ResetUpdater();

    std::filesystem::path P() const { return AssetBundleManager::persistentPath(); }
    std::filesystem::path S() const { return AssetBundleManager::streamingPath(); }
    std::filesystem::path T() const { return AssetBundleManager::tempPath(); }
    std::filesystem::path Library() const { return AssetBundleManager::dllPath(); }
    int InstallReady() const;

    testing_support::TlsTestCertificate m_Certificate;
    testing_support::HttpTestServer m_Server{m_Certificate};
    testing_support::TempDir m_Streaming;
    std::filesystem::path m_PrefsFile;

    RecordingUpdater* m_Updater = nullptr;
    AssetBundleManager* m_Manager = nullptr;
    std::unique_ptr<UpdateManager> m_Update;

private:
    struct File {
        std::string bytes;
        Serve how = Serve::Normal;
    };
    mutable std::mutex m_Mutex;
    std::map<std::string, File> m_Tree;
    int m_QueryStatus = 200;
    std::string m_QueryBody;
    std::vector<Logged> m_Log;
    std::atomic<int> m_Requests{0};
    std::string m_LastQuery;
    std::shared_ptr<EVP_PKEY> m_SigningKey;  // the build key's private half
};

}  // namespace update_test
