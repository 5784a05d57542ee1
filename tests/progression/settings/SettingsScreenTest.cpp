// The settings page's switches and links, and the legal texts' links, in the game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/flow/cQualityManager.h"
#include "engine/device/Localisation.h"
#include "engine/java/FakeAndroidServices.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Image.h"
#include "social/profile/cPlayerSettingsHelper.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "presentation/audio/cAudioManager.h"
#include "progression/settings/TextLinkHandler.h"
#include "progression/settings/cGiftCodeExceptionPopup.h"
#include "progression/settings/cSettingsScreen.h"
#include "progression/settings/cVersionAndUDIDDisplay.h"
#include "platform/sdk/VmSDKJava.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game_scene;

// Runs the settings page inside the booted game scene. The tests call the page's handlers directly
// and read the results from the player record, the managers and the fake Android and SDK services.
class SettingsScreenTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        BootSettled();
        ASSERT_NE(Main::SettingsScreen.get(), nullptr);
    }
    void TearDown() override {
        // The fake's connection state is static, and a test here relies on starting offline, so it
        // is reset after each test.
        FakeMakerSdk::SetOnline(false);
        GameSceneFixture::TearDown();
    }
    static cSettingsScreen& Settings() { return *Main::SettingsScreen; }
    // The page's component shown again (its marks rebuilt), then hidden.
    static void Reopen() {
        // Switched off first, because activating an object that is already active triggers
        // nothing. The page's object is left active when this returns.
        Settings().gameObject().SetActive(false);
        Settings().gameObject().SetActive(true);
    }
    // The addresses of the view intents started so far, in order. The list grows during a test, so
    // later checks compare with the running total.
    static std::vector<std::string> Opened() {
        std::vector<std::string> urls;
        for (const auto& intent : engine::FakeAndroidServices::StartedActivities())
            if (intent.action == "android.intent.action.VIEW" && intent.data) urls.push_back(*intent.data);
        return urls;
    }
};

TEST_F(SettingsScreenTest, MusicOffIsStoredAppliedAndShownOnReopening) {
    Reopen();
    ASSERT_TRUE(Settings().m_bMusicOn);
    Settings().ToggleMusic();
    // The record stores the opposite sense of the page's flag: music off is kept as a setting that
    // is true.
    EXPECT_TRUE(Player().GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO));
    EXPECT_FALSE(Main::AudioManager->m_bMusicEnabled);
    Reopen();
    // Reopening rebuilds the flag from the stored setting, so this checks the stored value and not
    // what the toggle left on the page.
    EXPECT_FALSE(Settings().m_bMusicOn);
}

TEST_F(SettingsScreenTest, QualityIsAppliedOnlyWhenThePageCloses) {
    Reopen();
    // The level before any toggle, used as the reference for both halves of the test.
    const auto level = Main::QualityManager->GetQualityLevel();
    Settings().ToggleQuality();
    Settings().ToggleQuality();
    // Deactivating the page is what applies the pending choice. After two toggles the choice
    // equals the current level again.
    Settings().gameObject().SetActive(false);
    EXPECT_EQ(Main::QualityManager->GetQualityLevel(), level) << "flipped twice: nothing changes";

    Settings().gameObject().SetActive(true);
    Settings().ToggleQuality();
    EXPECT_EQ(Main::QualityManager->GetQualityLevel(), level) << "not before the page closes";
    Settings().gameObject().SetActive(false);
    EXPECT_NE(Main::QualityManager->GetQualityLevel(), level);
}

TEST_F(SettingsScreenTest, TheScrollIsHeldAtTheTopWhileThePageMovesIn) {
    Reopen();
    ASSERT_TRUE(Settings().m_bTransitioningIn);
    Settings().m_ScrollPosition = 0.3f;
    RunFrames(1);
    // 1.0 is the top of the scroll. During the transition the position is set back there, so the
    // 0.3 written before the frame is lost.
    EXPECT_EQ(Settings().m_ScrollPosition, 1.0f);
    // Ends the hold: from here on a frame leaves the position as the player put it.
    Settings().OnTransitionInEnded();
    Settings().m_ScrollPosition = 0.3f;
    RunFrames(1);
    EXPECT_EQ(Settings().m_ScrollPosition, 0.3f);
}

TEST_F(SettingsScreenTest, LinksOpenTheConfiguredPagesAndSendTheirEvents) {
    // The fixture starts offline, so the first press opens the connection page and no address. The
    // same press succeeds once the fake is online.
    Settings().ShowContact();
    EXPECT_TRUE(Opened().empty()) << "offline";
    EXPECT_TRUE(UI().IsPageActive(cPage::INTERNET_CONNECTION_SCREEN));
    FakeMakerSdk::SetOnline(true);
    Settings().ShowContact();
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://www.brakken-games.invalid/contact/android/"});
    Settings().ShowEULA();
    Settings().ShowPrivacyPolicy();
    EXPECT_EQ(FakeMakerSdk::Events("eula-click").size(), 1u);
    EXPECT_EQ(FakeMakerSdk::Events("privacy-policy-click").size(), 1u);
    EXPECT_EQ(FakeMakerSdk::Events("eula-click")[0].gid, "app-features");
}

// The names of the visible rows, and whether they alternate the odd and the even background.
std::vector<std::string> VisibleRows(bool& alternating) {
    const cSettingsScreen& settings = *Main::SettingsScreen;
    std::vector<std::string> names;
    // Without a panel group the result is false and an empty list, so a caller expecting
    // alternation fails instead of passing on no rows.
    alternating = settings.m_PanelGroup.get() != nullptr;
    if (!alternating) return names;
    const engine::Transform& group = settings.m_PanelGroup->transform();
    for (int i = 0; i < group.childCount(); ++i) {
        const engine::GameObject& row = group.GetChild(i)->gameObject();
        // Hidden rows are skipped before they are counted. With the second of three rows hidden,
        // the third counts as the second and must have the even background.
        if (!row.activeSelf()) continue;
        const auto& material = row.GetComponent<engine::ui::Image>()->material();
        // names holds the rows already seen: at 0 this is the first visible row and takes the odd
        // material, at 1 the second takes the even one.
        const auto& expected = names.size() % 2 == 0 ? settings.m_PanelMaterialOdds : settings.m_PanelMaterialEvens;
        // One mismatch keeps the flag false for the rest of the loop.
        alternating = alternating && material == expected;
        names.push_back(row.name());
    }
    return names;
}

TEST_F(SettingsScreenTest, TheVisibleRowsAlternateTheirBackgroundsAsRowsComeAndGo) {
    UI().ShowPage(cPage::SETTINGS_SCREEN);
    // Gives the page time to finish showing before its rows are read.
    RunFrames(60);
    bool alternating = false;
    const std::vector<std::string> rows = VisibleRows(alternating);
    EXPECT_TRUE(alternating);
    for (const char* hidden : {"FPSPanel", "SplitRenderingPanel", "AdsPanel", "CountryPanel", "ChangeNamePanel", "CouponPanel",
                               "RestorePurchases"})
        EXPECT_EQ(std::count(rows.begin(), rows.end(), hidden), 0) << hidden;
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Present"), 1) << "the gift-code panel, past the first league race";

    // Set while the page is open; the page is then hidden and shown again so that its rows are
    // worked out anew.
    Main::PlayerSettings->m_bChangeNameAvailable = true;
    UI().HidePage(cPage::SETTINGS_SCREEN);
    RunFrames(60);
    UI().ShowPage(cPage::SETTINGS_SCREEN);
    RunFrames(60);
    const std::vector<std::string> more = VisibleRows(alternating);
    EXPECT_TRUE(alternating) << "the shading follows the rows shown";
    // Exactly one row was added. It shifts the rows below it by one, so their materials have to
    // change for the alternation to hold.
    EXPECT_EQ(more.size(), rows.size() + 1);
    EXPECT_EQ(std::count(more.begin(), more.end(), "ChangeNamePanel"), 1);
}

// Several languages share a code: Catalan and Basque use the Spanish page. A language without a
// page of its own, such as Dutch, and an empty name fall back to English.
TEST(TextLinkLanguages, TheOtherProvidersTermsFollowTheLanguage) {
    const std::pair<const char*, const char*> rows[] = {
        {"Catalan", "es"}, {"Basque", "es"}, {"Spanish", "es"},   {"Arabic", "ar"},  {"Chinese (Simplified)", "zh-simp"},
        {"Chinese (Traditional)", "zh-trad"}, {"French", "fr"}, {"German", "de"}, {"Turkish", "tr"},
        {"Japanese", "ja"}, {"Korean", "ko"}, {"Portuguese", "pt"}, {"Russian", "ru"}, {"Italian", "it"},
        {"Dutch", "en"}, {"", "en"}};
    for (const auto& [language, code] : rows) EXPECT_STREQ(TextLinkHandler::LanguageCode(language), code) << language;
    EXPECT_EQ(TextLinkHandler::GetLinkURL_others("Catalan"), "https://terms.brakken-games.invalid/eula/es/#third-party");
}

TEST_F(SettingsScreenTest, EachLinkIdLeadsToItsAction) {
    // The handler is placed on an object of its own, since it does not need the settings page to
    // be open.
    auto* links = engine::GameObject::Create("Legal")->AddComponent<TextLinkHandler>();
    FakeMakerSdk::SetOnline(true);
    links->OnLinkPressed("Vm");
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://www.brakken-games.invalid"});
    links->OnLinkPressed("others");
    EXPECT_EQ(FakeMakerSdk::Events("eula-click").size(), 1u);
    // This id sends the same event as the terms link and also opens an address, the second after
    // the one for "Vm".
    EXPECT_EQ(Opened().size(), 2u);
    links->OnLinkPressed("privacy");
    EXPECT_EQ(FakeMakerSdk::Events("privacy-policy-click").size(), 1u);
    links->OnLinkPressed("providerConsent");
    ASSERT_EQ(FakeMakerSdk::Events("consent-decision").size(), 1u);
    EXPECT_EQ(FakeMakerSdk::Events("consent-decision")[0].gid, "data-protection");
    testing_support::LogCapture log;
    links->OnLinkPressed("terms");
    EXPECT_TRUE(log.Contains("Unexpected Link ID: terms"));
    // Still two: neither the privacy and consent links nor the unknown id started a view intent.
    EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(SettingsScreenTest, TheGiftErrorPageShowsTheResultCode) {
    // The text has to be in the record before the popup becomes active, because that is when the
    // popup picks it up.
    Player().SetResultCode("礼品码无效\n40012");
    auto* object = engine::GameObject::Create("GiftError");
    // Inactive while the component is added, so that the popup is first enabled by the SetActive
    // call below.
    object->SetActive(false);
    auto* popup = object->AddComponent<cGiftCodeExceptionPopup>();
    object->SetActive(true);
    EXPECT_EQ(popup->tipText, "礼品码无效\n40012");
}

TEST(VersionLine, FourSpacesAndTheVersionFillThePlaceholder) {
    // The four spaces are part of what replaces {0}. A text without the placeholder gets the
    // spaces and the version appended instead, so "v" becomes "v    1".
    EXPECT_EQ(cVersionAndUDIDDisplay::VersionLine("Version:{0}", "2.4.1"), "Version:    2.4.1");
    EXPECT_EQ(cVersionAndUDIDDisplay::VersionLine("v", "1"), "v    1");
}

TEST_F(SettingsScreenTest, TheVersionLineShowsTheDeviceIdOnlyWhileToggledAndAvailable) {
    auto* display = engine::GameObject::Create("Version")->AddComponent<cVersionAndUDIDDisplay>();
    // g_ShowUDID is static and could be left on by earlier code; showing the settings page
    // switches it off.
    Reopen();
    EXPECT_FALSE(cVersionAndUDIDDisplay::g_ShowUDID) << "the settings page shows the version";
    FakeMakerSdk::SetAnswer(VmSDKJava::eClass::RELAY, "VmSDK_getUDIDHash", engine::JavaValue(std::string("hash-77")));
    cVersionAndUDIDDisplay::ToggleVersionAndUDID();
    // The toggle changes the shared flag, and the display catches up on the next frame, so each
    // toggle is followed by one frame before the checks.
    RunFrames(1);
    EXPECT_TRUE(display->m_bUDIDShown);
    EXPECT_FALSE(display->m_bVersionShown);
    EXPECT_EQ(display->m_UDID, "hash-77");
    cVersionAndUDIDDisplay::ToggleVersionAndUDID();
    RunFrames(1);
    EXPECT_TRUE(display->m_bVersionShown);
    EXPECT_FALSE(display->m_bUDIDShown);

    // The SDK now answers null in place of an id. The display then turns the shared flag off again
    // itself, so the next toggle asks for the id anew.
    FakeMakerSdk::SetAnswer(VmSDKJava::eClass::RELAY, "VmSDK_getUDIDHash", engine::JavaValue(nullptr));
    cVersionAndUDIDDisplay::ToggleVersionAndUDID();
    RunFrames(1);
    EXPECT_FALSE(cVersionAndUDIDDisplay::g_ShowUDID) << "no hashed id: the version stays";
    EXPECT_TRUE(display->m_bVersionShown);
}

}  // namespace
