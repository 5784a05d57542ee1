// The consent provider list of the settings page on the game scene: the options it builds in two
// columns, select all and none, a provider's tick, and what submit sends back; the Turkish rule
// and the right-to-left fixing of the option texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/device/Localisation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/framework/cIBAConsentContent.h"
#include "platform/framework/cIBAProviderConsentAction.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using game_scene::GameSceneFixture;
using eClass = VmSDKJava::eClass;
using engine::JavaValue;
using nlohmann::json;

// The array has six elements but five providers. The plain string at index 3 shifts the ones after
// it: p4 is the fourth option but JSON element 4. Providers without consentProvided are expected
// to start unticked.
constexpr const char* kFive = R"([{"id": "p1", "displayName": "One", "consentProvided": true}, {"id": "p2", "displayName": "Two"},
    {"id": "p3", "displayName": "Three"}, "not a provider", {"id": "p4", "displayName": "Four", "consentProvided": true},
    {"id": "p5", "displayName": "Five"}])";

class ConsentProviders : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        BootSettled();
        // The submit test finds this id again in the data of its analytics event.
        FakeMakerSdk::SetAnswer(eClass::SDK, "getAdvertisingId", JavaValue("ad-42"));
    }
    void TearDown() override {
        // The language outlives a test, so it is set back here even when a test stops at a failed
        // assertion while Arabic is active.
        engine::Localisation::SetLanguage("en");
        GameSceneFixture::TearDown();
    }
    // The settings page, then its provider page, on the SDK's list.
    void OpenFromSettings(const std::string& providers) {
        // The answer has to be in place before the settings page opens. The journal is cleared
        // between the two pages, so a test sees only the calls made from the opening of the
        // provider page onwards.
        FakeMakerSdk::SetAnswer(eClass::SDK, "getGdprConsentProviders", JavaValue(providers));
        UI().ShowPage(cPage::SETTINGS_SCREEN);
        RunFrames(60);
        FakeMakerSdk::ClearJournal();
        UI().ShowPage(cPage::G_D_P_R_SETTINGS_SCREEN);
        RunFrames(60);
    }
    // Looked up afresh on each call. It has to work after the page has closed as well, since the
    // submit test then reads an option count of 0.
    static cIBAConsentContent& Content() {
        return *UI().TryGetPage(cPage::G_D_P_R_SETTINGS_SCREEN)->GetComponentInChildren<cIBAConsentContent>(true);
    }
    static engine::ui::Button& ButtonOf(engine::GameObject& option) { return *option.GetComponentInChildren<engine::ui::Button>(true); }
    static std::string TextOf(engine::GameObject& option) { return option.GetComponentInChildren<engine::ui::Text>(true)->text(); }
    static std::vector<bool> Ticks() {
        std::vector<bool> ticks;
        // Options start at grandchild index 2, because indices 0 and 1 are the first entries of
        // the two columns and no providers. Five options are therefore read at indices 2 to 6.
        for (int g = 2; g < Content().OptionCount() + 2; ++g) ticks.push_back(Content().GetTickedState(g));
        return ticks;
    }
    // The list handed over by the last submit. With no call it is a JSON null, which fails the
    // caller's is_array check instead of reading past an empty vector.
    static json Sent() {
        const auto calls = FakeMakerSdk::Calls("setGdprConsentProviders");
        return calls.empty() ? json() : json::parse(calls.back().args[0].value.String());
    }
};

TEST_F(ConsentProviders, FiveProvidersMakeThreeRowsOfTwoColumns) {
    OpenFromSettings(kFive);
    const std::vector<FakeMakerSdk::Call> asked = FakeMakerSdk::Calls("getGdprConsentProviders");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].args[0].value.Int(), 2) << "the settings page asks for the full list";
    cIBAConsentContent& content = Content();
    ASSERT_EQ(content.OptionCount(), 5);
    const std::vector<std::string> names = {"One", "Two", "Three", "Four", "Five"};
    for (int k = 0; k < 5; ++k) {
        // The index runs across the two columns: g % 2 picks the column and g / 2 the place in it.
        // "Four" has k = 3 and g = 5, so it is in column 1 at place 2; "Five" has g = 6 and starts
        // place 3 of column 0.
        const int g = k + 2;
        engine::GameObject* option = content.GetGrandChild(g);
        ASSERT_NE(option, nullptr) << k;
        EXPECT_EQ(&option->transform().parent()->gameObject(), &content.transform().GetChild(g % 2)->gameObject()) << k;
        EXPECT_EQ(option->transform().GetSiblingIndex(), g / 2) << k;
        EXPECT_EQ(TextOf(*option), names[k]);
    }
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false, true, false}));
    // The entry at place 0 supplies the row height but is not counted in the content's height:
    // five providers need three rows, the last one half filled.
    const float row = content.transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta().y;
    EXPECT_GT(row, 0.0f);
    EXPECT_FLOAT_EQ(content.GetComponent<engine::ui::RectTransform>()->sizeDelta().y, 3 * row);
}

TEST_F(ConsentProviders, SubmitSendsTheTicksOfTheListedProvidersOnly) {
    OpenFromSettings(kFive);
    cIBAConsentContent& content = Content();
    ASSERT_TRUE(content.m_SelectAllButton.get()->Press());
    EXPECT_EQ(Ticks(), std::vector<bool>(5, true));
    ASSERT_TRUE(content.m_DeselectAllButton.get()->Press());
    EXPECT_EQ(Ticks(), std::vector<bool>(5, false));
    ASSERT_TRUE(ButtonOf(*content.GetGrandChild(3)).Press());  // p2
    ASSERT_TRUE(ButtonOf(*content.GetGrandChild(5)).Press());  // p4
    ASSERT_TRUE(ButtonOf(*content.GetGrandChild(5)).Press());  // and off again
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false, false, false}));

    // A provider that came after the page opened is neither listed nor changed.
    std::string later = kFive;
    // Inserting before the last character puts p6 inside the closing bracket, so the text stays a
    // valid array, now of seven elements.
    later.insert(later.size() - 1, R"(, {"id": "p6", "displayName": "Six"})");
    FakeMakerSdk::SetAnswer(eClass::SDK, "getGdprConsentProviders", JavaValue(later));
    // Submit has to read the list again and merge the ticks into it by provider. Sending the list
    // read at opening would lose p6, and matching by position would go wrong after the string at
    // index 3.
    ASSERT_TRUE(content.m_SubmitButton.get()->Press());
    const json sent = Sent();
    ASSERT_TRUE(sent.is_array());
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[0]["consentProvided"], false);
    EXPECT_EQ(sent[1]["consentProvided"], true);
    // What is not a listed provider passes through unchanged: the string keeps its place, and p6
    // gains no consentProvided key.
    EXPECT_EQ(sent[3], "not a provider");
    EXPECT_EQ(sent[6], json::parse(R"({"id": "p6", "displayName": "Six"})"));
    const std::vector<FakeMakerSdk::AnalyticsEvent> decisions = FakeMakerSdk::Events("preferences-decision");
    ASSERT_EQ(decisions.size(), 1u);
    EXPECT_EQ(decisions[0].p1, std::optional<std::string>("manual"));
    EXPECT_EQ(decisions[0].p2, std::optional<std::string>("settings"));
    // p6 appears in neither list, because the player was never shown it. A missing payload is
    // parsed as JSON null, so it fails the comparison rather than the parse.
    EXPECT_EQ(json::parse(decisions[0].data.value_or("null")),
              json::parse(R"({"AuthorizedAdProv": ["p2"], "ForbiddenAdProv": ["p1", "p3", "p4", "p5"], "advertisingId": "ad-42"})"));
    RunFrames(60);
    EXPECT_FALSE(UI().IsPageActive(cPage::G_D_P_R_SETTINGS_SCREEN));
    EXPECT_EQ(Content().OptionCount(), 0) << "the options go with the page";
}

TEST(ConsentText, TheTurkishRuleKeepsTheDottedAndDotlessI) {
    using engine::ui::FontStyles::UpperCase;
    using engine::ui::FontStyles::Bold;
    struct Case {
        const char* text;
        const char* language;
        int style;
        const char* shown;
    };
    // Only the two letters i are replaced: dotted i becomes U+0130, the bytes C4 B0, and dotless i
    // becomes a plain I, while the other letters stay small. The style is a set of flags, so
    // UpperCase counts together with Bold, but Bold alone changes nothing.
    for (const Case& c : {Case{"istanbul ılık", "tr", UpperCase, "\xC4\xB0stanbul IlIk"},
                          Case{"istanbul ılık", "tr", UpperCase | Bold, "\xC4\xB0stanbul IlIk"},
                          Case{"istanbul ılık", "tr", Bold, "istanbul ılık"},
                          Case{"istanbul ılık", "en", UpperCase, "istanbul ılık"},
                          Case{"", "tr", UpperCase, ""}})
        EXPECT_EQ(cIBAConsentContent::TurkishUpperCase(c.text, c.language, c.style), c.shown) << c.text << " " << c.language << " " << c.style;
}

TEST_F(ConsentProviders, OptionTextsAreFixedForARightToLeftLanguage) {
    OpenFromSettings(kFive);
    ASSERT_TRUE(engine::Localisation::SetLanguage("ar"));
    engine::GameObject& option = *Content().GetGrandChild(2);
    Content().SetText(option, "\xD8\xA3\xD8\xA8 AdNet 24");  // two Arabic letters, then Latin and digits
    // The order of the words and of the Arabic letters is reversed, while "AdNet" and "24" keep
    // their own order; a plain reversal of the string would give "42 teNdA". In English the same
    // text stays as it was.
    EXPECT_EQ(TextOf(option), "24 AdNet \xD8\xA8\xD8\xA3");
    ASSERT_TRUE(engine::Localisation::SetLanguage("en"));
    Content().SetText(option, "\xD8\xA3\xD8\xA8 AdNet 24");
    EXPECT_EQ(TextOf(option), "\xD8\xA3\xD8\xA8 AdNet 24");
}

}  // namespace
