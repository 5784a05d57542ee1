// What the engine refuses in content: field values out of their type's range (checked before
// any conversion), unknown members of templates and scenes, and the files a scene cannot be built
// without, which are reported once each for the application to stop on; and what an unload
// releases of the documents read.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/objects/Application.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Runs the reader on one JSON text that it must refuse and returns its message for the caller to
// compare. The text itself has to be valid JSON, since parse throws otherwise.
template <class T>
std::string Refusal(const char* text) {
    T value{};
    std::string err;
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a string can't do.
    EXPECT_FALSE(JsonField<T>::Read(nlohmann::json::parse(text), value, err)) << text;
    EXPECT_EQ(value, T{}) << "a refused value leaves the field: " << text;
    return err;
}

// The counterpart for texts that must be accepted. If one is refused, the reader's own message
// becomes part of the failure.
template <class T>
T Taken(const char* text) {
    T value{};
    std::string err;
    EXPECT_TRUE(JsonField<T>::Read(nlohmann::json::parse(text), value, err)) << text << ": " << err;
    return value;
}

// The range of an enum field is that of its underlying type, not of its named values: 300 is
// refused against -128 to 127, although A is the only name.
enum class eSmall : std::int8_t { A = 0 };

TEST(FieldRanges, AValueBeyondItsFieldsTypeIsRefusedBeforeItIsConverted) {
    // In C++, converting a floating value that does not fit the integer type is undefined, so the
    // check has to come first. The message shows the number as the JSON library prints it, hence
    // "1e+39" for "1e39".
    EXPECT_EQ(Refusal<int>("1e39"), "1e+39 is out of range (-2147483648 to 2147483647)");
    EXPECT_EQ(Refusal<int>("2147483648"), "2147483648 is out of range (-2147483648 to 2147483647)");
    EXPECT_EQ(Refusal<int>("-2147483649"), "-2147483649 is out of range (-2147483648 to 2147483647)");
    // A number with a fraction point is accepted when its value is whole and in range:
    // 2147483647.0 passes further down, this one is one too large, and 1.5 gets a different
    // message because it isn't whole.
    EXPECT_EQ(Refusal<int>("2147483648.0"), "2147483648.0 is out of range (-2147483648 to 2147483647)");
    EXPECT_EQ(Refusal<int>("1.5"), "expected an integer");
    EXPECT_EQ(Refusal<std::uint8_t>("-1"), "-1 is out of range (0 to 255)");
    EXPECT_EQ(Refusal<std::int64_t>("9.3e18"), "9.3e+18 is out of range (-9223372036854775808 to 9223372036854775807)");
    // This is the largest unsigned 64-bit value. Converted without a check it would turn into -1,
    // which looks like a valid signed number.
    EXPECT_EQ(Refusal<std::int64_t>("18446744073709551615"),
              "18446744073709551615 is out of range (-9223372036854775808 to 9223372036854775807)");
    EXPECT_EQ(Refusal<float>("1e39"), "1e+39 is out of the range of a float");
    EXPECT_EQ(Refusal<eSmall>("300"), "300 is out of range (-128 to 127)");
    // The vector starts with values other than zero so that a partial write would show: in the
    // first text two elements are good and only the one at index 2 fails, yet nothing may be
    // stored.
    Vector3 v{1, 2, 3};
    std::string err;
    EXPECT_FALSE(JsonField<Vector3>::Read(nlohmann::json::parse("[0, 0, 1e39]"), v, err));
    EXPECT_EQ(err, "[2]: 1e+39 is out of the range of a float");
    EXPECT_FALSE(JsonField<Vector3>::Read(nlohmann::json::parse(R"({"x": 1, "Y": 2})"), v, err));
    EXPECT_EQ(err, "unknown member 'Y' (expected xyz)");
    EXPECT_EQ(v, (Vector3{1, 2, 3})) << "a refused vector is left whole";

    // The limits themselves belong to the range.
    EXPECT_EQ(Taken<int>("-2147483648"), -2147483648);
    EXPECT_EQ(Taken<int>("2147483647.0"), 2147483647);
    EXPECT_EQ(Taken<std::uint64_t>("18446744073709551615"), 18446744073709551615u);
    EXPECT_EQ(Taken<float>("3.4e38"), 3.4e38f);
}

// A component with a single field, enough for a template to name the type and set a value.
class Marker : public Component {
public:
    int value = 0;
    static void DeclareFields(FieldTable<Marker>& f) { f.Add("value", &Marker::value); }
};
JETRACE_COMPONENT(Marker)

class ContentFaults : public testing_support::WorldFixture {
protected:
    // The cache is emptied after the assets path has changed, so a document read from the previous
    // folder can't answer for the same path in the temporary one. The list of faults is shared by
    // the whole process and must start empty, because tests compare its full content and size.
    void SetUp() override {
        WorldFixture::SetUp();
        Resources::ClearUnbuildable();
        Application::SetAssetsPath(m_Dir.Path());
        Resources::ClearCache();
    }
    // The real assets folder is set again before the cache is emptied, so nothing read from the
    // temporary folder reaches a later test. The temporary folder object outlives this call, being
    // a member of the fixture.
    void TearDown() override {
        Application::SetAssetsPath(JETRACE_ASSETS_DIR);
        Resources::ClearCache();
        Resources::ClearUnbuildable();
        WorldFixture::TearDown();
    }
    // Creates the folders on the way and replaces a file that already exists. The stream is a
    // temporary, closed at the end of the statement, so the text is on disk before the next read.
    void Put(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((m_Dir.Path() / path).parent_path());
        std::ofstream(m_Dir.Path() / path) << text;
    }
    testing_support::TempDir m_Dir;
};

TEST_F(ContentFaults, UnknownMembersOfTemplatesAndScenesAreWarningsNamingFileAndObject) {
    // "positon" and "enable" are misspelt on purpose and give warnings. "enabled" is a known
    // member with a value of the wrong type, which gives an error instead.
    Put("Things/Thing.json", R"({"name": "Thing", "positon": [1, 2, 3],
        "components": [{"type": "Marker", "enable": false, "fields": {"value": 4}}, {"type": "Marker", "enabled": "no"}]})");
    Put("Scenes/Test.json", R"({"objects": [{"prefab": "Things/Thing"}], "object": []})");
    testing_support::LogCapture log;
    ASSERT_TRUE(World::Get().LoadScene("Test"));
    // The whole list is compared, so the correctly spelt members must not cause a warning, and the
    // scene's own must come before those of its template.
    EXPECT_EQ(log.Lines(LogType::Warning),
              (std::vector<std::string>{
                  "Scenes/Test: the scene has an unknown member 'object', which is ignored",
                  "Things/Thing: Thing: the object entry has an unknown member 'positon', which is ignored",
                  "Things/Thing: Thing: the Marker entry has an unknown member 'enable', which is ignored",
              }));
    EXPECT_EQ(log.Lines(LogType::Error), std::vector<std::string>{"Things/Thing: Thing: Marker: \"enabled\" must be true or false"});
    // None of these faults keeps the scene from being built.
    EXPECT_TRUE(Resources::Unbuildable().empty());

    // Without an execution order the frame still runs, and says in what order.
    log.Clear();
    // Two frames run but one warning is expected, so the missing order is reported once and not
    // per frame.
    World::Get().RunFrames(2);
    EXPECT_EQ(log.Lines(LogType::Warning),
              std::vector<std::string>{"Execution order 'Settings/ExecutionOrder' is missing: components run in the order they were created"});
}

TEST_F(ContentFaults, AResourcePathNamesAFileOfTheAssetsFolderOnlyTryingJsonThenTextThenItself) {
    // A exists in two forms, B only as text and C only without an extension, so each step of the
    // search decides one result.
    Put("Data/A.json", "json");
    Put("Data/A.txt", "text");
    Put("Data/B.txt", "text");
    Put("Data/C", "bare");
    Put("Data/..C.json", "dots");
    Put("Top.json", "top");
    EXPECT_EQ(Resources::LoadText("Data/A"), "json");
    EXPECT_EQ(Resources::LoadText("Data/B"), "text");
    EXPECT_EQ(Resources::LoadText("Data/C"), "bare");
    EXPECT_EQ(Resources::LoadText("Data/..C"), "dots") << "a name that only begins with dots is a name";
    EXPECT_EQ(Resources::LoadText("Top"), "top");
    EXPECT_FALSE(Resources::Exists("Data")) << "a folder is not a resource";
    // A path that climbs out of the folder, or starts at the root, names nothing, even where a
    // file of that name exists.
    const std::vector<std::string> climbing{"Data/../Top", "Data//../Top", "../" + m_Dir.Path().filename().string() + "/Top",
                                            "..", (m_Dir.Path() / "Top").string()};
    // The third path leaves the assets folder and returns to it by its own name, and the last one
    // is absolute. Both lead to the folder that holds Top.json and are still refused.
    for (const std::string& climbs : climbing) {
        EXPECT_FALSE(Resources::Exists(climbs)) << climbs;
        EXPECT_EQ(Resources::LoadText(climbs), std::nullopt) << climbs;
    }
}

// An unload releases the cached documents no one holds; one still held (a pool's template) stays
// the cached one until it is let go.
TEST_F(ContentFaults, AnUnloadReleasesTheDocumentsNoOneHoldsAndKeepsTheHeldOnes) {
    Put("Data/Held.json", R"({"v": 1})");
    Put("Data/Loose.json", R"({"v": 1})");
    std::shared_ptr<const nlohmann::json> held = Resources::LoadJson("Data/Held");
    ASSERT_NE(held, nullptr);
    // The returned pointer is a temporary that ends with this statement, so from here on only the
    // cache holds this document.
    ASSERT_NE(Resources::LoadJson("Data/Loose"), nullptr);
    // Changing the files on disk tells a cached document from a fresh read: the old one says 1 and
    // the new one 2.
    Put("Data/Held.json", R"({"v": 2})");
    Put("Data/Loose.json", R"({"v": 2})");
    Resources::UnloadUnusedAssets();
    // Compares pointers, not content: the cache must hand back the very same object.
    EXPECT_EQ(Resources::LoadJson("Data/Held"), held) << "a held document is still the cached one";
    const std::shared_ptr<const nlohmann::json> loose = Resources::LoadJson("Data/Loose");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->at("v"), 2) << "a document no one held was released and is read again";
    // Drops the test's only reference. The document is still cached at this point and goes with
    // the unload that follows.
    held.reset();
    Resources::UnloadUnusedAssets();
    const std::shared_ptr<const nlohmann::json> again = Resources::LoadJson("Data/Held");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->at("v"), 2) << "let go, the document is released at the next unload";
}

TEST_F(ContentFaults, AFileTheSceneCannotBeBuiltWithoutIsReportedOnceWithItsPlace) {
    // Three entries but two distinct faults: the missing template is used twice and must be listed
    // once.
    Put("Scenes/Test.json", R"({"objects": [{"prefab": "Things/Gone"}, {"prefab": "Things/Gone"}, {"prefab": "Things/Broken"}]})");
    // The number is valid JSON syntax but too large for a double. It fills columns 18 to 22 of the
    // third line, and the reported column is that of its last digit.
    Put("Things/Broken.json", "{\n  \"name\": \"Broken\",\n  \"components\": [1e999]\n}");
    testing_support::LogCapture log;
    World::Get().LoadScene("Test");
    EXPECT_EQ(Resources::Unbuildable(),
              (std::vector<std::string>{"Things/Gone is missing (needed by Scenes/Test)",
                                        "Things/Broken is not readable as JSON: line 3, column 22: number overflow parsing '1e999' "
                                        "(needed by Scenes/Test)"}));
    EXPECT_EQ(log.Count("The game cannot build its scene: Things/Gone is missing"), 1);
    World::Get().LoadScene("Test");
    EXPECT_EQ(Resources::Unbuildable().size(), 2u) << "a fault already reported is not reported again";

    EXPECT_FALSE(World::Get().LoadScene("Missing"));
    // The scene is itself the missing file here, so the message names no other file that needs it.
    EXPECT_EQ(Resources::Unbuildable().back(), "Scenes/Missing is missing");
    // Valid JSON, but with an array at the top there is no member "objects" to read.
    Put("Scenes/Odd.json", "[]");
    EXPECT_FALSE(World::Get().LoadScene("Odd"));
    EXPECT_EQ(Resources::Unbuildable().back(), "Scenes/Odd has no \"objects\" array");

    // A document that is merely asked for, not needed to build the scene: an error, no report.
    Put("Data/Note.json", "{\"a\": }");
    log.Clear();
    EXPECT_EQ(Resources::LoadJson("Data/Note"), nullptr);
    EXPECT_EQ(log.Lines(LogType::Error),
              std::vector<std::string>{"Malformed JSON in resource 'Data/Note': line 1, column 7: syntax error while parsing value - "
                                       "unexpected '}'; expected '[', '{', or a literal"});
    // The four are Gone, Broken, Missing and Odd; the malformed note has added none.
    EXPECT_EQ(Resources::Unbuildable().size(), 4u);
}

}  // namespace
