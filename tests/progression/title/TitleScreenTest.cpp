// The title page in the game scene on a fixed clock: vitality regenerating frame by frame with its
// counter and countdown, the block after an island switch, the boss race of a built island, the
// vitality counter of a channel without vitality, and the offer buttons and gift box around the
// races that unlock them and the day that resets the gift box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flow/cOfferPageRotation.h"
#include "core/flow/cTitleEntryChain.h"
#include "core/utilities/cGlobalData.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/NumberText.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "progression/title/cTitleScreen.h"
#include "publisher/channel/ChannelInfo.h"
#include "publisher/common/TessarBtnManage.h"
#include "publisher/common/TessarGameCommonMain.h"
#include "race/cRaceManager.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/platform/adverts/RewardedVideoScript.h"

namespace {

using namespace game_scene;
using engine::PlayerPrefs;
using Enums::eIsland;

// Boots the whole game scene to a settled title page, then drives it by frames and reads the
// results from the page's own objects, the player record and PlayerPrefs. Stored values have to be
// in place before the boot, and the clock is fixed before anything that derives a date from it.
// Frames stand for time: 30 of them make half a second, so a test puts the vitality timer just
// short of 600 and runs the few frames that carry it over. The title, the vitality timer and the
// gift-box count are reached through statics, so a test that changes them must not rely on a new
// fixture object to clear them.
class TitleScreen : public GameSceneFixture {
protected:
    void TearDown() override {
        FakeMakerSdk::SetOnline(false);
        GameSceneFixture::TearDown();
        // Goes after the base teardown, so the scene is still taken down on the fixed clock.
        engine::Clock::UseSystem();
        // This count is static and outlives the scene; a gift-box case that ends at 5 would
        // otherwise hand its count to the next test.
        cTitleScreen::watchVideoADTimes = 0;
    }
    // A returning player at the title on 2026-04-06 12:00 (UTC) with this vitality, regenerated
    // up to now.
    void BootAt(int vitality, int races = 0, const engine::DateTime& now = *engine::DateTime::FromParts(2026, 4, 6, 12)) {
        // Must come first: the stored point time, TodayText and the next daily reward date below
        // are all worked out from this clock.
        engine::Clock::UseFixed(now.Ticks(), 0);
        PlayerPrefs::SetInt("saveVitalitysKey", vitality);
        // The last point is stamped as gained right now, so no time has passed since it and the
        // boot adds nothing to the given vitality.
        PlayerPrefs::SetString("reduceVitalityTimeKey", engine::NumberText::FormatDouble(engine::Clock::UtcNow().ToUnixSeconds()));
        // Today's offer page, the summer gift and the daily reward are behind the player.
        PlayerPrefs::SetString(cOfferPageRotation::kFreshmanDialogKey, cOfferPageRotation::TodayText());
        PlayerPrefs::SetString(cTitleEntryChain::kLoginSummerGiftKey, "true");
        BootSettled([races](Record& r) {
            Veteran(r);
            r.SetNumberOfRaces(races);
            // Tomorrow's date keeps the daily bonus page from being due and covering the title.
            r.SetNextDailyPlayDate(engine::Clock::Now().AddDays(1).ToBinary());
        });
        ASSERT_EQ(State(), cGameManager::TITLE_SCREEN);
        ASSERT_TRUE(UI().IsPageActive(cPage::TITLE_SCREEN));
    }
    static cTitleScreen& Title() { return *Main::TitleScreen; }
    static std::string Count() { return Title().remainVitalitysText->text(); }
    static std::string Countdown() { return Title().Timer_Text->text(); }
    // The countdown is hidden through the parent of its text, so the parent's flag is read; the
    // text object's own flag would not show the change.
    static bool CountdownShown() { return Title().Timer_Text->transform().parent()->gameObject().activeSelf(); }
    // A missing object and an inactive one both read as not shown.
    static bool Shown(const engine::ObjectRef<engine::GameObject>& g) { return g && g->activeSelf(); }
    // The parsed value is dereferenced unchecked, so the key must hold a readable number; BootAt
    // writes one.
    static double StoredPointTime() { return *engine::NumberText::ParseDouble(PlayerPrefs::GetString("reduceVitalityTimeKey")); }
};

TEST(TitleCountdown, ReadsTheTimeToTheNextPointAndNeverSixtySeconds) {
    const struct {
        float seconds;
        // The text is 600 minus the elapsed seconds, with fractions dropped: 0.5 leaves 599.5 and
        // reads 09:59, while 59.5 leaves 540.5 and reads 09:00, the same as 60.
        const char* text;
    } cases[] = {{0.0f, "10:00"}, {0.5f, "09:59"}, {59.5f, "09:00"}, {60.0f, "09:00"}, {599.5f, "00:00"}, {600.0f, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(cTitleScreen::CountdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(TitleScreen, SixHundredSecondsOnTheTitleBringAPointAndStoreIt) {
    BootAt(18);
    EXPECT_EQ(Player().Vitalitys(), 18);
    cGlobalData::setVitalitysTimer(599.5f);
    // One frame takes the timer to about 599.52, still short of the point, with less than a second
    // left; hence 00:00 while the vitality is still 18.
    RunFrames(1);
    EXPECT_EQ(Player().Vitalitys(), 18);
    EXPECT_EQ(Count(), "18/20");
    EXPECT_EQ(Countdown(), "00:00");
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(PlayerPrefs::GetInt("saveVitalitysKey"), 18);
    const double before = StoredPointTime();

    RunFrames(30);  // the half second to 600
    EXPECT_EQ(Player().Vitalitys(), 19);
    EXPECT_EQ(PlayerPrefs::GetInt("saveVitalitysKey"), 19);
    EXPECT_NEAR(StoredPointTime(), engine::Clock::UtcNow().ToUnixSeconds(), 1.0);
    // Being near the current time could also hold for a value that was not rewritten, given the
    // tolerance of a second; the strict comparison shows that a new time was stored along with the
    // point.
    EXPECT_GT(StoredPointTime(), before);
    EXPECT_LT(cGlobalData::vitalitysTimer(), 0.5f) << "the next period starts again";
    EXPECT_EQ(Count(), "19/20");
    // One frame into the new period the timer is just above zero, so the text reads 09:59; exactly
    // zero would read 10:00.
    RunFrames(1);
    EXPECT_EQ(Countdown(), "09:59");

    // 19 → 20: full. The count says so, the countdown hides and the timer stays at 0.
    cGlobalData::setVitalitysTimer(599.9f);
    RunFrames(10);
    EXPECT_EQ(Player().Vitalitys(), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("saveVitalitysKey"), 20);
    EXPECT_EQ(Count(), "满了");
    EXPECT_FALSE(CountdownShown());
    // Two seconds of frames would show in the timer if it still ran at full vitality.
    RunFrames(120);
    EXPECT_EQ(cGlobalData::vitalitysTimer(), 0.0f);
    EXPECT_EQ(Player().Vitalitys(), 20);
}

TEST_F(TitleScreen, TheSecondAfterAnIslandSwitchStopsRegeneration) {
    BootAt(10);
    // The switch lands on an owned island, so the title comes back after it.
    Player().SetIslandOwned(true, eIsland::SELVA);
    // Only 0.1 s short of a point, about six frames, so any regeneration during the block would
    // show at once.
    cGlobalData::setVitalitysTimer(599.9f);
    Title().MoveRight();
    EXPECT_FLOAT_EQ(Title().m_fTransitionTimer, 1.0f);
    EXPECT_TRUE(UI().IsPageActive(cPage::TITLE_TRANSITION_REVERSE_SCREEN));
    RunFrames(54);  // 0.9 s
    EXPECT_EQ(Player().Vitalitys(), 10);
    // The timer is held, not just the point withheld: after 0.9 s it has not moved at all.
    EXPECT_FLOAT_EQ(cGlobalData::vitalitysTimer(), 599.9f);
    // 84 frames make 1.4 s in all. The block takes the first second, and the remaining 0.4 s
    // covers the missing 0.1 s, so exactly one point arrives.
    RunFrames(30);
    EXPECT_LE(Title().m_fTransitionTimer, 0.0f);
    EXPECT_EQ(Player().Vitalitys(), 11);
}

TEST_F(TitleScreen, AFullyBuiltIslandArmsTheBossOfTheNextExceptOnTavi) {
    BootAt(20);
    const struct {
        eIsland island;
        int house, props;
        bool bossBeaten;
        // Both upgrades must stand at 4 and the next island's boss must be unbeaten: RUKO at 4/4
        // arms SELVA, at 4/3 nothing.
        eIsland armed;
    } cases[] = {
        {eIsland::RUKO, 4, 4, false, eIsland::SELVA},  {eIsland::RUKO, 4, 3, false, eIsland::NONE},
        {eIsland::RUKO, 4, 4, true, eIsland::NONE},    {eIsland::PIMLO, 4, 4, false, eIsland::TAVI},
        {eIsland::TAVI, 4, 4, false, eIsland::NONE},
    };
    // The rows run on one player and one race manager, so order matters: the second row also shows
    // that a refresh clears the SELVA race armed by the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.island) + " " + std::to_string(c.house) + "/" + std::to_string(c.props));
        Player().SetIslandOwned(true, c.island);
        Player().SetTitleIslandSelected(c.island);
        Player().SetIslandHouseUpgrade(c.island, static_cast<Enums::eIslandUpgrade>(c.house));
        Player().SetIslandPropsUpgrade(c.island, static_cast<Enums::eIslandUpgrade>(c.props));
        // The boss belongs to the island one value higher in the enum; TAVI is left out because no
        // boss follows it.
        if (c.island != eIsland::TAVI) Player().SetBossDefeated(static_cast<eIsland>(static_cast<int>(c.island) + 1), c.bossBeaten);
        // Set before each refresh, so a false afterwards can only come from the armed boss race.
        Title().isInfiniteMode = true;
        Title().Refresh();
        EXPECT_EQ(Main::RaceManager->m_ActiveBossRace, c.armed);
        if (c.armed != eIsland::NONE) {
            EXPECT_FALSE(Title().isInfiniteMode);
            ASSERT_NE(Title().RaceTypeButton(), nullptr);
            EXPECT_FALSE(Title().RaceTypeButton()->gameObject().activeSelf());
        }
    }
}

TEST_F(TitleScreen, AChannelWithoutVitalityGetsNoCounter) {
    // Set before the boot, because the check is that the page comes up without the counter.
    ChannelInfo::INSTANCE().SetRemoveVitalitys(true);
    BootAt(20);
    EXPECT_FALSE(Title().m_VitalityButtonGO);
    EXPECT_EQ(FindButton(cPage::TITLE_SCREEN, cButton::VITALITY_SCREEN_ENTER), nullptr);
}

TEST_F(TitleScreen, TheCounterSitsInTheTopLeftOfThePageFrame) {
    BootAt(20);
    ASSERT_TRUE(Title().m_VitalityButtonGO);
    EXPECT_EQ(Title().m_VitalityButtonGO->transform().parent()->gameObject().name(), "Left");
    EXPECT_NE(FindButton(cPage::TITLE_SCREEN, cButton::VITALITY_SCREEN_ENTER), nullptr);
    EXPECT_EQ(Count(), "满了");
}

// A publisher root with one dialog always waiting.
class WaitingDialogs : public TessarBtnManage {
public:
    int opened = 0;
    // Always willing, so whether a dialog opens depends only on the caller's own conditions.
    bool CanAutoPop() override { return true; }
    // Counts the call without showing a page, which leaves the title page active for the frames
    // that follow.
    void OpenAutoDialog() override { ++opened; }
};

TEST_F(TitleScreen, ThePublisherRootGetsTheRightColumnAndOpensItsDialogsAfterTheFourthRace) {
    // The preparation of BootAt is repeated here because this boot also needs a second callback,
    // which creates the publisher root.
    engine::Clock::UseFixed(engine::DateTime::FromParts(2026, 4, 6, 12)->Ticks(), 0);
    PlayerPrefs::SetString(cOfferPageRotation::kFreshmanDialogKey, cOfferPageRotation::TodayText());
    PlayerPrefs::SetString(cTitleEntryChain::kLoginSummerGiftKey, "true");
    WaitingDialogs* dialogs = nullptr;
    Boot(
        [](Record& r) {
            Veteran(r);
            r.SetNumberOfRaces(3);
            r.SetNextDailyPlayDate(engine::Clock::Now().AddDays(1).ToBinary());
        },
        [&dialogs] {
            engine::GameObject* root = engine::GameObject::Create("TessarRoot");
            dialogs = root->AddComponent<WaitingDialogs>();
            root->AddComponent<TessarGameCommonMain>();
        });
    // Boot is used here in place of BootSettled, so the test runs the frames that bring the title
    // up itself.
    RunFrames(60);
    ASSERT_TRUE(UI().IsPageActive(cPage::TITLE_SCREEN));
    TessarGameCommonMain* publisher = TessarGameCommonMain::Instance.get();
    ASSERT_NE(publisher, nullptr);
    EXPECT_EQ(publisher->m_AddBtnScenes, std::vector<std::string>{"MainUI"});
    for (const char* name : {TessarBtnManage::LeftParent, TessarBtnManage::RightParent}) {
        ASSERT_NE(dialogs->GetParentTransform(name), nullptr) << name;
        EXPECT_EQ(dialogs->GetParentTransform(name)->gameObject().name(), "Vertical_Buttons");
    }
    EXPECT_EQ(dialogs->opened, 0) << "three races: no automatic dialog";
    Player().SetNumberOfRaces(4);
    // A single frame after the race count reaches 4 opens exactly one dialog; the count is checked
    // while the page is up, not only when it comes in.
    RunFrames(1);
    EXPECT_EQ(dialogs->opened, 1);
    UI().ShowPage(cPage::DAILY_BONUS_SCREEN);
    RunFrames(1);
    // The baseline is taken after a frame with the bonus page up, so a dialog opened during the
    // change of page does not count against the check.
    const int before = dialogs->opened;
    RunFrames(1);
    EXPECT_EQ(dialogs->opened, before) << "not while the daily bonus page shows";
}

// The offers and the gift box: withheld at three races, shown at four (the tuning's default).
class TitleOffers : public TitleScreen, public ::testing::WithParamInterface<int> {};

TEST_P(TitleOffers, WaitForTheFourthRace) {
    const int races = GetParam();
    BootAt(20, races);
    // A loaded video is given in both cases, so the race count alone decides whether the gift box
    // shows.
    rewarded_video::Loaded();
    RunFrames(2);
    const bool offered = races >= 4;
    EXPECT_EQ(Shown(Title().freshmanGO), offered);
    EXPECT_EQ(Shown(Title().m_NewYearJetski_ButtionGO) || Shown(Title().m_NewYearBorun_ButtonGO), offered);
    EXPECT_EQ(Shown(Title().tessarVideoADHolderGO), offered);
    EXPECT_EQ(Shown(Title().tessarVideoAD_ButtonGO), offered);
}
INSTANTIATE_TEST_SUITE_P(Races, TitleOffers, ::testing::Values(3, 4));

// The count of the day's gift-box videos: five on the stored day keep the box away; a later day
// or a later year (whose day of the year is smaller) starts again; an unreadable stored date
// counts as none (today's is stored).
struct GiftBoxDay {
    const char* name;
    // Kept as text so that a case can hold a date that does not parse.
    std::string stored;
    engine::DateTime now;
    bool offered;
};
// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const GiftBoxDay& c, std::ostream* os) { *os << c.name; }

class TitleGiftBox : public TitleScreen, public ::testing::WithParamInterface<GiftBoxDay> {};

TEST_P(TitleGiftBox, CountStartsAgainOnANewDayOrYear) {
    const GiftBoxDay& c = GetParam();
    PlayerPrefs::SetInt(cTitleScreen::saveWatchVideoTimesKey, 5);
    PlayerPrefs::SetString(cTitleScreen::saveWatchVideoDateTimeKey, c.stored);
    // Four races pass the unlock threshold, which leaves the stored count and date as the only
    // reason for the box to stay away.
    BootAt(20, 4, c.now);
    rewarded_video::Loaded();
    RunFrames(2);
    EXPECT_EQ(cTitleScreen::watchVideoADTimes, c.offered ? 0 : 5);
    EXPECT_EQ(Shown(Title().tessarVideoADHolderGO), c.offered);
    EXPECT_TRUE(engine::DateTime::Parse(PlayerPrefs::GetString(cTitleScreen::saveWatchVideoDateTimeKey)).has_value());
}
// NextDay is only two hours later, 23:00 to 01:00, so the calendar day counts and not 24 hours.
// NewYear goes from day 365 to day 1, which a comparison of the day number alone would take for an
// earlier day. UnreadableDate gets today's date stored in its place, so its five videos still
// count and the box stays away.
INSTANTIATE_TEST_SUITE_P(
    Days, TitleGiftBox,
    ::testing::Values(
        GiftBoxDay{"SameDay", engine::DateTime::FromParts(2026, 4, 6, 8)->ToIsoString(), *engine::DateTime::FromParts(2026, 4, 6, 12), false},
        GiftBoxDay{"NextDay", engine::DateTime::FromParts(2026, 4, 5, 23)->ToIsoString(), *engine::DateTime::FromParts(2026, 4, 6, 1), true},
        GiftBoxDay{"NewYear", engine::DateTime::FromParts(2025, 12, 31, 22)->ToIsoString(), *engine::DateTime::FromParts(2026, 1, 1, 9), true},
        GiftBoxDay{"UnreadableDate", "6/4/2026 8:00", *engine::DateTime::FromParts(2026, 4, 6, 12), false}),
    [](const ::testing::TestParamInfo<GiftBoxDay>& info) { return std::string(info.param.name); });

}  // namespace
