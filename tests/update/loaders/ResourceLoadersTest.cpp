// The publisher's resource loaders: which ids BindControll looks up in which bundle, the switch
// that keeps every id on the built-in resources, the bundle loader on a real bundle table, and
// the built-in loaders on a real assets folder.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/bundles/BundleFile.h"
#include "engine/objects/Application.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "tests/update/UpdateFixture.h"
#include "update/loaders/ABResourceLoader.h"
#include "update/loaders/EditorResourceLoader.h"
#include "update/loaders/TsrABResourceLoader.h"
#include "update/loaders/TsrEditorResourceLoader.h"

namespace update_test {

// A loader that notes what it is asked for and answers an asset named after it.
class NotingLoader : public TsrResourceLoader {
public:
    // The other two methods go through this one, so a lookup leaves exactly one entry in "asked",
    // whichever method the caller chose.
    std::shared_ptr<engine::TextAsset> LoadResource(const std::string& bundle, const std::string& asset) override {
        asked.emplace_back(bundle, asset);
        return std::make_shared<engine::TextAsset>(asset, engine::BundleAssetKind::Text, bundle);
    }
    void AsyncLoadResourceByAll(const std::string& bundle, const std::string& asset, AssetCallback callback) override {
        // Answers before it returns, so no frames have to run.
        callback(LoadResource(bundle, asset));
    }
    std::shared_ptr<engine::TextAsset> LoadResourceByAll(const std::string& bundle, const std::string& asset) override {
        return LoadResource(bundle, asset);
    }
    std::vector<std::pair<std::string, std::string>> asked;
};

}  // namespace update_test

JETRACE_COMPONENT_NAMED(update_test::NotingLoader, "NotingLoader")

namespace update_test {
namespace {

namespace fs = std::filesystem;

struct IdCase {
    const char* id;
    const char* bundle;  // null: never looked up in a bundle
    const char* asset;
};

// An id is split at its last "/". The part before it, in lower case, is the bundle and the part
// after it is the asset, which must start with "tsr_". So "Prefab/MainUI/tsr_Big" becomes bundle
// "prefab/mainui" and asset "tsr_Big".
const IdCase kIds[] = {
    {"prefab/mainui/common/tsr_btn_Common", "prefab/mainui/common", "tsr_btn_Common"},
    {"Purchase/tsr_ui_PurchasePanelLogin", "purchase", "tsr_ui_PurchasePanelLogin"},
    {"Prefab/MainUI/tsr_Big", "prefab/mainui", "tsr_Big"},  // the folder is lower-cased, the asset kept
    {"tsr_dune_Main", nullptr, nullptr},                      // no folder
    {"/tsr_dune_Main", nullptr, nullptr},                     // the only "/" is the first character
    {"Purchase/TSR_ui_PurchasePanelLogin", nullptr, nullptr},  // the prefix is case-sensitive
    {"Purchase/ui_tsr_PurchasePanelLogin", nullptr, nullptr},
    {"tsr_a/ui_b", nullptr, nullptr},  // the prefix belongs to the asset, not the folder
};

class ResourceLoadersTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        m_Screen = engine::GameObject::Create("Screen")->AddComponent<RecordingUpdater>();
        m_Loader = engine::GameObject::Create("Loaders")->AddComponent<NotingLoader>();
    }
    void TearDown() override {
        // The manager was given references to m_Screen, so it is destroyed before the base class
        // takes the world and its components down.
        m_Update.reset();
        UpdateFixture::TearDown();
    }
    // The recording component fills both roles that the constructor asks for.
    void MakeManager() { m_Update = std::make_unique<UpdateManager>(*m_Screen, *m_Screen); }

    RecordingUpdater* m_Screen = nullptr;
    NotingLoader* m_Loader = nullptr;
};

TEST_F(ResourceLoadersTest, AnIdNamesTheBundleAndAssetItIsLookedUpIn) {
    MakeManager();  // updates on (the fixture's setting)
    for (const IdCase& c : kIds) {
        // The record is cleared for each id, so that the comparison below sees this lookup alone.
        m_Loader->asked.clear();
        const std::shared_ptr<engine::TextAsset> found = TsrResourceLoader::BindControll(c.id);
        if (!c.bundle) {
            EXPECT_EQ(found, nullptr) << c.id;
            EXPECT_TRUE(m_Loader->asked.empty()) << c.id;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.id;
        EXPECT_EQ(m_Loader->asked, (std::vector<std::pair<std::string, std::string>>{{c.bundle, c.asset}})) << c.id;
    }
}

TEST_F(ResourceLoadersTest, WithUpdatesOffOrNoManagerEveryIdGivesNull) {
    // The first id is one that is found when updates are on, so the null comes from the missing
    // manager and not from the id.
    EXPECT_EQ(TsrResourceLoader::BindControll(kIds[0].id), nullptr);  // no UpdateManager yet
    MakeManager();
    UpdateManager::SetDisableUpdateForTests(true);
    for (const IdCase& c : kIds) EXPECT_EQ(TsrResourceLoader::BindControll(c.id), nullptr) << c.id;
    // The loader was not asked at all: the switch takes effect before the lookup, not on its
    // result.
    EXPECT_TRUE(m_Loader->asked.empty());
}

// The edition's loader on "AssetBundleHub" reads the bundle the table names, loaded on demand.
TEST_F(ResourceLoadersTest, TheBundleLoaderReadsTheAssetFromItsBundle) {
    const std::string bundle = engine::BundleFile::Write({{engine::BundleAssetKind::Json, "tsr_btn_Common", R"({"button": 1})"}});
    Ship("prefab/mainui/common", bundle);
    // The manifest is made from the same bytes that were shipped, so its hash matches the file.
    Ship("StreamingAssets", ManifestBundle({{"prefab/mainui/common", bundle}}));
    StartRun();
    // SetUp() has already added a NotingLoader. The JSON text expected below can only come from
    // the bundle, so it also shows that the loader added later is the one in use.
    m_Manager->gameObject().AddComponent<ABResourceLoader>();
    bool built = false;
    // The bundle table is built over several frames, and the lookups below need it complete to
    // find the bundle by name.
    m_Manager->InitRecord([&built](bool ok) { built = ok; });
    ASSERT_TRUE(RunUntil([&built] { return built; }));
    const std::shared_ptr<engine::TextAsset> found = TsrResourceLoader::BindControll("Prefab/MainUI/Common/tsr_btn_Common");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(), R"({"button": 1})");
    EXPECT_EQ(TsrResourceLoader::BindControll("Prefab/MainUI/Common/tsr_missing"), nullptr);
    EXPECT_EQ(TsrResourceLoader::BindControll("prefab/other/tsr_btn_Common"), nullptr);  // no such bundle
    // Three lookups leave one loaded bundle: the second lookup in the same bundle does not add
    // another, and the unknown bundle leaves no entry.
    ASSERT_EQ(m_Manager->dynamicBundles().size(), 1u);
    EXPECT_EQ(m_Manager->dynamicBundles()[0].name, "prefab/mainui/common");
}

class BuiltInLoaders : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The assets path belongs to the whole process, so it is saved here and put back in
        // TearDown() for the tests that follow.
        m_Original = engine::Application::AssetsPath();
        Write("prefab/mainui/common/tsr_btn_Common.json", R"({"built": "in"})");
        Write("HotUpdate/AD/prefabs/Parent_VIVO_UC.json", R"({"advert": "parent"})");
        engine::Application::SetAssetsPath(m_Assets.Path());
        // Cleared after the path is changed, so that assets cached from the previous folder are
        // not returned for the same names.
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Application::SetAssetsPath(m_Original);
        WorldFixture::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((m_Assets.Path() / name).parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a loader reads it.
        std::ofstream(m_Assets.Path() / name) << text;
    }
    testing_support::TempDir m_Assets;
    fs::path m_Original;
};

TEST_F(BuiltInLoaders, TheEditorLoadersReadBundleSlashAssetAndTheHotUpdateFolder) {
    engine::GameObject* holder = engine::GameObject::Create("Loaders");
    auto* editor = holder->AddComponent<EditorResourceLoader>();
    auto* adverts = holder->AddComponent<TsrEditorResourceLoader>();
    // The two families of loaders keep separate instances, so both can sit on one object without
    // replacing each other.
    EXPECT_EQ(TsrResourceLoader::Instance(), editor);
    EXPECT_EQ(TessarResourceLoader::Instance(), adverts);
    const auto found = editor->LoadResource("prefab/mainui/common", "tsr_btn_Common");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(), R"({"built": "in"})");
    // The asset's name is the last part alone, without the bundle folder or the ".json" ending.
    EXPECT_EQ(found->name(), "tsr_btn_Common");
    std::shared_ptr<engine::TextAsset> later;
    editor->AsyncLoadResourceByAll("prefab/mainui/common", "tsr_btn_Common", [&later](auto asset) { later = asset; });
    EXPECT_NE(later, nullptr);  // at once
    // The asset lies one folder deeper, in "common", and the loader does not search below the
    // folder it is given.
    EXPECT_EQ(editor->LoadResourceByAll("prefab/mainui", "tsr_btn_Common"), nullptr);
    EXPECT_EQ(adverts->LoadResource("prefab/mainui/common", "tsr_btn_Common")->text(), R"({"built": "in"})");
    // The three arguments become a path below "HotUpdate": HotUpdate/AD/prefabs/Parent_VIVO_UC.
    EXPECT_EQ(adverts->LoadAsset("AD", "prefabs", "Parent_VIVO_UC")->text(), R"({"advert": "parent"})");
}

TEST_F(BuiltInLoaders, TheBundleAdvertLoaderTakesHotUpdateAssetsFromTheBuiltInResources) {
    auto* adverts = engine::GameObject::Create("Loaders")->AddComponent<TsrABResourceLoader>();
    // The number of loaded bundles is compared before and after, because the text alone would not
    // tell whether a bundle had been opened to get it.
    const int bundlesBefore = engine::AssetBundle::LoadedCount();
    const auto found = adverts->LoadAsset("AD", "prefabs", "Parent_VIVO_UC");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(), R"({"advert": "parent"})");
    EXPECT_EQ(engine::AssetBundle::LoadedCount(), bundlesBefore);
    EXPECT_EQ(adverts->LoadResource("prefab/mainui/common", "tsr_btn_Common"), nullptr);  // no bundle manager
}

TEST_F(BuiltInLoaders, TheProjectRootIsTheAssetsFolderWithoutItsName) {
    // The path is handled as text, so the folder need not exist. TearDown() restores the real one.
    engine::Application::SetAssetsPath("/games/jetrace/assets");
    EXPECT_EQ(TsrResourceLoader::ProjectRootPath(), "/games/jetrace");
}

}  // namespace
}  // namespace update_test
