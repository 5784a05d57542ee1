// The country settings list: the SDK's codes sorted by localised name in the language's culture
// (Turkish and English on fixed lists, the invariant order for a language that names no
// culture), and the list in the game scene: rows, the marked row, the scroll, the choice sent
// to the SDK.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/device/Localisation.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/VmSDKJava.h"
#include "social/profile/cCountrySelectContent.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using namespace game_scene;

// SortedOrder gives positions in `names`, not names, so they are looked up here; the expectations
// below can then be read as plain lists.
std::vector<std::string> Sorted(const std::vector<std::string>& names, const char* language) {
    std::vector<std::string> out;
    for (int i : cCountrySelectContent::SortedOrder(names, language)) out.push_back(names[static_cast<std::size_t>(i)]);
    return out;
}

TEST(CountrySort, NamesFollowTheLanguagesCultureAndTheInvariantOrderOtherwise) {
    const std::vector<std::string> turkish = {"Şili", "Sudan", "İran", "Irak", "Çin", "Cezayir", "Küba", "ırmak", "ipek", ""};
    EXPECT_EQ(Sorted(turkish, "tr"),
              (std::vector<std::string>{"", "Cezayir", "Çin", "Irak", "ırmak", "ipek", "İran", "Küba", "Sudan", "Şili"}))
        << "Ç, ı, İ and Ş are letters of their own";
    // Here an accent or a capital does not separate letters: "Åland" precedes "Austria" because l
    // comes before u, and "south Africa" precedes "Sweden" because o comes before w.
    const std::vector<std::string> english = {"Sweden", "south Africa", "Åland", "Austria", "Zambia", "Côte d'Ivoire", "Cuba"};
    EXPECT_EQ(Sorted(english, "en"),
              (std::vector<std::string>{"Åland", "Austria", "Côte d'Ivoire", "Cuba", "south Africa", "Sweden", "Zambia"}))
        << "accents and case order only within equal letters";
    // The same two names come out the other way round in the Turkish list: English treats Ş as S,
    // so the second letters decide and i precedes u.
    EXPECT_EQ(Sorted({"Şili", "Sudan"}, "en"), (std::vector<std::string>{"Şili", "Sudan"}));

    EXPECT_FALSE(engine::CultureCompare("tr").IsInvariant());
    // An empty code, one without letters and an overlong one all fall back to the invariant order,
    // which for these names must give the same result as English.
    for (const char* code : {"", "!!", "en_GB_x_y_z!"}) {
        EXPECT_TRUE(engine::CultureCompare(code).IsInvariant()) << code;
        EXPECT_EQ(Sorted(english, code), Sorted(english, "en")) << code;
    }
}

// Runs the list in Turkish against an SDK that offers five codes and names IS as the current one.
// A test that needs another current code calls Current before the list is shown.
class CountrySelectTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The terms can stay empty because the country names do not come from the language file's
        // terms.
        const auto file = m_Dir.Path() / "tr.json";
        std::ofstream(file) << R"({"language": "Turkish", "code": "tr", "terms": {}})";
        ASSERT_TRUE(engine::Localisation::LoadLanguageFile(file));
        BootSettled();
        // The answer is JSON text, in an order that differs from the sorted one. XX has no country
        // name, which gives the list its empty row.
        FakeMakerSdk::SetAnswer(VmSDKJava::eClass::RELAY, "VmSDK_getValidCountryCodes",
                                engine::JavaValue(std::string(R"(["TR","GB","IS","CN","XX"])")));
        Current("IS");
    }
    void TearDown() override {
        // The language is static state, so it is reset here to keep Turkish from reaching later
        // tests.
        engine::Localisation::Reset();
        GameSceneFixture::TearDown();
    }
    static void Current(const char* code) {
        FakeMakerSdk::SetAnswer(VmSDKJava::eClass::SDK, "getCountryCode", engine::JavaValue(std::string(code)));
    }
    // A scroll view three rows high with its content and a close button, shown.
    cCountrySelectContent& MakeList() {
        engine::GameObject* view = engine::GameObject::Create("CountryList");
        // The view stays inactive while it is put together, so the list is first shown with its
        // content and close button already in place.
        view->SetActive(false);
        // With rows 90 high, 270 shows three of them. Five rows make 450, which leaves 180 to
        // scroll.
        view->AddComponent<engine::ui::RectTransform>()->setSizeDelta({600, 270});
        auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
        engine::GameObject* content = engine::GameObject::Create("Content", &view->transform());
        scroll->setContent(content->AddComponent<engine::ui::RectTransform>());
        engine::GameObject* close = engine::GameObject::Create("Close", &view->transform());
        auto* closeButton = close->AddComponent<engine::ui::Button>();
        close->AddComponent<cButton>()->m_Button = cButton::COUNTRY_SETTINGS_LEAVE;
        auto* list = view->AddComponent<cCountrySelectContent>();
        list->m_CloseButton = closeButton;
        view->SetActive(true);
        return *list;
    }
    // `row` counts from 0 in the sorted order on screen, not in the order of the SDK's codes, and
    // must be below the number of rows.
    static engine::ui::Button& RowButton(cCountrySelectContent& list, int row) {
        return *list.m_Rows[static_cast<std::size_t>(row)]->GetComponentInChildren<engine::ui::Button>(true);
    }
    // A marked row shows its sprite and also cannot be pressed. Both must hold, so false means
    // that at least one of them is missing.
    static bool Marked(cCountrySelectContent& list, int row) {
        return RowButton(list, row).transform().Find("Button_Sprite")->gameObject().activeSelf() &&
               !RowButton(list, row).interactable();
    }
    static std::vector<std::string> RowTexts(cCountrySelectContent& list) {
        std::vector<std::string> texts;
        for (const auto& row : list.m_Rows) texts.push_back(row->GetComponentInChildren<engine::ui::Text>(true)->text());
        return texts;
    }
    // 0 is the top of the list, and a larger value brings later rows into view.
    static float ScrollY(cCountrySelectContent& list) { return list.m_RectTransform->anchoredPosition().y; }
};

TEST_F(CountrySelectTest, RowsAreSortedTheCurrentCodeIsMarkedAndScrolledToTheTop) {
    cCountrySelectContent& list = MakeList();
    ASSERT_EQ(list.m_Rows.size(), 5u);
    EXPECT_EQ(list.m_ItemHeight, 90.0f);
    EXPECT_EQ(list.m_RectTransform->sizeDelta().y, 450.0f);
    // The codes behind these rows are XX, GB, CN, IS and TR. In the texts only i and ı are
    // replaced by their capitals İ and I; the other letters keep their case.
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"", "Bİrleşİk KrallIk", "Çİn", "İzlanda", "Türkİye"}))
        << "no name first; the upper-cased style keeps the dotted İ and the dotless I";
    EXPECT_EQ(list.m_SelectedChildIndex, 3);
    EXPECT_TRUE(Marked(list, 3));
    EXPECT_FALSE(Marked(list, 2));
    // Row 3 starts at 3 * 90 = 270, but the content can move only 450 - 270 = 180 before its end
    // meets the bottom of the view.
    EXPECT_EQ(ScrollY(list), 180.0f) << "row 3 at the top would scroll past the end: the last rows fill the view";

    // A press on a row moves the mark; closing reports that code and hides the page.
    RowButton(list, 2).Press();
    EXPECT_EQ(list.m_SelectedCountryCode, "CN");
    EXPECT_TRUE(Marked(list, 2));
    EXPECT_FALSE(Marked(list, 3));
    // The journal is emptied just before closing, so the single call counted below can only come
    // from the close button.
    FakeMakerSdk::ClearJournal();
    list.m_CloseButton->Press();
    const auto calls = FakeMakerSdk::Calls("VmSDK_saveCountryAndSendEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.at(0).value.String(), "CN");
}

TEST_F(CountrySelectTest, AMissingCurrentCodeMarksRowZeroAtTheTopAndClosingKeepsTheCode) {
    // FR is not among the five codes, so no row matches and the list falls back to row 0.
    Current("FR");
    cCountrySelectContent& list = MakeList();
    EXPECT_EQ(list.m_SelectedChildIndex, 0);
    EXPECT_TRUE(Marked(list, 0));
    EXPECT_EQ(ScrollY(list), 0.0f);

    Current("GB");
    // The SDK's new answer is picked up when the list is shown, so it has to be hidden and shown
    // again after Current.
    list.gameObject().SetActive(false);
    list.gameObject().SetActive(true);
    EXPECT_EQ(list.m_SelectedChildIndex, 1);
    EXPECT_FALSE(Marked(list, 0)) << "the earlier mark is cleared when the page is shown again";
    // Row 1 starts at 90, which is within the 180 that can be scrolled, so this time the row does
    // reach the top.
    EXPECT_EQ(ScrollY(list), 90.0f);
    FakeMakerSdk::ClearJournal();
    list.m_CloseButton->Press();
    ASSERT_EQ(FakeMakerSdk::Calls("VmSDK_saveCountryAndSendEvent").size(), 1u);
    EXPECT_EQ(FakeMakerSdk::Calls("VmSDK_saveCountryAndSendEvent")[0].args.at(0).value.String(), "GB")
        << "closing without touching a row reports the current code";
}

// Uses the game's own page instead of a list built by MakeList, so it also checks that the page
// contains the list and that its leave button is connected to it.
TEST_F(CountrySelectTest, TheCountryPageListsTheCodesAndItsCloseButtonReportsTheChoice) {
    UI().ShowPage(cPage::COUNTRY_SETTINGS_SCREEN);
    // The page gets a second's worth of frames, at 60 a second, to open before it is examined;
    // closing gets the same below.
    RunFrames(60);
    cPage* page = UI().TryGetPage(cPage::COUNTRY_SETTINGS_SCREEN);
    ASSERT_NE(page, nullptr);
    auto* list = page->GetComponentInChildren<cCountrySelectContent>(true);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_Rows.size(), 5u);
    EXPECT_EQ(list->m_SelectedCountryCode, "IS");
    FakeMakerSdk::ClearJournal();
    ASSERT_TRUE(PressWhenShown(cPage::COUNTRY_SETTINGS_SCREEN, cButton::COUNTRY_SETTINGS_LEAVE));
    RunFrames(60);
    ASSERT_EQ(FakeMakerSdk::Calls("VmSDK_saveCountryAndSendEvent").size(), 1u);
    EXPECT_FALSE(UI().IsPageActive(cPage::COUNTRY_SETTINGS_SCREEN));
}

}  // namespace
