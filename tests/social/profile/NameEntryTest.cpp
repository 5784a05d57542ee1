// The name entry page in the game scene, typed on the platform's keyboard as a player would: the
// name machine, the profanity list (authored XML, read without a document type) and what is
// stored; and the localised country names.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/device/Localisation.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/objects/Resources.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "social/profile/cNameEntryScreen.h"
#include "social/profile/cPlayerSettingsHelper.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game_scene;
using Keyboard = engine::TouchScreenKeyboard;

// Boots the scene in English, since the tests rely on the default name being "Player", and works
// on the screen that the game itself holds in Main.
class NameEntryTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        ASSERT_TRUE(engine::Localisation::SetLanguage("en"));
        BootSettled();
        // Entry dereferences this pointer without a check. A fatal failure in SetUp skips the test
        // body, so no test gets there with a null one.
        ASSERT_NE(Main::NameEntryScreen.get(), nullptr);
    }
    void TearDown() override {
        engine::Localisation::Reset();
        GameSceneFixture::TearDown();
    }
    static cNameEntryScreen& Entry() { return *Main::NameEntryScreen; }
    void ShowPage() {
        UI().ShowPage(cPage::NAME_ENTRY_POPUP_SCREEN);
        RunFrames(60);
        // Type writes to the shown keyboard without a check, so the page must have opened one by
        // now.
        ASSERT_NE(Keyboard::Shown(), nullptr);
    }
    // One character per frame, as a keyboard delivers them.
    void Type(std::string_view text) {
        // This goes byte by byte and therefore suits ASCII text only; a letter of several bytes,
        // such as ж, is passed to TypeText whole. The frame after each character lets the page
        // react to it before the next.
        for (char c : text) {
            Keyboard::Shown()->TypeText(std::string_view(&c, 1));
            RunFrames(1);
        }
    }
};

TEST_F(NameEntryTest, TheNameIsCutAtEightAndTheFirstCharacterMustBeShowable) {
    // The flag is cleared first, so finding it set afterwards proves that showing the page
    // completes it.
    Player().SetFTUETypeComplete(eFTUETypes::NAME_ENTRY, false);
    ShowPage();
    EXPECT_TRUE(Player().IsFTUETypeComplete(eFTUETypes::NAME_ENTRY));
    EXPECT_EQ(Entry().m_PlayerNameText, "<mark=#00DFFFAA>Player</mark>") << "the default name, highlighted";
    // The keyboard starts with a single space, not with the default name, which is only displayed
    // on the plate.
    EXPECT_EQ(Keyboard::Shown()->text(), " ");
    EXPECT_FALSE(Keyboard::Shown()->autocorrection());

    Keyboard::Shown()->TypeText("ж");  // not in the default name's (Latin) script
    RunFrames(1);
    EXPECT_EQ(Keyboard::Shown()->text(), " ");
    // The refused letter does not count as input, so the page is still waiting for a first
    // character.
    EXPECT_FALSE(Entry().m_bCharacterEntered);

    // Nine letters: the first eight make "Marinell" and the last a is dropped, from the name and
    // from the keyboard's text alike. The space the keyboard started with takes none of the eight
    // places.
    Type("Marinella");
    EXPECT_EQ(Entry().m_PlayerName, "Marinell") << "a ninth character is cut away at once";
    EXPECT_EQ(Keyboard::Shown()->text(), "Marinell");
    EXPECT_EQ(Entry().m_PlayerNameText, "Marinell");
    // The whole text is swapped in one edit. It has six characters, so the ж and not the length is
    // what gets it rejected.
    Keyboard::Shown()->ReplaceText("Mariжa");
    RunFrames(1);
    EXPECT_EQ(Entry().m_PlayerName, "Marinell") << "an edit the plate cannot show is undone";

    Entry().OnConfirmButtonPressed();
    RunFrames(60);
    EXPECT_EQ(Player().EnteredPlayerName(), "Marinell");
    EXPECT_FALSE(UI().IsPageActive(cPage::NAME_ENTRY_POPUP_SCREEN));
    EXPECT_TRUE(UI().IsPageActive(cPage::TITLE_SCREEN)) << "closed from the title: the title comes back";
}

TEST_F(NameEntryTest, AListedWordInAnyCaseIsRefusedAndThePageStays) {
    // With an empty list any name would be accepted, and the refusal below could not be tested.
    ASSERT_GT(Entry().m_nProfanityCount, 0) << "the shipped list is read";
    // A known stored name makes it visible whether a later confirm writes anything.
    Player().SetEnteredPlayerName("Before");
    ShowPage();
    // Exactly eight characters, so nothing is cut off. The listed word sits between other letters
    // in mixed case, which shows that neither its position nor its case hides it.
    Type("xxSHiTxx");
    Entry().OnConfirmButtonPressed();
    RunFrames(30);
    EXPECT_TRUE(UI().IsPageActive(cPage::NAME_ENTRY_POPUP_SCREEN));
    // The mark takes the place of the refused name and is highlighted in the same way as the
    // default name.
    EXPECT_EQ(Entry().m_PlayerName, "&#@$!");
    EXPECT_EQ(Entry().m_PlayerNameText, "<mark=#00DFFFAA>&#@$!</mark>");
    EXPECT_TRUE(Entry().m_bSignallingProfanity);
    ASSERT_NE(Keyboard::Shown(), nullptr);
    EXPECT_EQ(Keyboard::Shown()->text(), " ") << "the keyboard reopens for a new name";
    EXPECT_EQ(Player().EnteredPlayerName(), "Before");

    // The mark is still the current name at this point. This second confirm must neither check it
    // as a new name nor store it.
    Entry().OnConfirmButtonPressed();
    RunFrames(60);
    EXPECT_FALSE(UI().IsPageActive(cPage::NAME_ENTRY_POPUP_SCREEN)) << "confirming the mark closes";
    EXPECT_EQ(Player().EnteredPlayerName(), "Before") << "without storing anything";
}

TEST_F(NameEntryTest, TheDefaultNameIsStoredEmptyAndBlanksStoreNothing) {
    Player().SetEnteredPlayerName("Before");
    ShowPage();
    // The name is set directly, past the keyboard and its handling of typed characters, so that
    // confirm meets a name made only of spaces.
    Entry().m_PlayerName = "   ";
    Entry().OnConfirmButtonPressed();
    RunFrames(60);
    EXPECT_EQ(Player().EnteredPlayerName(), "Before") << "only spaces: nothing stored";

    // The settings page is opened first so that the name page closes over it, unlike the first
    // test, where it closes over the title.
    UI().ShowPage(cPage::SETTINGS_SCREEN);
    ShowPage();
    Type("Player");
    Entry().OnConfirmButtonPressed();
    RunFrames(60);
    // Typing the default name overwrites "Before" with an empty string, whereas the blank name
    // above left it alone.
    EXPECT_EQ(Player().EnteredPlayerName(), "") << "the default name";
    EXPECT_TRUE(UI().IsPageActive(cPage::SETTINGS_SCREEN)) << "closed over the settings page: it stays";
}

TEST_F(NameEntryTest, ThePrivacyPageHandsThePrivacyFlowsToTheSDKEachTimeItIsShown) {
    // The second round shows that the flows are not limited to the first showing. The journal is
    // emptied in each round so that earlier calls are not counted again.
    for (int shown = 1; shown <= 2; ++shown) {
        FakeMakerSdk::ClearJournal();
        UI().ShowPage(cPage::PRIVACY_SETTINGS_SCREEN);
        RunFrames(60);
        const auto journal = FakeMakerSdk::Journal();
        std::vector<std::string> privacy;
        // Other SDK calls may be in the journal too, so only these two are kept, in the order in
        // which they were made.
        for (const auto& call : journal)
            if (call.method == "showPrivo" || call.method == "showEprivacy") privacy.push_back(call.method);
        EXPECT_EQ(privacy, (std::vector<std::string>{"showPrivo", "showEprivacy"})) << "showing " << shown;
        UI().HidePage(cPage::PRIVACY_SETTINGS_SCREEN);
        RunFrames(60);
    }
}

TEST(ProfanityList, RowsAreReadAndADocumentTypeOrAnEntityIsRefused) {
    std::string error;
    // Each row gives the text of its first child, whatever that element is called, in lower case:
    // "Bad" becomes "bad" and the Note is ignored. Rows inside a group count, &amp; is decoded,
    // and an empty row adds nothing.
    EXPECT_EQ(cNameEntryScreen::ReadProfanityList(
                  "<Rows><Row><Word>Bad</Word><Note>x</Note></Row><Group><Row><W>w&amp;rd</W></Row></Group><Row/></Rows>", error),
              (std::vector<std::string>{"bad", "w&rd"}));
    EXPECT_EQ(error, "");

    // In turn: a document type that declares an entity, one that points to an outside file, an
    // entity that was never declared, and an entity declaration in the middle of the content.
    const char* refused[] = {
        "<!DOCTYPE Rows [<!ENTITY bad \"word\">]><Rows><Row><W>&bad;</W></Row></Rows>",
        "<!DOCTYPE Rows SYSTEM \"file:///etc/passwd\"><Rows><Row><W>x</W></Row></Rows>",
        "<Rows><Row><W>&xxe;</W></Row></Rows>",
        "<Rows><!ENTITY bad \"word\"><Row><W>x</W></Row></Rows>",
    };
    for (const char* xml : refused) {
        // An empty result alone could also mean a list without rows, so the error text is what
        // tells a refusal apart.
        EXPECT_TRUE(cNameEntryScreen::ReadProfanityList(xml, error).empty()) << xml;
        EXPECT_NE(error, "") << xml;
    }
    ASSERT_TRUE(engine::Resources::LoadText("Social/ProfanityList.xml"));
    EXPECT_FALSE(cNameEntryScreen::ReadProfanityList(*engine::Resources::LoadText("Social/ProfanityList.xml"), error).empty());
    // The string still held the last refusal's message, so this also shows that a successful read
    // clears it.
    EXPECT_EQ(error, "") << "the shipped list is well-formed";
}

class CountryNamesTest : public testing_support::WorldFixture {
protected:
    void TearDown() override {
        engine::Localisation::Reset();
        WorldFixture::TearDown();
    }
    // Loads a language that has only a code, which is enough to choose a column of country names.
    void Language(const std::string& code) {
        const auto file = m_Dir.Path() / (code + ".json");
        std::ofstream(file) << R"({"language": ")" << code << R"(", "code": ")" << code << R"(", "terms": {}})";
        ASSERT_TRUE(engine::Localisation::LoadLanguageFile(file));
    }
    testing_support::TempDir m_Dir;
};

TEST_F(CountryNamesTest, TheLanguagesColumnIsLoadedOnceAndAMissingColumnGivesAnEmptyMap) {
    Language("tr");
    cPlayerSettingsHelper profile;
    profile.LoadCountryNames();
    ASSERT_TRUE(profile.m_LoadedCountryNames);
    EXPECT_EQ(profile.GetCountryName("IS"), "İzlanda");
    // A code without a name gives an empty string, not an error.
    EXPECT_EQ(profile.GetCountryName("XX"), "");
    // The language changes, but the same helper keeps the Turkish names it already has; a new
    // helper is needed to load another language.
    Language("en");
    profile.LoadCountryNames();
    EXPECT_EQ(profile.GetCountryName("IS"), "İzlanda") << "loaded once";

    Language("fi");
    cPlayerSettingsHelper finnish;
    finnish.LoadCountryNames();
    // A language without a column still counts as loaded, with an empty map. Only a missing
    // resource, as in the last case below, leaves the map unset.
    ASSERT_TRUE(finnish.m_LoadedCountryNames) << "the map exists";
    EXPECT_TRUE(finnish.m_LoadedCountryNames->empty());
    EXPECT_EQ(finnish.GetCountryName("GB"), "");

    cPlayerSettingsHelper none;
    testing_support::LogCapture log;
    none.LoadCountryNames("Social/NoSuchCountryNames");
    EXPECT_FALSE(none.m_LoadedCountryNames) << "without the resource nothing is loaded";
}

}  // namespace
