// The coupon entry popup in the game scene, typed on the platform's keyboard as a player would:
// the code machine, the convert button, and the settings page making way for a queued reward.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/device/Localisation.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "progression/settings/cCouponEntryScreen.h"
#include "progression/settings/cCouponHelper.h"
#include "progression/settings/cSettingsScreen.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using namespace game_scene;
using Keyboard = engine::TouchScreenKeyboard;

// Boots the scene for every test and talks to the popup only through the keyboard on screen, its
// handlers and its public members. Type and Edit need a shown keyboard, so ShowPopup or
// OnTextPressed comes first.
class CouponEntryTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        BootSettled();
        ASSERT_NE(Main::CouponEntryScreen.get(), nullptr);
    }
    void TearDown() override {
        // The online flag is static and would carry over into the next test, which expects to
        // start offline.
        FakeMakerSdk::SetOnline(false);
        GameSceneFixture::TearDown();
    }
    static cCouponEntryScreen& Entry() { return *Main::CouponEntryScreen; }
    static cCouponHelper& Coupons() { return *Main::CouponHelper; }
    // The popup shown and moved in: its keyboard is the one on screen.
    void ShowPopup() {
        UI().ShowPage(cPage::COUPON_ENTRY_POPUP_SCREEN);
        // The keyboard belongs to the popup once it has moved in, hence the frames before the
        // check.
        RunFrames(60);
        ASSERT_NE(Keyboard::Shown(), nullptr);
    }
    // The player types on the keyboard shown; the popup reads it in the next frame.
    void Type(std::string_view text) {
        Keyboard::Shown()->TypeText(text);
        RunFrames(1);
    }
    void Edit(std::string text) {
        Keyboard::Shown()->ReplaceText(std::move(text));
        RunFrames(1);
    }
};

TEST_F(CouponEntryTest, TheKeyboardOpensOnASpaceAndTheEmptyCodeIsHighlighted) {
    ShowPopup();
    EXPECT_EQ(Keyboard::Shown()->text(), " ");
    EXPECT_EQ(Keyboard::Shown()->type(), Keyboard::eType::ASCII_CAPABLE);
    EXPECT_TRUE(Keyboard::hideInput());
    // The highlight tags wrap an empty code, as the single space on the keyboard is not part of
    // it.
    EXPECT_EQ(Entry().m_CodeText, "<mark=#00DFFFAA></mark>");
    EXPECT_FALSE(Entry().m_bCharacterEntered);
}

TEST_F(CouponEntryTest, CodesAreUpperCasedCutAtTwentyAndNeedALetterOrDigit) {
    ShowPopup();
    // The refused character is also taken off the keyboard, which goes back to the single space.
    Type("-");
    EXPECT_EQ(Keyboard::Shown()->text(), " ") << "a first character that is no letter or digit is refused";
    EXPECT_FALSE(Entry().m_bCharacterEntered);

    Type("a");
    EXPECT_TRUE(Entry().m_bCharacterEntered);
    EXPECT_EQ(Keyboard::Shown()->text(), "A") << "the leading space is gone";
    EXPECT_EQ(Entry().m_Code, "A");
    EXPECT_EQ(Entry().m_CodeText, "A") << "no highlight once typing";

    Type("b-9x");
    EXPECT_EQ(Entry().m_Code, "AB-9X") << "a hyphen is accepted beside letters and digits";
    // The code has 5 characters and 17 more are typed, 22 in all. The cut at 20 keeps 15 of the
    // new ones, up to E, and writes the shortened text back to the keyboard.
    Type("0123456789abcdefg");
    EXPECT_EQ(Entry().m_Code, "AB-9X0123456789ABCDE") << "the 21st character and later are cut";
    EXPECT_EQ(Keyboard::Shown()->text(), Entry().m_Code);

    Edit("--");
    EXPECT_EQ(Entry().m_Code, "AB-9X0123456789ABCDE") << "an edit without a letter or digit is undone";
    EXPECT_EQ(Keyboard::Shown()->text(), Entry().m_Code);
    // Unlike the hyphens above, an empty text is accepted, so the player can clear the code.
    Edit("");
    EXPECT_EQ(Entry().m_Code, "") << "an emptied code is kept";

    Keyboard::Shown()->Submit();
    RunFrames(1);
    EXPECT_EQ(Entry().m_Keyboard, nullptr) << "a finished keyboard is closed and dropped";
    EXPECT_EQ(Keyboard::Shown(), nullptr);
}

TEST_F(CouponEntryTest, AKeyboardDoneBeforeAnyCharacterIsClosedAndTheTextButtonReopensIt) {
    ShowPopup();
    Keyboard::Shown()->Submit();
    RunFrames(1);
    EXPECT_EQ(Keyboard::Shown(), nullptr);
    // No character was entered, so the keyboard opens on the space again; after Q7 it opens on the
    // code.
    Entry().OnTextPressed();
    ASSERT_NE(Keyboard::Shown(), nullptr);
    EXPECT_EQ(Keyboard::Shown()->text(), " ");
    Type("q");
    Type("7");
    EXPECT_EQ(Entry().m_Code, "Q7");
    Keyboard::Shown()->Submit();
    RunFrames(1);
    Entry().OnTextPressed();
    EXPECT_EQ(Keyboard::Shown()->text(), "Q7") << "afterwards the keyboard reopens on the code";
}

TEST_F(CouponEntryTest, ConvertSendsTheTrimmedCodeOnlineAndNothingForBlanks) {
    ShowPopup();
    // Set directly, because the keyboard path would not let a code of spaces through.
    Entry().m_Code = "   ";
    Entry().OnConvertButtonPressed();
    RunFrames(60);
    EXPECT_FALSE(UI().IsPageActive(cPage::COUPON_ENTRY_POPUP_SCREEN)) << "only spaces: the popup closes";
    EXPECT_FALSE(UI().IsPageActive(cPage::COUPON_CONVERSION_SCREEN));
    EXPECT_TRUE(Coupons().m_RedemptionRequests.empty());

    ShowPopup();
    Type("x1");
    // Offline the press leads to the connection page and no request is recorded.
    Entry().OnConvertButtonPressed();
    RunFrames(60);
    EXPECT_TRUE(UI().IsPageActive(cPage::INTERNET_CONNECTION_SCREEN)) << "offline";
    EXPECT_TRUE(Coupons().m_RedemptionRequests.empty());
    UI().HidePage(cPage::INTERNET_CONNECTION_SCREEN);

    FakeMakerSdk::SetOnline(true);
    // The spaces around the code have to be gone in the request, which reads X1.
    Entry().m_Code = " X1 ";
    Entry().OnConvertButtonPressed();
    // Checked before any frame has run: the press itself closes the keyboard.
    EXPECT_EQ(Keyboard::Shown(), nullptr);
    RunFrames(60);
    ASSERT_EQ(Coupons().m_RedemptionRequests, std::vector<std::string>{"X1"});
    EXPECT_TRUE(UI().IsPageActive(cPage::COUPON_CONVERSION_SCREEN)) << "the page waits for the answer";
    // The answer is handed in by the test. A failed code closes the waiting page and queues no
    // reward.
    Coupons().OnResponse(VmSDK::CouponVerificationStatus::FAIL_COUPON_DOES_NOT_EXIST, "");
    RunFrames(60);
    EXPECT_FALSE(UI().IsPageActive(cPage::COUPON_CONVERSION_SCREEN));
    EXPECT_TRUE(Coupons().m_RewardQueue.empty());
}

TEST_F(CouponEntryTest, TheSettingsPageMakesWayForAQueuedReward) {
    UI().ShowPage(cPage::SETTINGS_SCREEN);
    // Placed straight in the queue, as if a code had already been accepted.
    Coupons().m_RewardQueue.push_back(R"({"coins":500,"gems":20})");
    RunFrames(60);
    EXPECT_TRUE(UI().IsPageActive(cPage::SETTINGS_SCREEN)) << "coupon entry is not offered";

    // The SDK's permission and a Simplified Chinese language are both in place before the next
    // frames run, and then the waiting reward is taken up.
    Coupons().m_SDKAllowsCouponEntry = true;
    const auto file = m_Dir.Path() / "zh.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when it is loaded. No terms are needed, as the test looks at pages and not at texts.
    std::ofstream(file) << R"js({"language": "Chinese (Simplified)", "code": "zh-CN", "rtl": false,
                                "culture": {"group": ",", "decimal": "."}, "terms": {}})js";
    ASSERT_TRUE(engine::Localisation::LoadLanguageFile(file));
    // Long enough for the settings page to leave, the title to take over and the celebration to
    // open.
    RunFrames(120);
    EXPECT_FALSE(UI().IsPageActive(cPage::SETTINGS_SCREEN));
    EXPECT_TRUE(UI().IsPageActive(cPage::CELEBRATION_SCREEN)) << "the title presents the reward as a chest";
}

}  // namespace
