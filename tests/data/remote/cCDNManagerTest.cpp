// The remote-table manager against a real HTTP server on 127.0.0.1: which URL list is in
// force (built-in, stored, the SDK's), a table downloaded, applied and stored, the next start
// applying the stored copy before any download, and every way a download can fail (status
// 404, no answer in time, a truncated or over-long body, malformed JSON, wrong value types,
// a text that is no list) keeping the game on its previous values with a log line. Also the
// SDK's configuration events reaching the manager through the SDK manager.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_RemoteData.h"
#include "data/save/cSaveDataManager.h"
#include "data/tuning/cTweakablesRemoteConfig.h"
#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/device/NativeMessages.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "engine/java/JavaRuntime.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/cSDKManager.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "tests/data/remote/CDNTestScene.h"

namespace fs = std::filesystem;
using Brakken::BrakkenApp;
using Brakken::SaveData::cSaveDataManager;
using testing_support::LogCapture;

namespace {

// The prices differ from the local ones, so a test can tell which set is in force. The stored copy
// is compared with this text character by character.
const char* kIslandTable = R"([{"i":"ruko_house","cPs":[10,20,30,40]},{"i":"tavi_props","cPs":[5,6,7,8]}])";
// The ruko and selva house prices before a table is applied. Selva has no row in kIslandTable and
// must keep them.
const std::vector<int> kLocalPrices{1000, 2000, 3000, 4000};

// Builds a URL list with one entry, where t names the table and u its address. Nothing is escaped,
// so neither argument may contain a quote or a backslash.
std::string List(const std::string& type, const std::string& url) {
    return R"([{"t":")" + type + R"(","u":")" + url + R"("}])";
}

// The folders are made first because ofstream does not create them. The temporary stream closes at
// the end of its statement, so the file is complete when the function returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A test usually calls Boot, hands over a URL list with Deliver, and runs frames until a hit, a
// log line or a stored text shows that the download has ended. The server's handlers record each
// requested path through Hit, and that record tells which list was in force.
class CDNDownloads : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Taken before the path is redirected: SetUp copies two files from here, and TearDown puts
        // the path back for later tests.
        m_OriginalAssets = engine::Application::AssetsPath();
        engine::PlayerPrefs::DeleteAll();
        BrakkenApp::SetApplicationIdentifier("com.brakken.aqua2");
        fs::create_directories(m_Dir.Path() / "files");
        BrakkenApp::SetDataFolders(m_Dir.Path() / "files", std::nullopt);

        auto& server = m_Server.Server();
        // The four addresses give the same table and differ in path alone, so the recorded hit
        // shows which list supplied the address.
        for (const char* path : {"/builtin/island", "/stored/island", "/sdk/island", "/island"})
            server.Get(path, [this](const httplib::Request& req, httplib::Response& res) {
                Hit(req.path);
                res.set_content(kIslandTable, "application/json");
            });
        // The request is recorded before the handler waits, so it counts as a hit even though the
        // client gives up first. The test sets that limit to 0.25 seconds.
        server.Get("/hang", [this](const httplib::Request& req, httplib::Response& res) {
            Hit(req.path);
            m_Server.Hold();
            res.set_content(kIslandTable, "application/json");
        });
        server.Get("/truncated", [this](const httplib::Request& req, httplib::Response& res) {
            Hit(req.path);
            // 200 bytes are announced and 19 are sent, the exact length of the literal below. The
            // client sees a body that ends early, not a short but complete one.
            res.set_content_provider(200, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("[{\"i\":\"ruko_house\",", 19);
                return false;  // the connection closes before the announced length
            });
        });
        // The text is captured by value because the handler runs long after this helper has
        // returned. A reference would point at a dead parameter.
        auto body = [this](const char* path, std::string text) {
            m_Server.Server().Get(path, [this, text](const httplib::Request& req, httplib::Response& res) {
                Hit(req.path);
                res.set_content(text, "application/json");
            });
        };
        body("/malformed", R"([{"i":"ruko_house","cPs":[1,2)");
        body("/wrongtypes", R"([{"i":"ruko_house","cPs":"cheap"},{"i":"tavi_props","cPs":["a","b"]}])");
        // This is valid JSON of the wrong kind, which reaches a later check than the cut-off text
        // of /malformed.
        body("/object", "{}");
        body("/empty", "");
        // The body is 4098 bytes long and a valid empty array, so its size is the one reason to
        // refuse it under the 1024-byte limit set in the test.
        body("/huge", "[" + std::string(4096, ' ') + "]");
        server.Get("/missing", [this](const httplib::Request& req, httplib::Response& res) {
            Hit(req.path);
            // The error answer carries a body of its own, which must not be taken for table text.
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // The handlers are registered before the server starts, and its addresses are asked for
        // afterwards. A failed start ends SetUp here, and the test body is not run.
        ASSERT_TRUE(m_Server.Start());

        // The game's content with a built-in URL list that points at the test server.
        const fs::path assets = m_Dir.Path() / "assets";
        Write(assets / "Configurations" / "CDNConfiguration.json",
              List("AQUA2_ISLAND_UPGRADES", m_Server.Url("/builtin/island")));
        // Once the assets path is redirected the game looks in the temporary folder, so the other
        // two configuration files it needs are copied there unchanged.
        for (const char* file : {"Configurations/AppConfiguration.json", "Managers/TweakablesManager.json"})
        {
            fs::create_directories((assets / file).parent_path());
            fs::copy_file(m_OriginalAssets / file, assets / file, fs::copy_options::overwrite_existing);
        }
        engine::Application::SetAssetsPath(assets);
        // The cache is emptied after the path changes, so that a file loaded from the original
        // folder is not handed out again.
        engine::Resources::ClearCache();
    }

    void TearDown() override {
        // The server stops first because its handlers use m_HitsMutex and m_Hits. Both are
        // declared after m_Server and so are destroyed before it; a handler still running then
        // would touch dead members.
        m_Server.Stop();
        engine::World::Get().Reset();
        Main::ResetForTests();
        BrakkenApp::ClearDataFolders();
        // These callbacks are static and outlive the world. Handlers left in them could be called
        // by the next test after their objects are gone.
        cSaveDataManager::OnGameDataStart = {};
        cSaveDataManager::OnGameDataLoaded = {};
        cSaveDataManager::OnGameDataSaved = {};
        engine::Application::SetAssetsPath(m_OriginalAssets);
        WorldFixture::TearDown();
    }

    // A game start: the save data, the tuning table, the remote configuration and the SDK
    // manager, then the first frame (the save load first, then the stored remote texts).
    void Boot() {
        // The old world goes first, so every pointer taken from an earlier start is invalid until
        // it is assigned again below. The server, its hit record and m_SDKList carry over, which
        // lets a test compare several starts.
        engine::World::Get().Reset();
        Main::ResetForTests();
        engine::World::Get().SetExecutionOrder("cSaveDataManager", -1000);
        engine::World::Get().SetExecutionOrder("cCDNManager", -900);
        // The two Java methods read the members when they are called, not when they are defined. A
        // test can therefore change what the SDK reports after Boot.
        engine::JavaRuntime::Define("com.velmora.vmsdk.VmSDK")
            .AddStaticMethod("getCDNItemsConfiguration", "()Ljava/lang/String;",
                             [this](auto&, auto) { return engine::JavaValue(m_SDKList); })
            .AddStaticMethod("getExtConfig", "()Ljava/lang/String;",
                             [this](auto&, auto) { return engine::JavaValue(m_SDKAppConfiguration); });

        auto* save = engine::GameObject::Create("SaveData");
        save->AddComponent<cSaveDataManager>();
        remote = save->AddComponent<cSaveDataComponent_RemoteData>();
        // The key has to be in place before the first frame, when the save data is loaded.
        remote->m_SaveKey = "RemoteData";
        tweakables = cdn_test::CreateTweakables();
        manager = cdn_test::CreateRemoteConfiguration();
        sdk = engine::GameObject::Create("SDKManager")->AddComponent<cSDKManager>();
        RunFrames(1);
    }

    // Runs on the server's threads while the test thread reads the same vector, hence the lock
    // here and in Hits.
    void Hit(const std::string& path) {
        std::lock_guard<std::mutex> lock(m_HitsMutex);
        m_Hits.push_back(path);
    }
    // Returns a copy made under the lock, so the caller can walk it while further requests arrive.
    std::vector<std::string> Hits() {
        std::lock_guard<std::mutex> lock(m_HitsMutex);
        return m_Hits;
    }
    int HitCount(const std::string& path) {
        int n = 0;
        // The comparison adds 1 or 0. Paths must match completely, so /island does not count
        // /sdk/island.
        for (const std::string& hit : Hits()) n += hit == path;
        return n;
    }

    // Frames until done() holds, with real time for the sockets in between (at most 10 s).
    bool RunFramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before each frame, so no frame runs if it already holds. After
        // the deadline the result is false, which the caller's ASSERT_TRUE turns into a failure
        // instead of an endless loop.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The SDK delivers a URL list naming one address for the island table and reports its
    // configuration ready; the frames run until `done`.
    bool Deliver(const std::string& path, const std::function<bool()>& done) {
        m_SDKList = List("AQUA2_ISLAND_UPGRADES", m_Server.Url(path));
        // The argument false means that the SDK's configuration did not fail, so its list is
        // fetched, put in force and stored. Passing true keeps the list already in force.
        manager->UpdateConfigurations(false);
        return RunFramesUntil(done);
    }

    // Index 1 is the position of AQUA2_ISLAND_UPGRADES among the stored table texts. It is empty
    // until a download has been accepted.
    std::string StoredIslandTable() const { return remote->GetSaveData().GetCDNConfiguration(1); }

    testing_support::TempDir m_Dir;
    testing_support::HttpTestServer m_Server;
    fs::path m_OriginalAssets;
    std::mutex m_HitsMutex;
    std::vector<std::string> m_Hits;
    std::string m_SDKList;
    std::string m_SDKAppConfiguration;
    // These objects belong to the world. The pointers are valid from one Boot to the next, so they
    // must be read from the members again after each start.
    cSaveDataComponent_RemoteData* remote = nullptr;
    cTweakablesManager* tweakables = nullptr;
    cCDNManager* manager = nullptr;
    cSDKManager* sdk = nullptr;
    LogCapture log;
};

TEST_F(CDNDownloads, TheBuiltInListIsInForceUntilAValidStoredListReplacesIt) {
    Boot();
    manager->UpdateConfigurations(true);  // the SDK's configuration failed: the list in force is used
    ASSERT_TRUE(RunFramesUntil([&] { return HitCount("/builtin/island") == 1; }));
    EXPECT_EQ(remote->GetSaveData().GetCDNURLConfiguration(), "") << "nothing stored after an SDK failure";

    // Stored lists that are empty, unparsable or no list leave the built-in one in force.
    int builtIn = 1;
    // Each text goes into the running game's save data and takes effect at the Boot that follows.
    // The three cover no text, cut-off JSON, and valid JSON that is an object instead of an array.
    for (const std::string& stored : {std::string(""), std::string("[{\"t\":"), std::string("{\"t\":\"x\"}")}) {
        remote->GetSaveData().SetCDNURLConfiguration(stored);
        Boot();
        manager->UpdateConfigurations(true);
        // Hits add up over the starts, so the expected count rises by one per round, from 1 to 4.
        // Waiting for a fixed number would succeed at once on an old hit.
        ++builtIn;
        ASSERT_TRUE(RunFramesUntil([&] { return HitCount("/builtin/island") == builtIn; })) << stored;
    }

    remote->GetSaveData().SetCDNURLConfiguration(List("AQUA2_ISLAND_UPGRADES", m_Server.Url("/stored/island")));
    Boot();
    manager->UpdateConfigurations(true);
    ASSERT_TRUE(RunFramesUntil([&] { return HitCount("/stored/island") == 1; }));
    EXPECT_EQ(HitCount("/builtin/island"), builtIn) << "the built-in list is no longer in force";
}

TEST_F(CDNDownloads, TheSDKsListReplacesTheOthersAndIsStoredForTheNextStart) {
    Boot();
    // A stored list is put in place first, to show that the SDK's list wins over it and then
    // overwrites it.
    remote->GetSaveData().SetCDNURLConfiguration(List("AQUA2_ISLAND_UPGRADES", m_Server.Url("/stored/island")));
    ASSERT_TRUE(Deliver("/sdk/island", [&] { return HitCount("/sdk/island") == 1; }));
    EXPECT_EQ(HitCount("/stored/island"), 0);
    EXPECT_EQ(remote->GetSaveData().GetCDNURLConfiguration(), m_SDKList);

    // With the SDK's list gone, the stored copy is the one place that can still name /sdk/island.
    // Its second hit proves that the copy survived the restart.
    m_SDKList.clear();
    Boot();
    manager->UpdateConfigurations(true);
    ASSERT_TRUE(RunFramesUntil([&] { return HitCount("/sdk/island") == 2; }));
    EXPECT_EQ(HitCount("/builtin/island") + HitCount("/stored/island"), 0);
}

TEST_F(CDNDownloads, ATableIsDownloadedAppliedStoredAndAppliedAgainAtTheNextStart) {
    Boot();
    EXPECT_EQ(tweakables->m_RukoIslandHousePrice, kLocalPrices);
    // Waits for the stored copy and not for the hit: the request is recorded before the answer is
    // even sent, so the prices could still be the old ones at that moment.
    ASSERT_TRUE(Deliver("/island", [&] { return !StoredIslandTable().empty(); }));
    EXPECT_EQ(tweakables->m_RukoIslandHousePrice, (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(tweakables->m_TaviIslandPropsPrice, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(tweakables->m_SelvaIslandHousePrice, kLocalPrices);
    EXPECT_EQ(StoredIslandTable(), kIslandTable);
    EXPECT_TRUE(log.Contains(std::string("CDN Configuration AQUA2_ISLAND_UPGRADES\n\n") + kIslandTable));

    // The next start applies the stored copy at its first frame, before any download.
    const size_t hits = Hits().size();
    Boot();
    EXPECT_EQ(tweakables->m_RukoIslandHousePrice, (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(tweakables->m_TaviIslandPropsPrice, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(Hits().size(), hits);
}

// Each round first brings in a good table and then a bad one, so the values to be kept are the
// downloaded 10 to 40 and not the local prices. A failure that fell back to the local values would
// be noticed.
TEST_F(CDNDownloads, EveryFailedDownloadKeepsThePreviousValuesAndTheStoredCopy) {
    struct Case {
        const char* path;
        const char* logged;
    };
    // The first four fail during the transfer, /empty delivers nothing to parse, the next two are
    // refused by the parser, and /wrongtypes is a proper array whose cells cannot be read.
    const std::vector<Case> cases{
        {"/missing", "download failed with HTTP status 404"},
        {"/hang", "download failed (Timeout"},
        {"/truncated", "download failed (Transport"},
        {"/huge", "download failed (TooLarge"},
        {"/empty", "download returned no data"},
        {"/malformed", "Parsing CDN configurations failed, there is no data [null]."},
        {"/object", "Parsing CDN configurations failed, JSON is not an Array."},
        {"/wrongtypes", "has unreadable values: applied where readable, the stored copy stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Boot();
        // Boot creates a new manager, so both limits must be set again in each round. The good
        // table fits into 1024 bytes; the 4098 bytes of /huge do not.
        manager->m_DownloadTimeoutSeconds = 0.25f;
        manager->m_MaxDownloadBytes = 1024;
        log.Clear();
        ASSERT_TRUE(Deliver("/island", [&] { return log.Contains("CDN Configuration AQUA2_ISLAND_UPGRADES"); }));
        ASSERT_EQ(StoredIslandTable(), kIslandTable);
        ASSERT_EQ(tweakables->m_RukoIslandHousePrice, (std::vector<int>{10, 20, 30, 40}));

        // The good download has just logged the line whose absence is checked below, so the
        // capture is emptied before the bad one starts.
        log.Clear();
        ASSERT_TRUE(Deliver(c.path, [&] { return log.Contains(c.logged); }));
        EXPECT_EQ(tweakables->m_RukoIslandHousePrice, (std::vector<int>{10, 20, 30, 40}));
        EXPECT_EQ(tweakables->m_TaviIslandPropsPrice, (std::vector<int>{5, 6, 7, 8}));
        EXPECT_EQ(StoredIslandTable(), kIslandTable);
        // This table passes the array check and is applied row by row, so the usual CDN
        // Configuration line may appear for it. What is checked instead is that the text cheap was
        // reported as unreadable.
        if (std::string(c.path) == "/wrongtypes") {
            EXPECT_TRUE(log.Contains("Unable to read -cPs- from jSON save data file, value read: cheap"));
        } else {
            EXPECT_FALSE(log.Contains("CDN Configuration AQUA2_ISLAND_UPGRADES")) << "nothing was applied";
        }

        // And the next start still has the previous values.
        Boot();
        EXPECT_EQ(tweakables->m_RukoIslandHousePrice, (std::vector<int>{10, 20, 30, 40}));
    }
}

TEST_F(CDNDownloads, ListEntriesThatNameNoTableStartNothing) {
    Boot();
    // The four entries are a type in the wrong letter case, one without a type, a bare number, and
    // one without an address. The last names a known table and is the one expected to be reported
    // as lacking an address.
    m_SDKList = "[{\"t\":\"aqua2_island_upgrades\",\"u\":\"" + m_Server.Url("/island") + "\"}," +
                "{\"u\":\"" + m_Server.Url("/island") + "\"}, 5, {\"t\":\"AQUA2_ISLAND_UPGRADES\"}]";
    manager->UpdateConfigurations(false);
    // There is no event to wait for when nothing should happen, so a fixed number of frames is run
    // before the hits are checked.
    RunFrames(3);
    EXPECT_TRUE(Hits().empty());
    EXPECT_TRUE(log.Contains("CDN configuration AQUA2_ISLAND_UPGRADES is listed without an address"));
    EXPECT_EQ(remote->GetSaveData().GetCDNURLConfiguration(), m_SDKList) << "the list itself is valid";
}

TEST_F(CDNDownloads, TheSDKsConfigurationEventsReachTheTuningTableAndTheTables) {
    Boot();
    // The monitor exists after this call, and the configuration messages sent below depend on it.
    sdk->GameIsWaking();
    ASSERT_NE(sdk->ConfigurationMonitor(), nullptr);
    m_SDKList = List("AQUA2_ISLAND_UPGRADES", m_Server.Url("/sdk/island"));
    // The three members test three paths: uSSR is a plain value, iMC is an object to be merged
    // with the built-in one, and sC.gP ends up as m_GoldPrice in the tuning table.
    m_SDKAppConfiguration = R"({"uSSR": 3, "iMC": {"extra": 1}, "sC": {"gP": 4200}})";

    // The message is addressed by object name, which must match the SDKManager object made in
    // Boot. The text 0 reports success, and 1, sent further down, an error.
    engine::NativeMessages::Send("SDKManager", "BackendConfiguration", "0");
    ASSERT_TRUE(RunFramesUntil([&] { return !StoredIslandTable().empty(); }));
    EXPECT_TRUE(sdk->BackendConfigurationReady());
    const nlohmann::json& config = sdk->ApplicationConfig();
    ASSERT_TRUE(config.is_object());
    EXPECT_EQ(config["uSSR"], 3);
    EXPECT_EQ(config["iMC"]["mRT"], 3) << "the built-in member stays beside the remote one";
    EXPECT_EQ(config["iMC"]["extra"], 1);
    EXPECT_TRUE(config.contains("rVC"));
    EXPECT_EQ(tweakables->m_GoldPrice, 4200);
    // The text is stored as the SDK delivered it, not as the merged result.
    EXPECT_EQ(remote->GetSaveData().GetAppConfiguration(), m_SDKAppConfiguration);
    EXPECT_EQ(tweakables->m_RukoIslandHousePrice, (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(remote->GetSaveData().GetCDNURLConfiguration(), m_SDKList);

    // An error: not ready, no merged configuration, the list in force downloaded again, nothing stored.
    m_SDKList = List("AQUA2_ISLAND_UPGRADES", m_Server.Url("/island"));
    engine::NativeMessages::Send("SDKManager", "BackendConfiguration", "1");
    // The first hit came from the successful event, so the second one is the repeated download.
    ASSERT_TRUE(RunFramesUntil([&] { return HitCount("/sdk/island") == 2; }));
    EXPECT_FALSE(sdk->BackendConfigurationReady());
    EXPECT_TRUE(sdk->ApplicationConfig().is_null());
    EXPECT_EQ(remote->GetSaveData().GetCDNURLConfiguration(), List("AQUA2_ISLAND_UPGRADES", m_Server.Url("/sdk/island")));
    EXPECT_EQ(HitCount("/island"), 0);

    // Before the game is wiped the monitor goes.
    sdk->GameWillBeWiped();
    // The monitor is checked one frame after the call, so that its removal has had time to take
    // effect.
    RunFrames(1);
    EXPECT_EQ(sdk->ConfigurationMonitor(), nullptr);
}

TEST_F(CDNDownloads, OverlayMergesObjectsAndReplacesEverythingElseWhole) {
    // Objects are merged member by member: a keeps x, its y becomes [3] and is not joined to [1,
    // 2], and w is added as null instead of removing something. Where either side is no object the
    // new value wins: b turns from a number into an object, c from an object into 5. The unknown
    // key d is added.
    nlohmann::json dict = nlohmann::json::parse(R"({"a": {"x": 1, "y": [1, 2]}, "b": 2, "c": {"z": 1}})");
    cSDKManager::OverlayDictionaryEntries(
        dict, nlohmann::json::parse(R"({"a": {"y": [3], "w": null}, "b": {"n": 1}, "c": 5, "d": "new"})"));
    EXPECT_EQ(dict, nlohmann::json::parse(R"({"a": {"x": 1, "y": [3], "w": null}, "b": {"n": 1}, "c": 5, "d": "new"})"));
}

}  // namespace
