// The race-type pieces on the game scene's pages: the title shows the race-type button or its
// countdown lights as the record stands, and the announcement page marks the type announced when
// the page is shown, not when its template is built.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/device/Localisation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/title/cTitleScreen.h"
#include "tests/race/RaceSceneFixture.h"
#include "race/types/cRaceTypeAnnouncementScreen.h"
#include "race/types/cRaceTypeButton.h"
#include "race/types/cRaceTypeCountdown.h"
#include "race/types/cRaceTypeScreen.h"

namespace race_scene {
namespace {

using Enums::eIsland;
using Enums::eIslandUpgrade;
using Enums::eRaceTypes;

// Boots the game scene with a prepared record and checks the race-type widgets on the live pages.
// The record is filled in by the function handed to BootSettled, and the helpers that reach the
// widgets are called after that. A table of cases covers what the title shows, while two further
// tests press title buttons and run frames until the next page is up. Saves are counted through a
// subscription that lasts until TearDown.
class RaceTypeOnPages : public RaceSceneFixture {
protected:
    void TearDown() override {
        // The callback holds this test object, so it has to be removed before the object goes
        // away, or a later save would call into a dead test. A token of 0 means nothing was
        // subscribed.
        if (m_SaveToken) SaveManager::OnGameDataSaved.Unsubscribe(m_SaveToken);
        RaceSceneFixture::TearDown();
    }
    // Call it once, after booting: saves made during the boot then stay out of the count, and a
    // second call would overwrite the token and leave the first subscription behind.
    void CountSaves() {
        m_SaveToken = SaveManager::OnGameDataSaved.Subscribe([this] { ++m_Saves; });
    }
    // Dereferences without a check, so the title screen and its button must exist by the time this
    // is called.
    static cRaceTypeButton& Button() { return *Main::TitleScreen->RaceTypeButton(); }
    static cRaceTypeCountdown& Countdown() { return *Button().m_Countdown; }
    static cRaceTypeAnnouncementScreen* Announcement() {
        cPage* page = UI().TryGetPage(cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN);
        // Passing true includes inactive objects, which is needed because the page is looked up
        // before it has been shown.
        return page ? page->GetComponentInChildren<cRaceTypeAnnouncementScreen>(true) : nullptr;
    }
    // A veteran with enough wins for race types, `races` normal races since the last special
    // one and `next` on offer.
    static void Offered(Record& r, int races, eRaceTypes next) {
        // Comes first so that the values set below have the last word.
        Veteran(r);
        r.SetNumberOfRaceSuccess(12);
        r.SetRacesSinceNonNormalRaceType(races);
        r.SetNextRaceType(next);
    }
    int m_Saves = 0;
    int m_SaveToken = 0;
};

// One row of the table: the record's state first, then what the title should show. The icon is
// compared only when the button is shown, so other rows leave it empty. A lightsOn of 0 is not the
// same as -1: the countdown is visible with all three lights off.
struct TitleCase {
    const char* name;
    int wins, races;
    eRaceTypes next;
    bool viewed, bossNext;
    bool buttonShown;
    const char* buttonIcon;
    int lightsOn;  // -1: the countdown is hidden
};

class RaceTypeOnTitle : public RaceTypeOnPages, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(RaceTypeOnTitle, ShowsTheRecordsRaceTypeState) {
    const TitleCase c = GetParam();
    BootSettled([&](Record& r) {
        Offered(r, c.races, c.next);
        // Replaces the 12 wins set by Offered, which is how the TooFewWins row gets its 9.
        r.SetNumberOfRaceSuccess(c.wins);
        if (c.viewed) r.SetRaceTypeBeenViewed(c.next);
        // With both the house and the props of RUKO at UPGRADE_5, the race at SELVA is expected to
        // become the active boss race.
        if (c.bossNext) {
            r.SetIslandHouseUpgrade(eIsland::RUKO, eIslandUpgrade::UPGRADE_5);
            r.SetIslandPropsUpgrade(eIsland::RUKO, eIslandUpgrade::UPGRADE_5);
        }
    });
    // These checks come before the helpers are used, since Button and Countdown dereference what
    // they find.
    ASSERT_TRUE(UI().IsPageActive(cPage::TITLE_SCREEN));
    ASSERT_NE(Main::TitleScreen->RaceTypeButton(), nullptr);
    ASSERT_TRUE(Button().m_Countdown);
    EXPECT_EQ(Race().m_ActiveBossRace, c.bossNext ? eIsland::SELVA : eIsland::NONE);
    EXPECT_EQ(Button().gameObject().activeSelf(), c.buttonShown);
    if (c.buttonShown) {
        EXPECT_EQ(Button().m_Icon->sprite(), c.buttonIcon);
    }
    EXPECT_EQ(Countdown().gameObject().activeSelf(), c.lightsOn >= 0);
    // A hidden countdown ends the case here; its lights and icon matter only while it is visible.
    if (c.lightsOn < 0) return;
    ASSERT_EQ(Countdown().m_Lights.size(), 3u);
    // Each light shows exactly one of its halves. With lightsOn at 2, lights 0 and 1 show On and
    // light 2 shows Off.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Countdown().m_Lights[static_cast<size_t>(i)].m_On->activeSelf(), i < c.lightsOn) << i;
        EXPECT_EQ(Countdown().m_Lights[static_cast<size_t>(i)].m_Off->activeSelf(), i >= c.lightsOn) << i;
    }
    // Knows only GIANT and SMALL; a row that shows the lights for another type needs this line
    // extended.
    EXPECT_EQ(Countdown().m_Icon->sprite(), "race_type_" + std::string(c.next == eRaceTypes::GIANT ? "giant" : "small"));
}

// With enough wins, 0 or 2 races show that many lights, and 3 hides them and shows the button if
// the type was viewed. The boss row has 1 race, which would otherwise light one lamp, yet both
// widgets stay hidden. Row names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, RaceTypeOnTitle,
    ::testing::Values(TitleCase{"TooFewWins", 9, 1, eRaceTypes::GIANT, true, false, false, "", -1},
                      TitleCase{"CountingNormalRaces", 12, 2, eRaceTypes::GIANT, false, false, false, "", 2},
                      TitleCase{"FirstNormalRace", 12, 0, eRaceTypes::SMALL, false, false, false, "", 0},
                      TitleCase{"AnnouncedSpecialRace", 12, 3, eRaceTypes::SMALL, true, false, true, "race_type_small", -1},
                      TitleCase{"UnannouncedSpecialRace", 12, 3, eRaceTypes::SMALL, false, false, false, "", -1},
                      TitleCase{"BossRaceNext", 12, 1, eRaceTypes::GIANT, true, true, false, "", -1}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST_F(RaceTypeOnPages, TheAnnouncementMarksTheTypeOnlyOnceShownAndSavesOnce) {
    BootSettled([](Record& r) { Offered(r, 3, eRaceTypes::SUPER_SPEED); });
    // Three normal races have passed, so the offered type is now the current one.
    ASSERT_EQ(Player().CurrentRaceType(), eRaceTypes::SUPER_SPEED);
    // The page was built at start and never shown: nothing is marked.
    cRaceTypeAnnouncementScreen* announcement = Announcement();
    ASSERT_NE(announcement, nullptr);
    EXPECT_FALSE(Player().HasRaceTypeBeenViewed(eRaceTypes::SUPER_SPEED));
    EXPECT_FALSE(Button().gameObject().activeSelf());

    CountSaves();
    cButton* play = FindButton(cPage::TITLE_SCREEN, cButton::TITLE_SCREEN_PLAY);
    ASSERT_NE(play, nullptr);
    // With an unannounced special race due, pressing play leads to the announcement page. The
    // frames that follow give the page time to open.
    play->m_ButtonComponent->Press();
    RunFrames(30);
    ASSERT_TRUE(UI().IsPageActive(cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN));
    EXPECT_TRUE(Player().HasRaceTypeBeenViewed(eRaceTypes::SUPER_SPEED));
    EXPECT_EQ(m_Saves, 1);
    ASSERT_EQ(announcement->m_Icons.size(), 6u);
    ASSERT_EQ(announcement->m_Texts.size(), 6u);
    // Icons and texts run in parallel: SUPER_SPEED is index 2 in both, and the other five entries
    // must be off.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(announcement->m_Icons[i]->activeSelf(), i == 2) << i;
        EXPECT_EQ(announcement->m_Texts[i]->activeSelf(), i == 2) << i;
    }

    // Shown again: already announced, no second save.
    UI().HidePage(cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN);
    // Lets the hiding finish, so that the next call really shows the page anew.
    RunFrames(30);
    UI().ShowPage(cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN);
    RunFrames(30);
    EXPECT_EQ(m_Saves, 1);
}

// The type is marked as viewed in the record, because the button would otherwise stay hidden and
// there would be nothing to press.
TEST_F(RaceTypeOnPages, TheRaceTypeButtonOpensTheInformationPageOfTheOfferedType) {
    BootSettled([](Record& r) {
        Offered(r, 3, eRaceTypes::MARATHON_MODE);
        r.SetRaceTypeBeenViewed(eRaceTypes::MARATHON_MODE);
    });
    ASSERT_TRUE(Button().gameObject().activeSelf());
    EXPECT_EQ(Button().m_Icon->sprite(), "race_type_marathon_mode");
    // Set before the page opens, as the title and description are compared with their English
    // texts.
    ASSERT_TRUE(engine::Localisation::SetLanguage("en"));
    FindButton(cPage::TITLE_SCREEN, cButton::RACE_TYPE_BUTTON)->m_ButtonComponent->Press();
    RunFrames(30);
    ASSERT_TRUE(UI().IsPageActive(cPage::RACE_TYPE_POP_UP_SCREEN));
    cRaceTypeScreen* screen = Main::RaceTypeScreen.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->transform().IsChildOf(&UI().TryGetPage(cPage::RACE_TYPE_POP_UP_SCREEN)->transform()));  // on its page
    EXPECT_EQ(screen->m_RaceTypeTitle->text(), "Marathon");
    EXPECT_EQ(screen->m_RaceTypeDescription->text(), "A longer track with more coins");
    EXPECT_EQ(screen->m_Icon->sprite(), "race_type_marathon_mode");
    // No rewarded video is ever ready here: the swap button stays hidden.
    ASSERT_TRUE(screen->m_VideoButton);
    EXPECT_FALSE(screen->m_VideoButton->activeSelf());
}

}  // namespace
}  // namespace race_scene
