// The bundle table, the staged installation, the set loads with their reference counts and the
// lookups of the bundle manager, on real folders.
#include <gtest/gtest.h>

#include "engine/bundles/BundleFile.h"
#include "engine/device/PlayerPrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/update/UpdateFixture.h"
#include "update/controller/AppInfo.h"

namespace update_test {
namespace {

using engine::LogType;

// The tests run a real manager over real folders. The usual order is to ship bundles with their
// manifest, call StartRun, wait for Init to build the bundle table, and only then load or look up.
// The helpers turn calls that answer through a callback into plain return values by running frames
// until the answer has come.
class AssetBundleManagerTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        // The name is the seed, so the four files differ in content and hash. The size matters
        // too: the static lookup further down computes its expected text length from these 200
        // bytes.
        for (const char* name : {"a", "b", "c", "d"}) m_Bundles[name] = BundleOfSize(name, 200);
    }

    // Ships bundles with their manifest.
    void ShipBundles(const std::vector<std::string>& names) {
        // The manifest has to be built from the very bytes that are shipped, because its hashes
        // are taken from them. A name missing from m_Bundles would silently be shipped as an empty
        // file, so new names must be filled in first.
        std::vector<std::pair<std::string, std::string>> listed;
        for (const std::string& name : names) {
            listed.emplace_back(name, m_Bundles[name]);
            Ship(name, m_Bundles[name]);
        }
        Ship("StreamingAssets", ManifestBundle(listed));
    }

    // InitRecord's answer, once it came.
    bool Init() {
        // -1 means no answer yet, so a false answer (0) ends the wait just as a true one (1) does.
        // A timeout fails the expectation and returns false.
        int answer = -1;
        m_Manager->InitRecord([&answer](bool ok) { answer = ok ? 1 : 0; });
        EXPECT_TRUE(RunUntil([&answer] { return answer >= 0; }));
        return answer == 1;
    }

    // The list is taken by value because LoadDynamicABundles may change the one it is given: it
    // empties it when the names are exactly those already loaded.
    bool LoadDynamic(std::vector<std::string> wanted) {
        int answer = -1;
        m_Manager->LoadDynamicABundles(wanted, [&answer](bool ok) { answer = ok ? 1 : 0; });
        EXPECT_TRUE(RunUntil([&answer] { return answer >= 0; }));
        return answer == 1;
    }

    // Keeps the manager's own order, so a comparison with the result checks order as well as names
    // and counts.
    std::vector<std::pair<std::string, int>> Dynamic() const {
        std::vector<std::pair<std::string, int>> records;
        for (const LoadedBundleInfo& record : m_Manager->dynamicBundles()) records.emplace_back(record.name, record.count);
        return records;
    }

    std::map<std::string, std::string> m_Bundles;
};

TEST_F(AssetBundleManagerTest, EachBundleIsReadFromTheCopyItsHashNames) {
    ShipBundles({"a", "b", "c"});
    StartRun();
    ASSERT_TRUE(Init());
    const auto& shipped = m_Manager->allBundleInfo();
    ASSERT_EQ(shipped.size(), 3u);  // no persistent manifest: everything from S
    for (const AssetBundleInfo& record : shipped) EXPECT_FALSE(record.isPersistent) << record.name;

    // An update installed b anew and d; a with the shipped hash; c only S lists.
    WriteFile(P() / "StreamingAssets", ManifestBundle({{"a", m_Bundles["a"]}, {"b", "b, updated"}, {"d", m_Bundles["d"]}}));
    KillRun();
    StartRun();
    ASSERT_TRUE(Init());
    // Fetched again because KillRun destroyed the first manager together with the table that the
    // earlier reference pointed to.
    const auto& table = m_Manager->allBundleInfo();
    // Both manifests list a with one hash, so it stays with S. The hash of b differs and d is
    // listed only in P, so both come from P. Only the persistent manifest decides which names
    // exist, so c drops out: three records, not four.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].name, "a");
    EXPECT_FALSE(table[0].isPersistent);
    EXPECT_EQ(table[1].name, "b");
    EXPECT_TRUE(table[1].isPersistent);
    EXPECT_EQ(table[2].name, "d");
    EXPECT_TRUE(table[2].isPersistent);
}

TEST_F(AssetBundleManagerTest, AFlagWithoutStagingIsClearedAndVerIsWritten) {
    ShipBundles({"a"});
    engine::PlayerPrefs::SetInt("InstallReady", 1);
    StartRun();
    ASSERT_TRUE(Init());
    // Nothing was put into T, so there is nothing to move and the flag must not survive into the
    // next run.
    EXPECT_EQ(InstallReady(), 0);
    EXPECT_EQ(ReadFile(P() / "ver"), "0.0,none\n");  // no configuration was fetched in this run
    EXPECT_EQ(m_Manager->allBundleInfo().size(), 1u);
}

TEST_F(AssetBundleManagerTest, AFailedInstallationAnswersFalseOnceAndWaitsForTheNextRun) {
    ShipBundles({"a"});
    WriteFile(T() / "a", "staged");
    // Makes "a" a folder with a file in it at the very path where the staged file "a" has to go,
    // which forces the move to fail.
    WriteFile(P() / "a" / "in-the-way", "a folder where the file goes");
    engine::PlayerPrefs::SetInt("InstallReady", 1);
    StartRun();
    testing_support::LogCapture log;
    EXPECT_FALSE(Init());
    ASSERT_EQ(log.Lines(LogType::Error).size(), 1u);
    // A match at position 0 means the line starts with this text; the rest of the message is left
    // open.
    EXPECT_EQ(log.Lines(LogType::Error)[0].rfind("move update file fail - ", 0), 0u);
    // The flag stays set and the staged file stays in T, so a later run still has all it needs to
    // install.
    EXPECT_EQ(InstallReady(), 1);

    EXPECT_TRUE(Init());  // not tried again in this run: on to the table
    EXPECT_EQ(ReadFile(T() / "a"), "staged");
    EXPECT_EQ(InstallReady(), 1);
    EXPECT_EQ(m_Manager->allBundleInfo().size(), 1u);
}

TEST_F(AssetBundleManagerTest, StagedFilesMoveIntoTheirSubfoldersAndNeverOutOfP) {
    ShipBundles({"a"});
    WriteFile(T() / "texture" / "ui" / "common", "common");
    // The manifest is staged like any other file and moves along with the bundle. Once in P it
    // replaces the shipped list, which is why the table then holds the nested bundle alone and no
    // longer a.
    WriteFile(T() / "StreamingAssets", ManifestBundle({{"texture/ui/common", "common"}}));
    engine::PlayerPrefs::SetInt("InstallReady", 1);
    StartRun();
    ASSERT_TRUE(Init());
    EXPECT_EQ(ReadFile(P() / "texture" / "ui" / "common"), "common");
    EXPECT_FALSE(std::filesystem::exists(T() / "texture" / "ui" / "common"));
    ASSERT_EQ(m_Manager->allBundleInfo().size(), 1u);
    EXPECT_TRUE(m_Manager->allBundleInfo()[0].isPersistent);
    // The default of 7 tells a stored 0 apart from a preference that is missing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("InstallReady", 7), 0);
}

TEST_F(AssetBundleManagerTest, AnUnreadableShippedManifestLeavesTheTableEmpty) {
    Ship("StreamingAssets", "not a bundle");
    StartRun();
    testing_support::LogCapture log;
    // The answer is still true: an unreadable manifest is logged and leaves lookups without a
    // result, but it does not fail the initialisation.
    EXPECT_TRUE(Init());
    EXPECT_TRUE(m_Manager->allBundleInfo().empty());
    EXPECT_TRUE(log.Contains("cann't load local manifest"));
    EXPECT_FALSE(m_Manager->FindResourceByAll("a"));
}

TEST_F(AssetBundleManagerTest, SwitchedOffTheStagingIsStillInstalledButNoTableIsBuilt) {
    ShipBundles({"a"});
    WriteFile(T() / "a", "staged");
    engine::PlayerPrefs::SetInt("InstallReady", 1);
    UpdateManager::SetDisableUpdateForTests(true);
    StartRun();
    // Init is not used here because it runs frames while it waits, which would hide whether the
    // answer came within the call itself.
    bool answered = false;
    m_Manager->InitRecord([&answered](bool ok) { answered = ok; });
    EXPECT_TRUE(answered);  // at once
    EXPECT_EQ(ReadFile(P() / "a"), "staged");
    EXPECT_EQ(InstallReady(), 0);
    // A few frames give a table built late the chance to show up before it is checked to be empty.
    RunFrames(3);
    EXPECT_TRUE(m_Manager->allBundleInfo().empty());
    EXPECT_FALSE(m_Manager->FindResourceByAll("a"));
}

TEST_F(AssetBundleManagerTest, ASetLoadSkipsUnknownNamesAndStopsAtTheFirstBadBundle) {
    ShipBundles({"a", "b", "c"});
    StartRun();
    ASSERT_TRUE(Init());
    testing_support::LogCapture log;
    EXPECT_TRUE(LoadDynamic({"unknown", "a"}));
    // Comparing the whole list shows that the unknown name is the only error, while the answer
    // stays true and a is loaded.
    EXPECT_EQ(log.Lines(LogType::Error), (std::vector<std::string>{"cann't find Bundle：unknown"}));
    EXPECT_EQ(Dynamic(), (std::vector<std::pair<std::string, int>>{{"a", 0}}));
    EXPECT_FLOAT_EQ(m_Manager->assetLoadProgress, 1.0f);

    // The second of three cannot be read: false, the first stays, the third is never tried.
    m_Manager->UnloadDynamic();
    // Damaged after Init, so the table still lists b and the load fails on reading the file, not
    // on finding the name.
    Ship("b", "damaged");
    log.Clear();
    EXPECT_FALSE(LoadDynamic({"a", "b", "c"}));
    EXPECT_EQ(Dynamic(), (std::vector<std::pair<std::string, int>>{{"a", 0}}));
    EXPECT_TRUE(log.Contains("cann't conver to AssetBundle：b"));
    // The full-width colon is needed, since a bare "c" would also match the "cann't" of the other
    // messages.
    EXPECT_FALSE(log.Contains("：c"));
}

TEST_F(AssetBundleManagerTest, ReferenceCountsFollowTheLookups) {
    ShipBundles({"a", "b", "c", "d"});
    StartRun();
    ASSERT_TRUE(Init());
    ASSERT_TRUE(LoadDynamic({"a", "b"}));
    EXPECT_EQ(Dynamic(), (std::vector<std::pair<std::string, int>>{{"a", 0}, {"b", 0}}));  // a set load counts 0
    // The lookup raises a from 0 to 1. The pointer is kept so that the bundle object can still be
    // questioned after the manager has dropped its record.
    const std::shared_ptr<engine::AssetBundle> a = m_Manager->FindInDynamicList("a");
    m_Manager->FindBundle("b");
    m_Manager->FindBundle("b");
    EXPECT_EQ(Dynamic(), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));

    // Exactly the loaded names: nothing is loaded or released, the answer comes at once.
    std::vector<std::string> same{"a", "b"};
    // No frames are run before the check, so an answer that came later would fail it. The counts
    // compared below must be untouched.
    bool answered = false;
    m_Manager->LoadDynamicABundles(same, [&answered](bool ok) { answered = ok; });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(same.empty());
    EXPECT_EQ(Dynamic(), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));

    // Leaving the wanted list: a (count 1) is unloaded and goes, b (count 2) stays with 1.
    ASSERT_TRUE(LoadDynamic({}));
    EXPECT_EQ(Dynamic(), (std::vector<std::pair<std::string, int>>{{"b", 1}}));
    // This pointer keeps the object alive, so a false here proves that the bundle was really
    // unloaded and not merely forgotten.
    EXPECT_FALSE(a->loaded());

    // An on-demand load counts 1, each lookup through the dynamic set one more.
    ASSERT_TRUE(m_Manager->FindResourceByAll("c"));
    ASSERT_TRUE(m_Manager->LoadResource<engine::TextAsset>("c", "data"));
    EXPECT_EQ(Dynamic(), (std::vector<std::pair<std::string, int>>{{"b", 1}, {"c", 2}}));

    // A lookup that hits the static set counts nothing.
    bool loadedStatic = false;
    m_Manager->LoadStaticABundles({"d"}, [&loadedStatic](bool ok) { loadedStatic = ok; });
    ASSERT_TRUE(RunUntil([&loadedStatic] { return loadedStatic; }));
    // The text is 200 - 31 = 169 characters long, so a new bundle size in SetUp changes this
    // number. The asset is asked for in capitals here and in small letters for c, and both are
    // found.
    EXPECT_EQ(m_Manager->LoadResource<engine::TextAsset>("d", "DATA")->text().size(), 200u - 31u);
    EXPECT_EQ(m_Manager->staticBundles().at(0).count, 0);
    EXPECT_EQ(Dynamic().size(), 2u);

    testing_support::LogCapture log;
    EXPECT_FALSE(m_Manager->LoadResourceByAll<engine::TextAsset>("zzz", "data"));
    EXPECT_TRUE(log.Contains("no find AssetBundle：zzz"));

    // b stood at 1 and goes, while c, which is not named, keeps its 2.
    m_Manager->UnloadAssetBundles({"b"});
    EXPECT_EQ(Dynamic(), (std::vector<std::pair<std::string, int>>{{"c", 2}}));
    // Takes one reference from c, 2 to 1, so it stays loaded.
    m_Manager->UnloadUnusedABundle();
    EXPECT_EQ(Dynamic(), (std::vector<std::pair<std::string, int>>{{"c", 1}}));
    // Empties both sets whatever the counts are: c still stands at 1 here.
    m_Manager->ClearBundle();
    EXPECT_TRUE(m_Manager->dynamicBundles().empty());
    EXPECT_TRUE(m_Manager->staticBundles().empty());
}

TEST_F(AssetBundleManagerTest, ResumableLookupsAndMusicAnswerLater) {
    // The bundle name is in small letters although the clip is called "Theme", because LoadMusic
    // looks for folder and clip name in lower case, as the "music/missing" message below shows.
    m_Bundles["music/theme"] = engine::BundleFile::Write({{engine::BundleAssetKind::AudioClip, "Theme", R"({"length": 3})"}});
    ShipBundles({"a", "music/theme"});
    StartRun();
    ASSERT_TRUE(Init());

    std::shared_ptr<engine::TextAsset> text;
    bool answered = false;
    m_Manager->AsyncLoadResourceByAll<engine::TextAsset>("a", "data", [&](std::shared_ptr<engine::TextAsset> found) {
        text = found;
        answered = true;
    });
    // Must be checked before any frame runs, as the point is that the call returns without having
    // answered.
    EXPECT_FALSE(answered);
    ASSERT_TRUE(RunUntil([&answered] { return answered; }));
    ASSERT_TRUE(text);
    EXPECT_EQ(Dynamic(), (std::vector<std::pair<std::string, int>>{{"a", 1}}));

    // Taken after a was loaded, so a is part of the number and only the music bundle can change
    // it.
    const int bundlesBefore = engine::AssetBundle::LoadedCount();
    std::shared_ptr<engine::AudioClip> clip;
    answered = false;
    m_Manager->LoadMusic("music", "Theme", [&](std::shared_ptr<engine::AudioClip> found) {
        clip = found;
        answered = true;
    });
    ASSERT_TRUE(RunUntil([&answered] { return answered; }));
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f);
    EXPECT_EQ(engine::AssetBundle::LoadedCount(), bundlesBefore);  // the bundle went again
    // Still only a: music does not enter the dynamic set.
    EXPECT_EQ(Dynamic().size(), 1u);

    testing_support::LogCapture log;
    answered = false;
    m_Manager->LoadMusic("music", "Missing", [&](std::shared_ptr<engine::AudioClip> found) {
        clip = found;
        answered = true;
    });
    ASSERT_TRUE(RunUntil([&answered] { return answered; }));
    // The clip still held the theme from the call before, so null here means that the failed
    // search really answered with nothing.
    EXPECT_FALSE(clip);
    EXPECT_TRUE(log.Contains("cann't find Bundle：music/missing"));
}

}  // namespace
}  // namespace update_test
