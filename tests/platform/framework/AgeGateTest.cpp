// The age gate on the game scene: the questions the SDK asks for, in order, with their events;
// the year wheel (its rows, wrapping, a tap, the tick per row); and the consent answer sent back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Clock.h"
#include "platform/framework/cAgeGateScreen.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "presentation/audio/cAudioManager.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/support/AudioFeed.h"

namespace {

using game_scene::GameSceneFixture;
using game_scene::Record;
using eClass = VmSDKJava::eClass;
using Gate = cAgeGateScreen::eGate;
using engine::JavaValue;

class AgeGate : public GameSceneFixture {
protected:
    // The clock is fixed after the base set-up but before a test boots the scene, so the page
    // meets the year 2030 whatever the real date.
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine::Clock::UseFixed(engine::DateTime::FromParts(2030, 6, 1, 12, 0, 0)->Ticks(), 0);
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        engine::Clock::UseSystem();
    }
    // The SDK's three answers.
    static void Ask(int ageGate, bool gender, int consent) {
        FakeMakerSdk::SetAnswer(eClass::RELAY, "VmSDK_mustShowAgeGate", JavaValue(std::int32_t{ageGate}));
        FakeMakerSdk::SetAnswer(eClass::SDK, "mustShowGenderGate", JavaValue(gender));
        FakeMakerSdk::SetAnswer(eClass::SDK, "mustShowGdprConsent", JavaValue(std::int32_t{consent}));
    }
    static void Providers(const std::string& json) {
        FakeMakerSdk::SetAnswer(eClass::SDK, "getGdprConsentProviders", JavaValue(json));
    }
    // The 60 frames let the page come in and pick its first gate. Answers must be set before this
    // call.
    void Open() {
        FakeMakerSdk::ClearJournal();
        UI().ShowPage(cPage::AGE_GATE_SCREEN);
        RunFrames(60);
    }
    static cAgeGateScreen& Screen() { return *Main::AgeGateScreen; }
    // The centre row's text and the four above and below it, top to bottom.
    static std::vector<std::string> Wheel() {
        std::vector<std::pair<float, std::string>> rows;
        const float content = Screen().m_Content.get()->anchoredPosition().y;
        for (std::size_t i = 0; i < Screen().m_ScrollListElements.size(); ++i)
            rows.emplace_back(content + Screen().m_ScrollListElements[i].get()->anchoredPosition().y, Screen().m_ElementsText[i].get()->text());
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::string> texts;
        for (const auto& row : rows) texts.push_back(row.second);
        return texts;
    }
    // Moves the wheel by whole rows (positive: toward older years), a row at a time.
    static void Scroll(int rows) {
        engine::ui::RectTransform* content = Screen().m_Content.get();
        for (int i = 0; i < std::abs(rows); ++i) {
            content->setAnchoredPosition({0, content->anchoredPosition().y + (rows > 0 ? 120.0f : -120.0f)});
            Screen().OnScrollChanged({0, 0});
        }
    }
    // Other event groups are left out, so unrelated analytics cannot disturb the comparison. An
    // event without an id stays in the list as an empty text and would make it differ.
    static std::vector<std::string> EventIds() {
        std::vector<std::string> ids;
        for (const FakeMakerSdk::AnalyticsEvent& e : FakeMakerSdk::Events())
            if (e.gid == "app-features" || e.gid == "data-protection") ids.push_back(e.eid.value_or(""));
        return ids;
    }
};

TEST_F(AgeGate, InTwentyThirtyTheWheelCentresTheMarkerBetweenTheAdultAndTheMinorYears) {
    BootSettled();
    Ask(2, false, 0);
    Open();
    ASSERT_EQ(Screen().m_CurrentGate, Gate::AGE);
    // 101 years from 1930 to 2030 plus the marker row.
    EXPECT_EQ(Screen().m_Years.size(), 102u);
    // Rows count from the oldest year: 1930 to 2012 fill indices 0 to 82, the marker takes 83, and
    // 2013 to 2030 fill 84 to 101. Someone born in 2012 turns 18 in 2030.
    EXPECT_EQ(Screen().m_nCutoffIndex, 83);
    EXPECT_EQ(Wheel(), (std::vector<std::string>{"2016", "2015", "2014", "2013", "- - - -", "2012", "2011", "2010", "2009"}));
    EXPECT_EQ(Screen().SelectedYear(), -1);
    EXPECT_FALSE(Screen().m_OKButton.get()->activeSelf()) << "the marker cannot be chosen";
    EXPECT_TRUE(Screen().m_DisabledOKButton.get()->activeSelf());

    // From the marker, one row up is 2013, so eighteen rows up is 2030.
    Scroll(-18);
    EXPECT_EQ(Screen().SelectedYear(), 2030);
    Scroll(-1);
    EXPECT_EQ(Screen().SelectedYear(), 1930) << "the newest year wraps to the oldest";
    EXPECT_EQ(Wheel()[0], "1934");
    EXPECT_EQ(Wheel()[8], "2027");
    // 102 rows is the full length of the wheel, marker included, so the same year returns to the
    // centre.
    Scroll(102);
    EXPECT_EQ(Screen().SelectedYear(), 1930) << "once round";
    EXPECT_TRUE(Screen().m_OKButton.get()->activeSelf());
    EXPECT_FALSE(Screen().m_DisabledOKButton.get()->activeSelf());
}

TEST_F(AgeGate, ATapMovesOneRowAndTicksOnceAndTheSnapRoundsHalvesAwayFromZero) {
    BootSettled();
    Ask(2, false, 0);
    Open();
    // Created after the page is open, so that only ticks caused by the tap are counted.
    testing_support::AudioFeed audio;
    // Press and release with no frame between them make a tap; the two seconds after it let the
    // movement come to rest.
    Screen().OnDownButtonPressed();
    Screen().OnDownButtonReleased();
    RunSeconds(2);
    EXPECT_EQ(Screen().SelectedYear(), 2012);
    EXPECT_NEAR(Screen().m_Content.get()->anchoredPosition().y, 120.0f, 1.0f);
    EXPECT_EQ(audio.Count(cAudioManager::SCROLL_TICK), 1);

    struct Snap {
        float at, target;
    };
    // 60 is half a row and goes to 120, where rounding halves to even would give 0; -60 goes to
    // -120, where rounding halves upward would give 0. 59 and -59 fall back to 0, and 180, one and
    // a half rows, goes to 240.
    for (const Snap s : {Snap{60, 120}, Snap{59, 0}, Snap{-60, -120}, Snap{-59, 0}, Snap{180, 240}}) {
        Screen().m_Content.get()->setAnchoredPosition({0, s.at});
        Screen().CalculateTargetScroll();
        EXPECT_FLOAT_EQ(Screen().m_fTargetScroll, s.target) << s.at;
    }
}

TEST_F(AgeGate, AHeldArrowScrollsOnAfterHalfASecond) {
    BootSettled();
    Ask(2, false, 0);
    Open();
    testing_support::AudioFeed audio;
    Screen().OnUpButtonPressed();
    // Still short of the half second, so only the first row can be moving; it may be partly there,
    // which is why a range is checked below.
    RunSeconds(0.4);
    const float early = Screen().m_Content.get()->anchoredPosition().y;
    RunSeconds(1.1);  // 1 s of holding at 400 a second: some three rows more
    Screen().OnUpButtonReleased();
    RunSeconds(2);
    EXPECT_LT(early, 0.0f);
    EXPECT_GE(early, -120.0f) << "one row until the hold starts";
    // The up arrow moves the content to negative y, hence the minus sign. The held second covers
    // 400 / 120, about 3.3 rows, on top of the first one; the range 3 to 5 leaves room for the
    // snap and for frame timing.
    const int rows = static_cast<int>(-Screen().m_Content.get()->anchoredPosition().y / 120.0f);
    EXPECT_GE(rows, 3);
    EXPECT_LE(rows, 5);
    // The first row up from the marker is 2013, so n rows up is 2012 + n, and each row passed has
    // ticked once.
    EXPECT_EQ(Screen().SelectedYear(), 2012 + rows);
    EXPECT_EQ(audio.Count(cAudioManager::SCROLL_TICK), rows);
}

// One set of SDK answers, the state of the AGEGATE step before the page opens, and the gates and
// event ids expected in order.
struct SequenceCase {
    const char* name;
    int ageGate;
    bool gender;
    int consent;
    bool ageGateDone;
    std::vector<Gate> gates;
    std::vector<std::string> events;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SequenceCase; without it a failure would print the struct's raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class AgeGateSequence : public AgeGate, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(AgeGateSequence, AsksTheQuestionsInOrderThenCloses) {
    const SequenceCase& c = GetParam();
    BootSettled([&](Record& record) {
        game_scene::Veteran(record);
        // Set after Veteran() so that the case's value is the one that stands.
        record.SetFTUETypeComplete(Enums::eFTUETypes::AGEGATE, c.ageGateDone);
    });
    Ask(c.ageGate, c.gender, c.consent);
    Providers(R"([{"id": "p1"}])");
    int saves = 0;
    // Subscribed after the boot, so saves made while booting do not count. The callback holds a
    // reference to a local: keep ASSERT macros, which return early, out of the stretch before
    // Unsubscribe.
    const int token = SaveManager::OnGameDataSaved.Subscribe([&] { ++saves; });
    Open();
    std::vector<Gate> gates;
    // At most three gates are expected; the bound of four ends the loop when a gate fails to
    // advance, and the extra entry then shows in the comparison.
    for (int step = 0; step < 4 && UI().IsPageActive(cPage::AGE_GATE_SCREEN) && Screen().m_CurrentGate != Gate::NONE; ++step) {
        gates.push_back(Screen().m_CurrentGate);
        switch (Screen().m_CurrentGate) {
            case Gate::AGE:
                // The wheel opens on the marker, which cannot be chosen; one row down selects
                // 2012, the birth year checked at the end.
                Scroll(1);
                Screen().SelectButton();
                break;
            case Gate::GENDER: Screen().GenderButton(cAgeGateScreen::eGender::FEMALE); break;
            default: Screen().IBAConsentButton(cAgeGateScreen::eIBAConsent::YES); break;
        }
        RunFrames(30);
    }
    SaveManager::OnGameDataSaved.Unsubscribe(token);
    EXPECT_EQ(gates, c.gates);
    EXPECT_EQ(EventIds(), c.events);
    EXPECT_FALSE(UI().IsPageActive(cPage::AGE_GATE_SCREEN));
    // Holds for every case, even the one where nothing was asked and the step was not complete
    // before.
    EXPECT_TRUE(Player().IsFTUETypeComplete(Enums::eFTUETypes::AGEGATE));
    if (!c.ageGateDone) {
        EXPECT_GT(saves, 0) << "marking the step saves";
    }
    // True exactly when the age question was due: with answer 2, or with answer 1 while the step
    // was open.
    if (c.ageGate != 0 && (c.ageGate == 2 || !c.ageGateDone)) {
        ASSERT_EQ(FakeMakerSdk::Count("VmSDK_setUserBirthYear"), 1);
        EXPECT_EQ(FakeMakerSdk::Calls("VmSDK_setUserBirthYear")[0].args[0].value.Int(), 2012);
    }
}

// Each age or gender gate adds one question event, and a consent gate adds a question and a
// decision. The third case also shows that the gender question is dropped once the age question is
// no longer due. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, AgeGateSequence,
    ::testing::Values(
        SequenceCase{"AlwaysWithGenderAndTheFirstConsent", 2, true, 1, true, {Gate::AGE, Gate::GENDER, Gate::IBA},
                     {"sharing-question", "gender-question", "consent-question", "consent-decision"}},
        SequenceCase{"OnceBeforeTheStepIsDone", 1, false, 0, false, {Gate::AGE}, {"sharing-question"}},
        SequenceCase{"OnceAfterTheStepIsDoneOnlyTheUpdatedConsent", 1, true, 2, true, {Gate::IBA_NEW},
                     {"consent-question", "consent-decision"}},
        SequenceCase{"AgeThenUpdatedConsentWithoutGender", 2, false, 2, false, {Gate::AGE, Gate::IBA_NEW},
                     {"sharing-question", "consent-question", "consent-decision"}},
        SequenceCase{"NothingToAskClosesAtOnce", 0, true, 0, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgeGate, DecliningConsentForbidsEveryProviderAgainstTheAdvertisingId) {
    BootSettled();
    Ask(0, false, 1);
    // Three elements have a text id and count as providers. The number and the object without an
    // id do not, and p3 starts with consent given, so declining has to overwrite it.
    Providers(R"([{"id": "p1", "displayName": "One"}, {"id": "p2"}, 7, {"name": "no id"}, {"id": "p3", "consentProvided": true}])");
    FakeMakerSdk::SetAnswer(eClass::SDK, "getAdvertisingId", JavaValue("ad-42"));
    Open();
    ASSERT_EQ(Screen().m_CurrentGate, Gate::IBA);
    Screen().IBAConsentButton(cAgeGateScreen::eIBAConsent::NO);
    const std::vector<FakeMakerSdk::AnalyticsEvent> decisions = FakeMakerSdk::Events("consent-decision");
    ASSERT_EQ(decisions.size(), 1u);
    const FakeMakerSdk::AnalyticsEvent& e = decisions[0];
    EXPECT_EQ(e.gid, std::optional<std::string>("data-protection"));
    EXPECT_EQ(e.p1, std::optional<std::string>("auto"));
    EXPECT_EQ(e.p2, std::optional<std::string>("initial"));
    EXPECT_EQ(e.p5, std::optional<std::string>("decline"));
    // Parsed before comparing, so key order and spacing do not matter, while the order of the
    // providers does. Missing data becomes JSON null and fails the comparison instead of throwing.
    EXPECT_EQ(nlohmann::json::parse(e.data.value_or("null")),
              nlohmann::json::parse(R"({"AuthorizedAdProv": [], "ForbiddenAdProv": ["p1", "p2", "p3"], "advertisingId": "ad-42"})"));
    ASSERT_EQ(FakeMakerSdk::Count("setGdprConsentProviders"), 1);
    EXPECT_EQ(nlohmann::json::parse(FakeMakerSdk::Calls("setGdprConsentProviders")[0].args[0].value.String()),
              nlohmann::json::parse(R"([{"id": "p1", "displayName": "One", "consentProvided": false},
                                        {"id": "p2", "consentProvided": false}, 7, {"name": "no id"},
                                        {"id": "p3", "consentProvided": false}])"))
        << "the elements that are no provider are sent back as they were";
    RunFrames(30);
    EXPECT_FALSE(UI().IsPageActive(cPage::AGE_GATE_SCREEN));
}

TEST_F(AgeGate, AConsentListWithoutProvidersSendsNothingAndStillCloses) {
    BootSettled();
    Ask(0, false, 1);
    for (const char* list : {R"([1, "p1", {"id": 5}])", "not json", R"({"id": "p1"})"}) {
        SCOPED_TRACE(list);
        Providers(list);
        Open();
        ASSERT_EQ(Screen().m_CurrentGate, Gate::IBA);
        Screen().IBAConsentButton(cAgeGateScreen::eIBAConsent::YES);
        RunFrames(30);
        EXPECT_EQ(FakeMakerSdk::Count("setGdprConsentProviders"), 0);
        EXPECT_TRUE(FakeMakerSdk::Events("consent-decision").empty());
        EXPECT_FALSE(UI().IsPageActive(cPage::AGE_GATE_SCREEN));
    }
}

}  // namespace
