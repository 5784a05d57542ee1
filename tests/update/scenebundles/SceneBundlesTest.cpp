// The per-scene bundles on a real "NativeAD" tree: record files, stand-in bundles that depend on
// each other and their manifest; one load per bundle, references shared within a scene, bundles
// shared across scenes, the asset cache, and the faults of the tree (a manifest or bundle that
// cannot be read, malformed record files).
#include <gtest/gtest.h>

#include <fstream>

#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/BundleFile.h"
#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Crypto.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"
#include "update/scenebundles/ABAssetBundleManager.h"
#include "update/scenebundles/PathUtil.h"

namespace {

namespace fs = std::filesystem;

const std::string kPrefabs = "ad/prefabs.assetbundle";  // needs shared, which needs atlas
const std::string kIcons = "ad/icons";                 // needs shared
const std::string kShared = "ad/shared";
const std::string kAtlas = "ad/atlas";

class SceneBundlesTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        m_Folder = PathUtil::GetAssetBundleOutPath();
        for (const std::string& name : {kPrefabs, kIcons, kShared, kAtlas})
            m_Bundles[name] = engine::BundleFile::Write({{engine::BundleAssetKind::Json, "food", R"({"of": ")" + name + R"("})"}});
        m_Dependencies = {{kPrefabs, {kShared}}, {kIcons, {kShared}}, {kShared, {kAtlas}}, {kAtlas, {}}};
    }

    void Write(const std::string& name, const std::string& bytes) {
        fs::create_directories((fs::path(m_Folder) / name).parent_path());
        std::ofstream(fs::path(m_Folder) / name, std::ios::binary) << bytes;
    }
    // The bundles, their manifest "NativeAD" and the record files of the scenes "AD" and "Shop".
    void WriteTree() {
        std::vector<engine::AssetBundleManifest::Bundle> listed;
        for (const auto& [name, bytes] : m_Bundles) {
            Write(name, bytes);
            listed.push_back({name, engine::Hash128::Of(engine::Crypto::Bytes(bytes)), m_Dependencies[name]});
        }
        Write("NativeAD", engine::BundleFile::Write({{engine::BundleAssetKind::Json, "AssetBundleManifest",
                                                      engine::AssetBundleManifest::ToJson(listed)}}));
        Write("ADRecord.txt", "2\r\nprefabs " + kPrefabs + "\r\nicons " + kIcons + "\r\nignored ad/ignored\r\n");
        Write("ShopRecord.txt", "1\nprefabs " + kPrefabs + "\n");
    }
    ABAssetBundleManager& Create() {
        m_Manager = engine::GameObject::Create("Adverts")->AddComponent<ABAssetBundleManager>();
        return *m_Manager;
    }
    static int Loaded() { return engine::AssetBundle::LoadedCount(); }

    std::string m_Folder;
    std::map<std::string, std::string> m_Bundles;
    std::map<std::string, std::vector<std::string>> m_Dependencies;
    ABAssetBundleManager* m_Manager = nullptr;
};

TEST_F(SceneBundlesTest, TheRecordFileMapsFoldersToBundlesAndTheAdvertsFolderIsLoadedAtOnce) {
    WriteTree();
    const int before = Loaded();
    ABAssetBundleManager& manager = Create();
    EXPECT_EQ(ABAssetBundleManager::Instance(), &manager);
    EXPECT_EQ(manager.GetBundleName("AD", "prefabs"), kPrefabs);
    EXPECT_EQ(manager.GetBundleName("AD", "icons"), kIcons);
    EXPECT_EQ(manager.GetBundleName("AD", "ignored"), std::nullopt);  // after the counted lines
    EXPECT_TRUE(manager.IsFinsh("AD", "prefabs"));
    EXPECT_FALSE(manager.IsFinsh("AD", "icons"));
    EXPECT_EQ(Loaded(), before + 4);  // the manifest, prefabs and both levels of what it needs

    std::vector<std::tuple<std::string, float, bool>> progress;
    EXPECT_TRUE(manager.LoadAssetBundle("AD", "icons", [&](const std::string& bundle, float p, bool usable) {
        progress.emplace_back(bundle, p, usable);
    }));
    EXPECT_EQ(progress, (std::vector<std::tuple<std::string, float, bool>>{{kIcons, 1.0f, true}}));
    EXPECT_FALSE(manager.LoadAssetBundle("AD", "ignored"));
}

TEST_F(SceneBundlesTest, IsFinshOfAnUnknownSceneIsFalseAndReadsNothing) {
    WriteTree();
    ABAssetBundleManager& manager = Create();
    EXPECT_FALSE(manager.IsFinsh("Shop", "prefabs"));
    EXPECT_FALSE(manager.HasScene("Shop"));
    EXPECT_FALSE(manager.IsFinsh("Nowhere", "prefabs"));
    EXPECT_FALSE(manager.HasScene("Nowhere"));
    EXPECT_FALSE(manager.IsFinsh("AD", "nothing"));
}

// Each bundle is read once however often it is asked for; another scene is handed the same one.
TEST_F(SceneBundlesTest, OneLoadPerBundleWithinAndAcrossScenes) {
    WriteTree();
    ABAssetBundleManager& manager = Create();
    const int loaded = Loaded();
    EXPECT_TRUE(manager.LoadAssetBundle("AD", "prefabs"));
    EXPECT_TRUE(manager.LoadAssetBundle("AD", "prefabs"));
    RunFrames(2);
    EXPECT_EQ(Loaded(), loaded);
    EXPECT_TRUE(manager.LoadAssetBundle("Shop", "prefabs"));
    EXPECT_TRUE(manager.IsFinsh("Shop", "prefabs"));
    EXPECT_EQ(Loaded(), loaded);
    EXPECT_EQ(manager.LoadAsset("Shop", "prefabs", "food"), manager.LoadAsset("AD", "prefabs", "food"));

    // A bundle another scene still holds stays loaded when one scene lets go of it.
    manager.DisposeAll("Shop");
    EXPECT_EQ(Loaded(), loaded);
    ASSERT_NE(manager.LoadAsset("AD", "prefabs", "food"), nullptr);
}

TEST_F(SceneBundlesTest, ABundleThatTwoOthersNeedGoesOnlyAfterBoth) {
    WriteTree();
    ABAssetBundleManager& manager = Create();
    const int base = Loaded() - 3;  // without prefabs, shared and atlas
    ASSERT_TRUE(manager.LoadAssetBundle("AD", "icons"));
    EXPECT_EQ(Loaded(), base + 4);
    manager.Dispose("AD", "prefabs");
    EXPECT_EQ(Loaded(), base + 3);  // icons, shared, atlas
    EXPECT_TRUE(manager.IsFinsh("AD", "icons"));
    EXPECT_NE(manager.LoadAsset("AD", "icons", "food"), nullptr);
    manager.Dispose("AD", "icons");
    EXPECT_EQ(Loaded(), base);
    EXPECT_FALSE(manager.IsFinsh("AD", "icons"));
    // Disposed of, a folder can be loaded again.
    ASSERT_TRUE(manager.LoadAssetBundle("AD", "prefabs"));
    EXPECT_TRUE(manager.IsFinsh("AD", "prefabs"));
    EXPECT_EQ(Loaded(), base + 3);
}

TEST_F(SceneBundlesTest, TheCacheAnswersTheSameObjectAndAMissingAssetIsNull) {
    WriteTree();
    ABAssetBundleManager& manager = Create();
    const std::shared_ptr<engine::TextAsset> first = manager.LoadAsset("AD", "prefabs", "food");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), R"({"of": ")" + kPrefabs + R"("})");
    EXPECT_EQ(manager.LoadAsset("AD", "prefabs", "food"), first);
    EXPECT_EQ(manager.LoadAssetWithSubAssets("AD", "prefabs", "food"), (std::vector<std::shared_ptr<engine::TextAsset>>{first}));
    EXPECT_EQ(manager.LoadAllAssets("AD", "prefabs").size(), 1u);
    testing_support::LogCapture log;
    EXPECT_EQ(manager.LoadAsset("AD", "prefabs", "drink"), nullptr);
    EXPECT_EQ(log.Count("当前资源包里不包括 drink 资源"), 1);
    EXPECT_EQ(manager.LoadAsset("AD", "icons", "food"), nullptr);  // not requested
    EXPECT_EQ(manager.LoadAsset("Nowhere", "prefabs", "food"), nullptr);
    // Asked with a progress callback, an absent bundle is requested and answered later.
    EXPECT_EQ(manager.LoadAsset("AD", "icons", "food", [](const std::string&, float, bool) {}), nullptr);
    EXPECT_NE(manager.LoadAsset("AD", "icons", "food"), nullptr);
}

struct BrokenFile {
    const char* name;
    const char* file;
    const char* bytes;  // null: the file is removed
};

class SceneBundlesBroken : public SceneBundlesTest, public testing::WithParamInterface<BrokenFile> {};

// A manifest or bundle that cannot be read fails the loads that wait for it, with a line; no
// load waits for ever.
TEST_P(SceneBundlesBroken, TheWaitingLoadsFailInsteadOfHanging) {
    const BrokenFile& c = GetParam();
    WriteTree();
    const std::string file = c.file == std::string("bundle") ? kPrefabs : c.file;
    if (c.bytes) Write(file, c.bytes);
    else fs::remove(fs::path(m_Folder) / file);
    testing_support::LogCapture log;
    ABAssetBundleManager& manager = Create();
    RunFrames(3);
    EXPECT_TRUE(manager.IsFailed("AD", "prefabs"));
    EXPECT_FALSE(manager.IsFinsh("AD", "prefabs"));
    EXPECT_EQ(manager.LoadAsset("AD", "prefabs", "food"), nullptr);
    EXPECT_EQ(log.Count("The bundle " + kPrefabs + " of the scene AD cannot be loaded"), 1);
    const bool manifestBroken = file == "NativeAD";
    EXPECT_EQ(log.Count("加载Manifest文件出错 : "), manifestBroken ? 1 : 0);
    // Another folder fails as well when the manifest is broken, and loads when only a bundle is.
    manager.LoadAssetBundle("AD", "icons");
    EXPECT_EQ(manager.IsFinsh("AD", "icons"), !manifestBroken);
    EXPECT_EQ(manager.IsFailed("AD", "icons"), manifestBroken);
    EXPECT_EQ(log.Count("加载Manifest文件出错 : "), manifestBroken ? 1 : 0);  // read once
}

INSTANTIATE_TEST_SUITE_P(Files, SceneBundlesBroken,
                         testing::Values(BrokenFile{"NoManifest", "NativeAD", nullptr},
                                         BrokenFile{"ManifestNotABundle", "NativeAD", "not a bundle"},
                                         BrokenFile{"NoBundleFile", "bundle", nullptr},
                                         BrokenFile{"BundleNotABundle", "bundle", "JRBUNDLE but no more"}),
                         [](const testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

struct RecordCase {
    const char* name;
    const char* text;  // null: no record file
    const char* line;
};

class SceneBundlesRecord : public SceneBundlesTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(SceneBundlesRecord, AMalformedRecordFileIsOneLineAndNoScene) {
    const RecordCase& c = GetParam();
    WriteTree();
    fs::remove(fs::path(m_Folder) / "ShopRecord.txt");
    if (c.text) Write("ShopRecord.txt", c.text);
    ABAssetBundleManager& manager = Create();
    testing_support::LogCapture log;
    EXPECT_FALSE(manager.LoadAssetBundle("Shop", "prefabs"));
    EXPECT_EQ(manager.LoadAsset("Shop", "prefabs", "food"), nullptr);
    EXPECT_FALSE(manager.HasScene("Shop"));
    const std::vector<std::string> errors = log.Lines(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((fs::path(m_Folder) / "ShopRecord.txt").string() + ", " + c.line), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Records, SceneBundlesRecord,
    testing::Values(RecordCase{"Missing", nullptr, "line 0"}, RecordCase{"Empty", "", "line 1"},
                    RecordCase{"CountNotANumber", "two\nprefabs a\nicons b\n", "line 1"},
                    RecordCase{"NegativeCount", "-1\n", "line 1"},
                    RecordCase{"FewerLinesThanCounted", "3\nprefabs a\nicons b\n", "line 4"},
                    RecordCase{"NoBundleName", "1\nprefabs\n", "line 2"},
                    RecordCase{"EmptyBundleName", "1\nprefabs \n", "line 2"},
                    RecordCase{"NameLeavesTheFolder", "2\nicons b\nprefabs ../../x\n", "line 3"},
                    RecordCase{"AbsoluteName", "1\nprefabs /etc/passwd\n", "line 2"},
                    RecordCase{"FolderTwice", "2\nprefabs a\nprefabs b\n", "line 3"}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

}  // namespace
