// The bundle-list downloader against the loopback server, which counts every request: the
// channels it works on, the version comparison, the file list with its MD5s, and the names and
// bodies it refuses.
#include <gtest/gtest.h>

#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/BundleFile.h"
#include "engine/java/JavaRuntime.h"
#include "engine/objects/GameObject.h"
#include "platform/sdk/VmSDK.h"
#include "publisher/channel/ChannelInfo.h"
#include "publisher/common/TsrDebug.h"
#include "tests/support/LogCapture.h"
#include "engine/utilities/Crypto.h"
#include "tests/update/UpdateFixture.h"
#include "update/downloader/DownloadABCtrl.h"
#include "update/loaders/TessarResourceLoader.h"
#include "update/loaders/TsrABResourceLoader.h"
#include "update/scenebundles/ABAssetBundleManager.h"
#include "update/scenebundles/PathUtil.h"

namespace update_test {
namespace {

namespace fs = std::filesystem;

const std::string kPrefabs = "ad/prefabs.assetbundle";

class DownloadABCtrlTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        // The prefabs entry has to be in the map before the "NativeAD" bundle is built, because
        // the manifest inside that bundle holds the hash of these bytes.
        m_Files = {{kPrefabs, engine::BundleFile::Write({{engine::BundleAssetKind::Json, "food", R"({"food": 1})"}})},
                   {"ADRecord.txt", "1\nprefabs " + kPrefabs + "\n"}};
        m_Files["NativeAD"] = engine::BundleFile::Write(
            {{engine::BundleAssetKind::Json, "AssetBundleManifest",
              engine::AssetBundleManifest::ToJson({{kPrefabs, engine::Hash128::Of(engine::Crypto::Bytes(m_Files[kPrefabs])), {}}})}});
        // Each line of the list is the name, a "|", the MD5 and CRLF. The map sorts upper case
        // first, so the order is "ADRecord.txt", "NativeAD", then the prefabs bundle.
        for (const auto& [name, bytes] : m_Files) {
            Publish(name, bytes);
            m_List += name + "|" + Md5Hex(bytes) + "\r\n";
        }
        // The ".meta" file is listed with its right MD5 and is on the server, so a GET count of 0
        // later means that it was skipped, not that it was missing.
        m_List += kPrefabs + ".meta|" + Md5Hex("meta") + "\r\n";
        Publish(kPrefabs + ".meta", "meta");
        Publish("files.txt", m_List);
        Publish("ver.txt", "version:1.3.0\r\n");
        m_Folder = PathUtil::GetAssetBundleOutPath();
        TsrDebug::SetEnabled(false);  // the engine log holds the downloader's own lines alone
    }

    // The edition's host reports the channel and the build kind; the channel information is read.
    void Host(const std::string& channel, const std::string& build = "release") {
        m_Channel = channel;
        m_Build = build;
        engine::JavaRuntime::Define(VmSDK::EditionBridgeClassName())
            .AddStaticMethod("getChannel", "()Ljava/lang/String;", [this](auto&, auto) { return engine::JavaValue(m_Channel); })
            .AddStaticMethod("getVersion", "()Ljava/lang/String;", [this](auto&, auto) { return engine::JavaValue(m_Build); })
            .AddStaticMethod("getPhoneBang", "()Ljava/lang/String;", [](auto&, auto) { return engine::JavaValue(std::string()); });
    }
    DownloadABCtrl& Start() {
        m_Ctrl = engine::GameObject::Create("NativeAdverts")->AddComponent<DownloadABCtrl>();
        // Two frames pass with the component alive and the channel unknown. Initialising
        // ChannelInfo before the component was added would leave this waiting untested.
        RunFrames(2);
        EXPECT_EQ(RequestCount(), 0);  // nothing before the channel information is in
        ChannelInfo::INSTANCE().init();
        return *m_Ctrl;
    }
    // An error line ends the wait as well, so a refused list does not run into the time limit. The
    // capture has to exist before Start(), or early lines would be missed.
    bool RunUntilDoneOrFailed(testing_support::LogCapture& log) {
        return RunUntil([&] { return m_Ctrl->UpdateDone || !log.Lines(engine::LogType::Error).empty(); });
    }
    fs::path Local(const std::string& name) const { return fs::path(m_Folder) / name; }
    // The manager is expected on the same game object as the downloader.
    bool HasBundleManager() const { return m_Ctrl->gameObject().GetComponent<ABAssetBundleManager>() != nullptr; }

    std::map<std::string, std::string> m_Files;
    std::string m_List;  // files.txt, CRLF lines
    std::string m_Channel;
    std::string m_Build;
    std::string m_Folder;
    DownloadABCtrl* m_Ctrl = nullptr;
};

struct BuildCase {
    const char* name;
    const char* build;
    const char* platform;
};

class DownloadABCtrlBuild : public DownloadABCtrlTest, public testing::WithParamInterface<BuildCase> {};

// No local "ver.txt": the query goes with "1.0" and every listed file but the ".meta" is fetched;
// then the per-scene bundle manager starts on the files.
TEST_P(DownloadABCtrlBuild, WithoutALocalVersionEveryListedFileIsFetched) {
    Host("vivo", GetParam().build);
    testing_support::LogCapture log;
    DownloadABCtrl& ctrl = Start();
    // The bundle manager's address line is itself an error and can be what ends the wait.
    // UpdateDone is asserted straight after, so it has to be set before the manager writes that
    // line.
    ASSERT_TRUE(RunUntilDoneOrFailed(log));
    EXPECT_TRUE(ctrl.UpdateDone);
    EXPECT_TRUE(ctrl.IsUpdateDone());
    // The platform id follows the build kind: 6 for "release", -1 for "debug".
    EXPECT_EQ(LastQuery(), std::string("/v2/games/updates?app_id=9&platform_id=") + GetParam().platform + "&version=1.0");
    // With no local version there is nothing to compare, so the remote version file is not asked
    // for.
    EXPECT_EQ(Gets("ver.txt"), 0);
    for (const auto& [name, bytes] : m_Files) {
        EXPECT_EQ(Gets(name), 1) << name;
        EXPECT_EQ(ReadFile(Local(name)), bytes) << name;
    }
    EXPECT_EQ(Gets(kPrefabs + ".meta"), 0);
    EXPECT_TRUE(fs::exists(Local("files.txt")));
    EXPECT_FALSE(fs::exists(Local("ver.txt")));  // never written
    ASSERT_TRUE(HasBundleManager());
    EXPECT_TRUE(ABAssetBundleManager::Instance()->IsFinsh("AD", "prefabs"));
    EXPECT_NE(dynamic_cast<TsrABResourceLoader*>(TessarResourceLoader::Instance()), nullptr);
    // The one error line is the manifest's address, which the bundle manager always writes.
    EXPECT_EQ(log.Lines(engine::LogType::Error), (std::vector<std::string>{"manifestPath url:file://" + m_Folder + "/NativeAD"}));
}

// The lambda gives the cases readable names. GoogleTest accepts only letters, digits and
// underscores there, so the ids "6" and "-1" are not used as names.
INSTANTIATE_TEST_SUITE_P(Builds, DownloadABCtrlBuild,
                         testing::Values(BuildCase{"Release", "release", "6"}, BuildCase{"Debug", "debug", "-1"}),
                         [](const testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

TEST_F(DownloadABCtrlTest, AFileWhoseMd5MatchesIsNotFetchedAgain) {
    for (const auto& [name, bytes] : m_Files) WriteFile(Local(name), bytes);
    // One of the three files is made stale after the loop, so the same run shows a matching file
    // being skipped and a differing one replaced. Without a local "ver.txt" the list is fetched in
    // any case.
    WriteFile(Local("ADRecord.txt"), "stale");
    Host("oppo");
    testing_support::LogCapture log;
    DownloadABCtrl& ctrl = Start();
    ASSERT_TRUE(RunUntilDoneOrFailed(log));
    EXPECT_TRUE(ctrl.UpdateDone);
    EXPECT_EQ(Gets(kPrefabs), 0);
    EXPECT_EQ(Gets("NativeAD"), 0);
    EXPECT_EQ(Gets("ADRecord.txt"), 1);
    EXPECT_EQ(ReadFile(Local("ADRecord.txt")), m_Files["ADRecord.txt"]);
}

// "fetched" tells whether the list and the files are requested; "needsNewApp" tells whether the
// log says that the app itself must be updated first.
struct VersionCase {
    const char* name;
    const char* remote;
    bool fetched;
    bool needsNewApp;
};

class DownloadABCtrlVersion : public DownloadABCtrlTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(DownloadABCtrlVersion, TheLocalVersionDecidesWhetherTheListIsFetched) {
    const VersionCase& c = GetParam();
    WriteFile(Local("ver.txt"), "version:1.2.3\n");
    Publish("ver.txt", c.remote);
    Host("uc");
    testing_support::LogCapture log;
    DownloadABCtrl& ctrl = Start();
    ASSERT_TRUE(RunUntilDoneOrFailed(log));
    EXPECT_EQ(ctrl.localVersionName, "1.2.3");
    EXPECT_EQ(LastQuery(), "/v2/games/updates?app_id=9&platform_id=6&version=1.2.3");
    // With a local version present, the remote one is fetched for the comparison.
    EXPECT_EQ(Gets("ver.txt"), 1);
    EXPECT_EQ(ctrl.NeedUpdate, c.fetched);
    EXPECT_EQ(Gets("files.txt"), c.fetched ? 1 : 0);
    EXPECT_EQ(Gets(kPrefabs), c.fetched ? 1 : 0);
    EXPECT_EQ(log.Count("需要更新版本才能热更"), c.needsNewApp ? 1 : 0);
    // The run also completes when nothing is fetched, and the bundle manager starts on the files
    // already in the folder.
    EXPECT_TRUE(ctrl.UpdateDone);
    EXPECT_TRUE(HasBundleManager());
    // The local version stays at 1.2.3 even after a successful fetch, so the next start compares
    // against the same number and relies on the MD5s to skip what is already there.
    EXPECT_EQ(ReadFile(Local("ver.txt")), "version:1.2.3\n");
}

// Against the local 1.2.3, a higher first number asks for a new app and fetches nothing, while a
// higher second or third number fetches. In 1.1.9 the lower second number decides, although 9 is
// more than 3. A line without "version:" counts as no update, even with 1.3.0 in it.
INSTANTIATE_TEST_SUITE_P(Versions, DownloadABCtrlVersion,
                         testing::Values(VersionCase{"NewApp", "version:2.0.0\n", false, true},
                                         VersionCase{"NewMinor", "version:1.3.0\r\n", true, false},
                                         VersionCase{"NewPatch", "version:1.2.4", true, false},
                                         VersionCase{"Same", "version:1.2.3", false, false},
                                         VersionCase{"Older", "version:1.1.9", false, false},
                                         VersionCase{"NoVersionLine", "name:1.3.0", false, false}),
                         [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST_F(DownloadABCtrlTest, AnotherChannelSendsNothing) {
    Host("xiaomi");
    DownloadABCtrl& ctrl = Start();
    // Nothing marks the end of a run that does no work, so a fixed number of frames passes before
    // the request count is read.
    RunFrames(30);
    EXPECT_EQ(RequestCount(), 0);
    // IsUpdateDone() answers true on a channel without updates, so code that waits for it is not
    // held up.
    EXPECT_TRUE(ctrl.IsUpdateDone());
    EXPECT_FALSE(HasBundleManager());
}

// With "line" set the list is wrong and the body right; with "served" set it is the reverse.
struct RefusedCase {
    const char* name;
    const char* line;      // replaces the bundle's line of files.txt
    const char* served;    // what the server sends for the bundle (null: its bytes)
    const char* logged;
};

class DownloadABCtrlRefused : public DownloadABCtrlTest, public testing::WithParamInterface<RefusedCase> {};

// A list or body that cannot be trusted ends the run: nothing lands outside "NativeAD", a body
// that does not match its MD5 is deleted, and the bundle manager is not added.
TEST_P(DownloadABCtrlRefused, TheRunFailsAndKeepsNothingUntrusted) {
    const RefusedCase& c = GetParam();
    std::string list = m_List;
    if (c.line) {
        // The "|" in the search keeps it off the ".meta" line, which begins with the same name.
        // The replacement stops before the CRLF, so the lines around it stay intact.
        const std::size_t at = list.find(kPrefabs + "|");
        list.replace(at, list.find("\r\n", at) - at, c.line);
    }
    Publish("files.txt", list);
    if (c.served) Publish(kPrefabs, c.served);
    Host("vivo");
    testing_support::LogCapture log;
    DownloadABCtrl& ctrl = Start();
    ASSERT_TRUE(RunUntilDoneOrFailed(log));
    // A few more frames give a late success, or a bundle manager added after the error, the chance
    // to show itself.
    RunFrames(5);
    EXPECT_FALSE(ctrl.UpdateDone);
    EXPECT_FALSE(ctrl.IsUpdateDone());
    EXPECT_FALSE(HasBundleManager());
    EXPECT_EQ(log.Count(c.logged), 1) << testing::PrintToString(log.Lines(engine::LogType::Error));
    EXPECT_FALSE(fs::exists(Local(kPrefabs)));
    EXPECT_FALSE(fs::exists(fs::path(m_Folder).parent_path() / "x"));
    // Both refused names, "../x" and "/tmp/x", end in "/x", so a request for either would be found
    // here.
    for (const Logged& r : Requests()) EXPECT_FALSE(r.path.ends_with("/x")) << r.path;
}

// The last two cases fail the same comparison from opposite sides: first the list's MD5 is wrong
// for a good body, then the body is wrong for a good MD5.
INSTANTIATE_TEST_SUITE_P(
    Lists, DownloadABCtrlRefused,
    testing::Values(RefusedCase{"NameLeavesTheFolder", "../x|0123456789abcdef0123456789abcdef", nullptr, "files.txt: the name \"../x\""},
                    RefusedCase{"AbsoluteName", "/tmp/x|0123456789abcdef0123456789abcdef", nullptr, "is absolute"},
                    RefusedCase{"NoMd5", "ad/prefabs.assetbundle", nullptr, "has no MD5"},
                    RefusedCase{"CorruptedBody", "ad/prefabs.assetbundle|0123456789abcdef0123456789abcdef", nullptr,
                                "does not match its MD5 in files.txt"},
                    RefusedCase{"BodyChangedOnTheWay", nullptr, "JRBUNDLE changed", "does not match its MD5 in files.txt"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace update_test
