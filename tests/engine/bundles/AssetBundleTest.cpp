/*
 * Builds bundles in memory with BundleFile::Write and reads them back through AssetBundle, from
 * memory, from a file at once, or from a file over several frames. One set of sample assets serves
 * most tests; the error test damages its bytes or writes faulty assets in its place. The fixture
 * gives the world whose frames drive the asynchronous requests and a temporary folder for the
 * files. The count of loaded bundles is shared by the process, so it is compared with a value
 * taken beforehand.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/bundles/AssetBundle.h"
#include "engine/objects/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// The order matters: one test compares the names in this order and another overwrites the kind of
// the first asset. The blob starts with a zero byte, so its length is passed along; built from the
// literal alone, the string would end at that zero and be empty.
std::vector<BundleEntry> SampleAssets() {
    return {{BundleAssetKind::Text, "Readme", "hello"},
            {BundleAssetKind::Json, "Layout", R"({"w": 3})"},
            {BundleAssetKind::Bytes, "blob", std::string("\0\1\2", 3)},
            {BundleAssetKind::AudioClip, "Theme", R"({"length": 2.5})"}};
}

// The span owns nothing and must not outlive the string. In Hash128::Of(Bytes("a")) the temporary
// string lives to the end of the full expression, which is long enough.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class AssetBundleTest : public testing_support::WorldFixture {
protected:
    // Binary mode keeps the bytes as they are, since newline translation on some platforms would
    // alter a bundle. The stream is a temporary, so the file is closed before its path is
    // returned.
    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = m_Folder.Path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    testing_support::TempDir m_Folder;
};

TEST_F(AssetBundleTest, AssetsAreFoundWhateverTheirLetterCase) {
    auto bundle = AssetBundle::LoadFromMemory(BundleFile::Write(SampleAssets()));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"Readme", "Layout", "blob", "Theme"}));
    auto readme = bundle->LoadAsset<TextAsset>("readme");
    ASSERT_TRUE(readme);
    EXPECT_EQ(readme->text(), "hello");
    EXPECT_EQ(readme, bundle->LoadAsset<TextAsset>("README"));  // one object per asset
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("layout")->kind(), BundleAssetKind::Json);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Blob")->bytes().size(), 3u);
    auto theme = bundle->LoadAsset<AudioClip>("theme");
    ASSERT_TRUE(theme);
    EXPECT_FLOAT_EQ(theme->length(), 2.5f);
    // A clip is no text, a text no clip, a missing name nothing.
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("Theme"));
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("Readme"));
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("absent"));
    // Text, JSON and bytes all come out as TextAsset and differ in kind(), which makes three; the
    // clip is the fourth asset.
    EXPECT_EQ(bundle->LoadAllAssets<TextAsset>().size(), 3u);
    EXPECT_EQ(bundle->LoadAllAssets<AudioClip>().size(), 1u);
}

TEST_F(AssetBundleTest, TheManifestListsBundlesHashesAndDependencies) {
    const Hash128 a = Hash128::Of(Bytes("a")), b = Hash128::Of(Bytes("b"));
    // The dependencies form a cycle: texture/ui/common needs materials/common, which needs mesh
    // and texture/ui/common again. A walk that did not remember where it had been would not end.
    const std::string manifest = AssetBundleManifest::ToJson(
        {{"texture/ui/common", a, {"materials/common"}}, {"materials/common", b, {"mesh", "texture/ui/common"}}, {"mesh", a, {}}});
    // The manifest asset is found under either spelling, as other assets are.
    for (const char* assetName : {"AssetBundleManifest", "assetbundlemanifest"}) {
        auto bundle = AssetBundle::LoadFromMemory(BundleFile::Write({{BundleAssetKind::Json, assetName, manifest}}));
        ASSERT_TRUE(bundle);
        auto loaded = bundle->LoadAsset<AssetBundleManifest>("assetbundlemanifest");
        ASSERT_TRUE(loaded) << assetName;
        EXPECT_EQ(loaded->GetAllAssetBundles(), (std::vector<std::string>{"texture/ui/common", "materials/common", "mesh"}));
        EXPECT_EQ(loaded->GetAssetBundleHash("materials/common"), b);
        EXPECT_FALSE(loaded->GetAssetBundleHash("absent").isValid());
        // Transitive, each once, a cycle back to the bundle left out.
        EXPECT_EQ(loaded->GetAllDependencies("texture/ui/common"), (std::vector<std::string>{"materials/common", "mesh"}));
    }
    EXPECT_EQ(Hash128::Parse(a.ToString()), a);
    EXPECT_EQ(a.ToString(), "0cc175b9c0f1b6a831c399e269772661");  // MD5 of "a"
    // One digit short, 31 instead of 32: the text is refused, not padded.
    EXPECT_FALSE(Hash128::Parse("0cc175b9c0f1b6a831c399e26977266").has_value());
}

TEST_F(AssetBundleTest, AFileLoadsAtOnceOrOverFramesWithProgress) {
    std::vector<BundleEntry> assets = SampleAssets();
    assets.push_back({BundleAssetKind::Bytes, "large", std::string(9u * 1024u * 1024u, 'x')});  // three frames' reads
    const auto file = WriteFile("big", BundleFile::Write(assets));

    auto now = AssetBundle::LoadFromFile(file);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->name(), file.string());

    auto request = AssetBundle::LoadFromFileAsync(file);
    // The first value is taken before any frame has run, so progress[1] is the state after the
    // first frame.
    std::vector<float> progress{request->progress()};
    int frames = 0;
    // The limit of 10 turns a load that does not finish into a failed test rather than an endless
    // loop.
    while (!request->isDone() && frames < 10) {
        World::Get().RunFrames(1);
        ++frames;
        progress.push_back(request->progress());
    }
    ASSERT_TRUE(request->assetBundle());
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // One of the three reading frames has passed, so the progress lies strictly between its two
    // ends.
    EXPECT_GT(progress[1], 0.0f);
    EXPECT_LT(progress[1], 1.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(request->assetBundle()->LoadAsset<TextAsset>("large")->text().size(), 9u * 1024u * 1024u);
}

TEST_F(AssetBundleTest, ABadFileIsOneErrorNamingItNeverACrash) {
    const std::string good = BundleFile::Write(SampleAssets());
    std::string unknownKind = good;
    unknownKind[16] = 9;  // the first asset's kind
    // Each case gives the file's name, its bytes and a piece of text that the error line has to
    // contain.
    const struct {
        const char* name;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"empty", "", "no JRBUNDLE header"},
        {"text", "not a bundle at all", "no JRBUNDLE header"},
        {"truncated", good.substr(0, good.size() - 5), "truncated"},
        {"trailing", good + "??", "bytes after the last asset"},
        {"kind", unknownKind, "unknown kind 9"},
        {"twice", BundleFile::Write({{BundleAssetKind::Text, "Name", "a"}, {BundleAssetKind::Text, "NAME", "b"}}), "occurs twice"},
        {"json", BundleFile::Write({{BundleAssetKind::Json, "doc", "{nope"}}), "not valid JSON"},
        {"clip", BundleFile::Write({{BundleAssetKind::AudioClip, "clip", R"({"length": -1})"}}), "positive length"},
        {"manifest", BundleFile::Write({{BundleAssetKind::Json, "AssetBundleManifest", R"({"bundles": [{"name": "x", "hash": "12"}]})"}}), ""},
    };
    for (const auto& c : cases) {
        const auto file = WriteFile(c.name, c.bytes);
        // The capture is made anew for each case, so the count below covers the lines of that case
        // alone.
        testing_support::LogCapture log;
        auto bundle = AssetBundle::LoadFromFile(file);
        if (std::string(c.name) == "manifest") {
            // A valid bundle whose manifest asset is not a manifest: the asset is the error.
            ASSERT_TRUE(bundle);
            EXPECT_FALSE(bundle->LoadAsset<AssetBundleManifest>("assetbundlemanifest"));
        } else {
            EXPECT_FALSE(bundle) << c.name;
        }
        // A single line per bad file, and it must hold the file's path as well as the fault. In
        // the manifest case the bundle itself loads and the line comes from LoadAsset, yet it
        // still has to name the file.
        const auto errors = log.Lines(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    }
    testing_support::LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(m_Folder.Path() / "missing"));
    EXPECT_TRUE(log.Contains("no such file"));
}

TEST_F(AssetBundleTest, UnloadingKeepsOrEmptiesWhatWasTaken) {
    const int before = AssetBundle::LoadedCount();
    auto kept = AssetBundle::LoadFromMemory(BundleFile::Write(SampleAssets()));
    auto emptied = AssetBundle::LoadFromMemory(BundleFile::Write(SampleAssets()));
    EXPECT_EQ(AssetBundle::LoadedCount(), before + 2);
    auto keptText = kept->LoadAsset<TextAsset>("Readme");
    auto emptiedText = emptied->LoadAsset<TextAsset>("Readme");
    auto emptiedClip = emptied->LoadAsset<AudioClip>("Theme");

    // Both calls take the bundle out of the count. The argument decides about the assets handed
    // out earlier: false leaves them loaded, true empties them.
    kept->Unload(false);
    emptied->Unload(true);
    EXPECT_EQ(AssetBundle::LoadedCount(), before);
    EXPECT_TRUE(keptText->loaded());
    EXPECT_EQ(keptText->text(), "hello");
    // The caller's pointers remain valid after the emptying; the assets report that they are not
    // loaded and give empty text, so a holder can still ask them.
    EXPECT_FALSE(emptiedText->loaded());
    EXPECT_EQ(emptiedText->text(), "");
    EXPECT_FALSE(emptiedClip->loaded());
    EXPECT_FALSE(kept->LoadAsset<TextAsset>("Readme"));  // nothing more comes out of it
    EXPECT_TRUE(kept->GetAllAssetNames().empty());
}

TEST_F(AssetBundleTest, AClipLoadsAsynchronouslyAtALaterFrameEnd) {
    auto bundle = AssetBundle::LoadFromMemory(BundleFile::Write(SampleAssets()));
    auto request = bundle->LoadAssetAsync<AudioClip>("THEME");
    // "Readme" exists but is a text. The request is still made and completes like the other, with
    // no asset in it.
    auto missing = bundle->LoadAssetAsync<AudioClip>("Readme");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);
    // One frame is enough for a bundle that is already in memory, but the request is not done
    // before that frame, even though nothing is left to read.
    World::Get().RunFrames(1);
    ASSERT_TRUE(request->isDone());
    ASSERT_TRUE(request->asset());
    EXPECT_EQ(request->asset()->name(), "Theme");
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset());
}

}  // namespace
