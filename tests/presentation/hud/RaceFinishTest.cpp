// The race finish page: the banner and flags for the race just run, the place sound, and the
// flags' exit towards the results page.
#include <gtest/gtest.h>

#include <string>

#include "presentation/audio/cAudioManager.h"
#include "presentation/hud/cRaceFinishFlags.h"
#include "presentation/hud/cRaceFinishScreen.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/title/cTitleScreen.h"
#include "tests/race/RaceSceneFixture.h"
#include "tests/support/AudioFeed.h"

namespace {

using namespace race_scene;
using ePosition = cRaceFinishPosition::ePosition;

// Place, flags and mode are set on the race first and the page is opened afterwards, so each test
// checks what the page picks up when it is shown.
class RaceFinish : public RaceSceneFixture {
protected:
    static cRaceFinishScreen& Finish() { return *Main::RaceFinishScreen; }
    // Shows the page as the race completion does, and counts the sounds it played.
    void ShowFinish() {
        // Cleared right before the page opens, so sounds from preparing the race or from an
        // earlier case are not counted.
        feed.Clear();
        UI().ShowPage(cPage::RACE_FINISH_SCREEN);
        RunFrames(2);
    }
    int Played(cAudioManager::eSound s) const { return feed.Count(s); }
    void HideFinish() {
        UI().HidePage(cPage::RACE_FINISH_SCREEN);
        RunFrames(30);
    }
    // A member of the test object, so it outlives the TearDown and SetUp calls that the cases make
    // within one test.
    testing_support::AudioFeed feed;
};

TEST_F(RaceFinish, TheBannerShowsThePlaceAndTheFlagsWon) {
    // Banner 0 and the first-place sound come whatever the place, in the tutorial race (third) and
    // when infinite time is up (place 0). Otherwise the banner is the place. Five flags use group
    // 3, the largest; place 0 gets neither banner nor sound.
    const struct {
        const char* name;
        bool firstRace, infiniteTimeUp;
        int place, flags;
        int banner, flagGroup;  // -1: none
        cAudioManager::eSound sound;
    } cases[] = {
        // First: the fixture's save folder lives through the cases, and later cases are veterans.
        {"first tutorial race, third", true, false, 3, 1, 0, -1, cAudioManager::RESULTS_FIRST},
        {"second with two flags", false, false, 2, 2, 2, 2, cAudioManager::RESULTS_SECOND},
        {"first with more flags than groups", false, false, 1, 5, 1, 3, cAudioManager::RESULTS_FIRST},
        {"third without flags", false, false, 3, 0, 3, -1, cAudioManager::RESULTS_THIRD},
        {"not finished", false, false, 0, 1, -1, -1, cAudioManager::NOT_SET},
        {"infinite run out of time", false, true, 0, 2, 0, -1, cAudioManager::RESULTS_FIRST},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Veteran is wrapped in std::function so that both branches of the conditional have one
        // type; the lambda converts to it.
        PrepareRace(c.firstRace ? [](Record& r) { r.SetShownIntroScene(); } : std::function<void(Record&)>(Veteran));
        if (c.infiniteTimeUp) {
            // Switched on only after the race is prepared, so the race is set up as a normal one
            // and just the finish page sees an infinite run with no time left.
            Main::TitleScreen->isInfiniteMode = true;
            Player().SetTimeRemain(0);
        }
        Human().m_nFinishPosition = c.place;
        Race().m_nFlags = c.flags;
        ShowFinish();
        cRaceFinishPosition* shown = Finish().m_Position.get();
        if (c.banner < 0) {
            EXPECT_EQ(shown, nullptr);
        } else {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(static_cast<int>(shown->m_Position), c.banner);
            EXPECT_TRUE(shown->gameObject().activeSelf());
            cRaceFinishFlags* group = shown->m_Flags.get();
            // A banner without a flag group reads as -1, the same value the table uses for none.
            EXPECT_EQ(group ? group->m_Flags : -1, c.flagGroup);
        }
        // Exactly one banner is shown.
        int banners = 0;
        for (auto& link : Finish().m_Positions) banners += link.get()->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(banners, c.banner < 0 ? 0 : 1);
        // All three place sounds are checked, so a wrong extra one fails too. NOT_SET matches none
        // of them and therefore expects silence.
        for (auto s : {cAudioManager::RESULTS_FIRST, cAudioManager::RESULTS_SECOND, cAudioManager::RESULTS_THIRD})
            EXPECT_EQ(Played(s), s == c.sound ? 1 : 0) << engine::EnumToString(s);
    }
}

TEST_F(RaceFinish, APageWithoutTheBannerStillSoundsThePlace) {
    PrepareRace();
    Human().m_nFinishPosition = 3;
    // Cutting the list to THIRD entries keeps the indices below THIRD, so the third-place banner
    // is the first one gone.
    Finish().m_Positions.resize(static_cast<size_t>(ePosition::THIRD));  // no third-place banner
    ShowFinish();
    EXPECT_EQ(Finish().m_Position.get(), nullptr);
    EXPECT_EQ(Played(cAudioManager::RESULTS_THIRD), 1);
}

TEST_F(RaceFinish, TheFlagsLeaveOneByOneForTheResultsPage) {
    PrepareRace();
    Human().m_nFinishPosition = 1;
    Race().m_nFlags = 3;
    ShowFinish();
    // The arrivals are compared with this starting count, so the test does not depend on it being
    // 0.
    const int before = Main::ResultsScreen->m_nFlagsArrived;
    Finish().TriggerFlagExit();
    // Long enough for all three flags, which leave one after another, to be reported to the
    // results page.
    RunSeconds(1.5);
    EXPECT_EQ(Main::ResultsScreen->m_nFlagsArrived, before + 3);
    // A flag number above the group's is not passed on.
    Finish().m_Position->m_Flags->OnFlagExit(4);
    EXPECT_EQ(Main::ResultsScreen->m_nFlagsArrived, before + 3);
}

}  // namespace
