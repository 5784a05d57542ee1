/*
 * Runs the update code against an in-process server whose files, replies and failures the test
 * chooses. SetUp registers the routes, starts the server and points the engine's paths,
 * preferences, endpoint and keys at test values. StartRun then creates the game objects and the
 * UpdateManager, and RunUntil steps frames until a condition holds. KillRun ends such a run but
 * keeps the server's content and the preferences file, so another StartRun can continue from them.
 * Handlers and test share the file tree, the log and the query reply under m_Mutex.
 */
#include "tests/update/UpdateFixture.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include <openssl/evp.h>

#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/BundleFile.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/network/Http.h"
#include "engine/network/HttpRequest.h"
#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/utilities/Crypto.h"
#include "publisher/common/TsrDebug.h"
#include "update/controller/AppInfo.h"
#include "update/controller/UpdateController.h"
#include "update/controller/UpdateSettings.h"

JETRACE_COMPONENT_NAMED(update_test::RecordingUpdater, "RecordingUpdater")

namespace update_test {

namespace {

// The shared pointer carries EVP_PKEY_free as its deleter, so the last holder releases the key.
std::shared_ptr<EVP_PKEY> NewSigningKey() {
    return std::shared_ptr<EVP_PKEY>(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free);
}

// A raw Ed25519 public key is 32 bytes, which gives 64 hex characters.
std::string PublicKeyHex(EVP_PKEY* key) {
    std::uint8_t raw[32];
    std::size_t length = sizeof(raw);
    EVP_PKEY_get_raw_public_key(key, raw, &length);
    return engine::Crypto::ToHex(std::span<const std::uint8_t>(raw, length));
}

std::string Sign(EVP_PKEY* key, const std::string& message) {
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::string signature(64, '\0');
    std::size_t length = signature.size();
    // The digest stays null because Ed25519 does its own hashing. It also signs the whole message
    // in one call, with no update steps, and the signature is 64 bytes.
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key);
    EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(message.data()), message.size());
    return signature;
}

// Half of the asked bytes of the file, then `after` (close, or hold until the test ends).
void ServeHalf(httplib::Response& res, const std::string& bytes, std::function<void()> after) {
    // The reply announces the full size, so the client can tell that bytes are missing. The
    // provider runs after the route handler has returned, hence the captured copies.
    res.set_content_provider(bytes.size(), "application/octet-stream",
                             [bytes, after](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 // For a 1000-byte file asked for whole, 500 bytes go out; asked
                                 // from byte 600 on, 400 remain and 200 go out. Returning false
                                 // then breaks the reply off.
                                 const std::size_t half = length / 2;
                                 if (half > 0) sink.write(bytes.data() + offset, half);
                                 after();
                                 return false;
                             });
}

}  // namespace

void UpdateFixture::SetUp() {
    WorldFixture::SetUp();
    httplib::Server& s = m_Server.Server();
    // Runs before routing, so requests for unknown paths are logged too. Unhandled lets the normal
    // routes answer; the range text is empty when the client sent no Range header.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        ++m_Requests;
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Log.push_back({req.method, req.path, req.get_header_value("Range")});
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.Get("/v2/games/updates", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The target still has the query string, which the path lacks.
        m_LastQuery = req.target;
        res.status = m_QueryStatus;
        res.set_content(m_QueryBody, "text/plain");
    });
    s.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        // A copy taken under the lock lets the reply be built without holding it. A later Publish
        // or SetServe affects later requests, not this one.
        File file;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            const auto it = m_Tree.find(req.matches[1]);
            if (it == m_Tree.end()) {
                res.status = 404;
                res.set_content("no such file", "text/plain");
                return;
            }
            file = it->second;
        }
        // The library sends HEAD requests to the Get routes. They succeed for any published file
        // whatever its serve mode, so the failures below concern GET.
        if (req.method == "HEAD") {
            res.set_content(file.bytes, "application/octet-stream");
            return;
        }
        switch (file.how) {
            case Serve::Normal: res.set_content(file.bytes, "application/octet-stream"); break;
            case Serve::NotFound:
                const_cast<httplib::Request&>(req).ranges.clear();  // an error page has no ranges
                res.status = 404;
                res.set_content("<html>not found</html>", "text/html");
                break;
            case Serve::WholeOnly:
                const_cast<httplib::Request&>(req).ranges.clear();  // the server's own request object: no range is served
                res.set_content(file.bytes, "application/octet-stream");
                break;
            case Serve::NoLength:
                // A chunked reply carries no Content-Length. A file of 2500 bytes goes out as
                // 1000, 1000 and 500, and the call at offset 2500 ends it.
                res.set_chunked_content_provider("application/octet-stream", [bytes = file.bytes](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= bytes.size()) {
                        sink.done();
                        return true;
                    }
                    return sink.write(bytes.data() + offset, std::min<std::size_t>(1000, bytes.size() - offset));
                });
                break;
            case Serve::CloseHalfway: ServeHalf(res, file.bytes, [] {}); break;
            case Serve::StallHalfway: ServeHalf(res, file.bytes, [this] { m_Server.Hold(); }); break;
        }
    });
    // A fatal failure here leaves SetUp; googletest then skips the test body but still calls
    // TearDown.
    ASSERT_TRUE(m_Server.Start());

    engine::HttpRequest::SetTrustedCaFile(m_Certificate.CertificateFile());
    engine::Application::SetStreamingAssetsPath(m_Streaming.Path());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // WorldFixture::SetUp has already switched the data path to this test's subfolder, so the
    // preferences start fresh. The path is kept because KillRun reopens the same file.
    m_PrefsFile = engine::Application::persistentDataPath() / "prefs.sqlite";
    ASSERT_TRUE(engine::PlayerPrefs::Open(m_PrefsFile));
    UpdateManager::SetDisableUpdateForTests(false);
    UpdateSettings::SetEndpointForTests(m_Server.Url(""));
    // The matching public key goes to the update settings, so what this key signs can be verified
    // against them.
    m_SigningKey = NewSigningKey();
    UpdateSettings::SetLibraryPublicKeyForTests(PublicKeyHex(m_SigningKey.get()));
    TsrDebug::SetEnabled(true);
    SetQueryReply(200, RemoteBase());
    // The second field is where PublishVersion puts the library's MD5; the shipped version has
    // none.
    Ship("ver", "1.0,none\n");
}

void UpdateFixture::TearDown() {
    // The UpdateManager was given references to the updater component, so it goes before Reset
    // destroys that component.
    m_Update.reset();
    engine::World::Get().Reset();
    m_Server.Stop();
    engine::PlayerPrefs::Close();
    engine::HttpRequest::SetTrustedCaFile({});
    engine::Application::SetStreamingAssetsPath({});
    // Checked after the world and server are down, so a transfer that outlives its run fails the
    // test.
    EXPECT_EQ(engine::Http::ActiveCount(), 0u);
    WorldFixture::TearDown();
}

// --- the server ---

void UpdateFixture::Publish(const std::string& name, std::string bytes, Serve how) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Tree[name] = File{std::move(bytes), how};
}

// Changes the mode and keeps the bytes. Call it after Publish, which replaces both; a name not yet
// in the tree gets an entry with no bytes.
void UpdateFixture::SetServe(const std::string& name, Serve how) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Tree[name].how = how;
}

void UpdateFixture::Unpublish(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Tree.erase(name);
}

void UpdateFixture::SetQueryReply(int status, std::string body) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_QueryStatus = status;
    m_QueryBody = std::move(body);
}

// Returns a copy, so callers can walk the log while the server threads append to it.
std::vector<Logged> UpdateFixture::Requests() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Log;
}

// Requests takes the lock, so this must not hold it: std::mutex cannot be locked twice by one
// thread. Ranged and failed GETs count as well, HEAD requests do not.
int UpdateFixture::Gets(const std::string& name) const {
    int gets = 0;
    for (const Logged& entry : Requests())
        if (entry.method == "GET" && entry.path == "/files/" + name) ++gets;
    return gets;
}

std::string UpdateFixture::LastQuery() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastQuery;
}

// --- bundles and versions ---

std::string UpdateFixture::BundleOfSize(const std::string& seed, std::size_t size) {
    // 16 bytes of header, then one bytes asset "data": kind, name length, "data", data length.
    constexpr std::size_t kOverhead = 16 + 1 + 2 + 4 + 8;
    // The overhead is 31 bytes, so size 131 leaves 100 for data: with seed "ab", "ab;" is added 34
    // times to reach 102 characters and then cut to 100. The size must be at least 31, as the
    // unsigned subtraction would wrap below that. Different seeds give different bundles of equal
    // size.
    std::string data;
    while (data.size() < size - kOverhead) data += seed + ";";
    data.resize(size - kOverhead);
    return engine::BundleFile::Write({{engine::BundleAssetKind::Bytes, "data", data}});
}

// The hashes come from the bytes passed in, so publish the same strings if the manifest is to
// match.
std::string UpdateFixture::ManifestBundle(const std::vector<std::pair<std::string, std::string>>& bundles) {
    std::vector<engine::AssetBundleManifest::Bundle> listed;
    for (const auto& [name, bytes] : bundles)
        listed.push_back({name, engine::Hash128::Of(engine::Crypto::Bytes(bytes)), {}});
    return engine::BundleFile::Write(
        {{engine::BundleAssetKind::Json, "AssetBundleManifest", engine::AssetBundleManifest::ToJson(listed)}});
}

std::string UpdateFixture::Md5Hex(const std::string& bytes) { return engine::Crypto::ToHex(engine::Crypto::Md5(engine::Crypto::Bytes(bytes))); }

void UpdateFixture::Ship(const std::string& name, const std::string& bytes) { WriteFile(S() / name, bytes); }

void UpdateFixture::WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when this
    // returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A missing file reads as empty text, the same as an empty one.
std::string UpdateFixture::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The arguments are pasted into the JSON unescaped, so they must not contain quotes or
// backslashes. Name "1.1" with MD5 "none" makes the ver file "1.1,none" and a line break.
void UpdateFixture::PublishVersion(const std::string& verName, const std::string& type, const std::string& libraryMd5) {
    Publish("config", R"({"fullVer": "2.0", "verName": ")" + verName + R"(", "type": ")" + type + R"("})");
    Publish("ver", verName + "," + libraryMd5 + "\n");
}

// With false, a key made just for this call signs the library: the signature is well formed but
// does not match the public key in the settings. The .sig file holds the 64 raw bytes, not hex.
void UpdateFixture::PublishLibrary(const std::string& bytes, bool signedByTheBuildKey) {
    const std::shared_ptr<EVP_PKEY> key = signedByTheBuildKey ? m_SigningKey : NewSigningKey();
    Publish(UpdateController::DllName(), bytes);
    Publish(UpdateController::DllName() + ".sig", Sign(key.get(), bytes));
}

// --- the game side ---

void UpdateFixture::StartRun() {
    AppInfo::Init();
    engine::GameObject* hub = engine::GameObject::Create("AssetBundleHub");
    m_Manager = hub->AddComponent<AssetBundleManager>();
    m_Updater = engine::GameObject::Create("UpdateScreen")->AddComponent<RecordingUpdater>();
    // One recorder serves as both arguments, so a test has a single object to inspect.
    m_Update = std::make_unique<UpdateManager>(*m_Updater, *m_Updater);
}

void UpdateFixture::KillRun() {
    m_Update.reset();
    engine::World::Get().Reset();  // objects, routines and transfers go; the settings come back
    m_Server.Release();
    engine::PlayerPrefs::Close();
    // Reopening the same file gives the next run the stored preferences, as after a restart of the
    // game.
    ASSERT_TRUE(engine::PlayerPrefs::Open(m_PrefsFile));
    // Reset also undoes settings made in SetUp, so they are applied again from here on. The
    // signing key stays the same, which keeps signatures already published valid.
    engine::World::Get().SetDeterministic(true, 1.0f / 60.0f);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    UpdateManager::SetDisableUpdateForTests(false);
    UpdateSettings::SetEndpointForTests(m_Server.Url(""));
    UpdateSettings::SetLibraryPublicKeyForTests(PublicKeyHex(m_SigningKey.get()));
    TsrDebug::SetEnabled(true);
    // Reset destroyed both components; StartRun must set these pointers again before they are
    // used.
    m_Updater = nullptr;
    m_Manager = nullptr;
}

// The limit is real time because transfers do not follow the fixed frame step. The condition is
// tested first, so one that already holds runs no frame; false means the time ran out.
bool UpdateFixture::RunUntil(const std::function<bool()>& done, double capSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        RunFrames(1);
        engine::Http::Wait(std::chrono::milliseconds(5));
    }
    return true;
}

// Forgets earlier callbacks so that later checks see just the new ones. It needs a started run,
// since KillRun clears the pointer.
void UpdateFixture::ResetUpdater() {
    m_Updater->checkEnds.clear();
    m_Updater->fails.clear();
    m_Updater->completes = 0;
}

// Reads 0 when the preference has not been stored.
int UpdateFixture::InstallReady() const { return engine::PlayerPrefs::GetInt(AssetBundleManager::assetInstallPref, 0); }

}  // namespace update_test
