/*
 * Checks loading languages, looking up terms, formatting numbers and reordering right-to-left
 * text. Localisation is used through static calls, so its language, texts folder and listeners
 * outlast a test, and the fixture resets it before and after each one. The tests of English and
 * Arabic read the shipped files, while malformed and minimal ones are written into a temporary
 * folder. A load that fails must leave the current language as it was and call no listener.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/device/Localisation.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::Localisation;

namespace {

const std::filesystem::path kTexts = std::filesystem::path(JETRACE_ASSETS_DIR) / "texts";

class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localisation::Reset();
        Localisation::SetTextsFolder(kTexts);
    }
    // The shipped folder is set again because a test may have pointed Localisation into m_Dir.
    void TearDown() override {
        Localisation::Reset();
        Localisation::SetTextsFolder(kTexts);
    }
    // Binary mode matters for the malformed files, whose bytes have to reach the disk unchanged.
    // The full path is returned, ready for LoadLanguageFile.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = m_Dir.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    testing_support::TempDir m_Dir;
};

}  // namespace

TEST_F(LocalisationTest, ShippedEnglishHasTheTimeTerms) {
    ASSERT_TRUE(Localisation::SetLanguage("en"));
    EXPECT_EQ(Localisation::CurrentLanguageCode(), "en");
    EXPECT_EQ(Localisation::CurrentLanguageName(), "English");
    EXPECT_FALSE(Localisation::IsRightToLeft());
    for (const char* term : {"UI/CHESTS/cooldown", "UI/FORMATTIME/number_of_hours", "UI/FORMATTIME/number_of_minutes"})
        EXPECT_TRUE(Localisation::HasTerm(term)) << term;
    EXPECT_EQ(Localisation::GetTerm("UI/CHESTS/cooldown"), "Opens in");
    EXPECT_EQ(Localisation::FormatN0(1234567), "1,234,567");
}

TEST_F(LocalisationTest, ShippedArabicIsRightToLeftWithItsOwnSeparator) {
    ASSERT_TRUE(Localisation::SetLanguage("ar"));
    EXPECT_TRUE(Localisation::IsRightToLeft());
    EXPECT_TRUE(Localisation::HasTerm("UI/CHESTS/cooldown"));
    // The separator is U+066C, the bytes D9 AC in UTF-8. The literals are split after it because a
    // hex escape takes in as many hex digits as follow: unsplit, "\xAC234" would be read as one
    // escape.
    EXPECT_EQ(Localisation::FormatN0(-1234567), "-1\xD9\xAC" "234\xD9\xAC" "567");
}

TEST_F(LocalisationTest, TheRightToLeftFixReversesEachLineAndKeepsNamesAndNumbers) {
    // Arabic letters alef, beh, teh: two bytes each.
    const std::string a = "\xD8\xA7", b = "\xD8\xA8", t = "\xD8\xAA";
    // The same call depends on the current language: under English, Arabic letters come back in
    // their original order.
    ASSERT_TRUE(Localisation::SetLanguage("en"));
    EXPECT_EQ(Localisation::FixRightToLeft(a + b + " 12"), a + b + " 12") << "left to right: as it is";
    ASSERT_TRUE(Localisation::SetLanguage("ar"));
    // Characters are reversed, not bytes, so the two bytes of a letter stay together. A run of
    // Latin letters or digits moves as a block: "Kai 120" at the end of a line comes to the front
    // as "120 Kai", not as "021 iaK". Line breaks keep their place and the lines their order.
    const struct {
        std::string text, fixed;
    } cases[] = {
        {a + b + t, t + b + a},
        {a + b + " Kai 120", "120 Kai " + b + a},
        {a + "\n" + b + t, a + "\n" + t + b},
        {"", ""},
        {"\xD8", "\xD8"},  // a lone lead byte stays one character
    };
    for (const auto& c : cases) EXPECT_EQ(Localisation::FixRightToLeft(c.text), c.fixed) << c.text;
}

TEST_F(LocalisationTest, MissingTermGivesTheTermAndWarnsOncePerTerm) {
    ASSERT_TRUE(Localisation::SetLanguage("en"));
    testing_support::LogCapture log;
    EXPECT_EQ(Localisation::GetTerm("UI/NOPE"), "UI/NOPE");
    EXPECT_EQ(Localisation::GetTerm("UI/NOPE"), "UI/NOPE");
    EXPECT_EQ(Localisation::GetTerm("UI/OTHER"), "UI/OTHER");
    // Three lookups but two different terms, so two warnings: the repeated "UI/NOPE" adds none.
    EXPECT_EQ(log.Lines(engine::LogType::Warning).size(), 2u);
    EXPECT_TRUE(log.Contains("UI/NOPE"));
    // The returned view does not depend on the caller's text.
    std::string temporary = "UI/TEMP";
    const std::string_view view = Localisation::GetTerm(temporary);
    // The new text has the same 7 characters in length, so it overwrites the string's own storage.
    // A view into that storage would now read as X's.
    temporary.assign("XXXXXXX");
    EXPECT_EQ(view, "UI/TEMP");
}

TEST_F(LocalisationTest, BadFilesFailWithOneErrorAndKeepTheLanguage) {
    ASSERT_TRUE(Localisation::SetLanguage("en"));
    // In order: an empty file, a cut-off object, an array at the top, an object without terms,
    // terms that are not an object, and bytes that are not UTF-8.
    const std::vector<std::string> bad = {"", "{", "[1,2]", "{\"code\":\"xx\"}", "{\"terms\": 5}", "\xff\xfe"};
    for (size_t k = 0; k < bad.size(); ++k) {
        testing_support::LogCapture log;
        EXPECT_FALSE(Localisation::LoadLanguageFile(Write("bad" + std::to_string(k) + ".json", bad[k]))) << bad[k];
        EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 1u) << bad[k];
        EXPECT_EQ(Localisation::CurrentLanguageCode(), "en");
        // A term is looked up as well as the code, so a load that failed halfway with the texts
        // already replaced would be noticed.
        EXPECT_EQ(Localisation::GetTerm("UI/CHESTS/cooldown"), "Opens in");
    }
    testing_support::LogCapture log;
    EXPECT_FALSE(Localisation::LoadLanguageFile(m_Dir.Path() / "missing.json"));
    EXPECT_FALSE(Localisation::SetLanguage("zz"));
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 2u);
}

TEST_F(LocalisationTest, LanguageCodesCannotLeaveTheTextsFolder) {
    // The file lies next to the texts folder set below, which is where "../secret" points.
    Write("secret.json", R"({"code":"secret","terms":{}})");
    Localisation::SetTextsFolder(m_Dir.Path() / "texts");
    const char* codes[] = {"../secret", "..", "", "en/../x", "a b", "waytoolongcodeforalanguage"};
    for (const char* code : codes) EXPECT_FALSE(Localisation::SetLanguage(code)) << code;
    // No language was loaded after the reset in SetUp, so the code is still empty.
    EXPECT_EQ(Localisation::CurrentLanguageCode(), "");
}

TEST_F(LocalisationTest, OptionalFieldsAndNonTextTerms) {
    // The file gives neither a code nor a direction, and "n" is a number. The code then comes from
    // the file name, the direction is left to right, and "n" is left out with one warning while
    // its neighbours load.
    const auto path = Write("de.json", R"({"culture":{"group":"."},"terms":{"a":"A","n":5,"b":"B"}})");
    testing_support::LogCapture log;
    ASSERT_TRUE(Localisation::LoadLanguageFile(path));
    EXPECT_EQ(Localisation::CurrentLanguageCode(), "de");  // from the file name
    EXPECT_FALSE(Localisation::IsRightToLeft());
    EXPECT_EQ(Localisation::FormatN0(1234567), "1.234.567");
    EXPECT_EQ(Localisation::DecimalSeparator(), ".");
    EXPECT_EQ(Localisation::GetTerm("b"), "B");
    EXPECT_FALSE(Localisation::HasTerm("n"));
    EXPECT_EQ(log.Lines(engine::LogType::Warning).size(), 1u);
}

TEST_F(LocalisationTest, OnLocalizeListenersRunAfterEachChange) {
    std::vector<std::string> seen;
    // The listener asks for the code when it is called, so "a:en" shows that the new language is
    // already in place by then. It refers to a local variable and therefore has to be removed
    // before the test ends.
    const int a = Localisation::AddOnLocalize([&] { seen.push_back("a:" + Localisation::CurrentLanguageCode()); });
    const int b = Localisation::AddOnLocalize([&] { seen.push_back("b:" + Localisation::CurrentLanguageCode()); });
    ASSERT_TRUE(Localisation::SetLanguage("en"));
    EXPECT_FALSE(Localisation::SetLanguage("zz"));  // failure: no call
    Localisation::RemoveOnLocalize(a);
    ASSERT_TRUE(Localisation::SetLanguage("ar"));
    Localisation::RemoveOnLocalize(b);
    Localisation::RemoveOnLocalize(b);  // twice: no effect
    ASSERT_TRUE(Localisation::SetLanguage("en"));
    // The change to Arabic finds one listener left and the last change to English finds none.
    EXPECT_EQ(seen, (std::vector<std::string>{"a:en", "b:en", "b:ar"}));
}
