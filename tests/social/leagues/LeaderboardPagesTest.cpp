// The leaderboard pages in the game scene, run at a fixed frame step: the panel column moving from
// the old standing to the new one (up, down, across a wrap, into first place), the states and
// their times, the trophy, the tap with and without the leaderboard chest, the results character's
// reaction; the infinite page's scores and best-distance marker; the infinite-mode introduction.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/input/InputInjector.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/ui/cPage.h"
#include "engine/ui/Canvas.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/cMetagameManager.h"
#include "progression/title/cTitleScreen.h"
#include "race/cRaceManager.h"
#include "social/leagues/cInfiniteLeaderboardScreen.h"
#include "social/leagues/cInfiniteLeagueJsonData.h"
#include "social/leagues/cInfiniteModeIntroductionScreen.h"
#include "social/leagues/cLeaderboardScreen.h"
#include "social/leagues/cLeaderboardTapToContinue.h"
#include "social/profile/cCountryFlagManager.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using Enums::eChestSlot;
using Enums::eChestType;
using Enums::eIsland;
using PageState = cLeaderboardScreenBase::eLeaderboardStates;
using Reaction = cResultsScreen::eReaction;

// Boots the game until it has settled and selects RUKO, the league that ShowMove and
// ExpectSettledAt work on. A test calls ShowMove to play a move, then compares the states it
// returns and the final column.
class LeaderboardPages : public game_scene::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        BootSettled();
        Player().SetIslandSelected(eIsland::RUKO);
    }
    static cLeaderboardScreen& Page() { return *Main::LeaderboardScreen; }
    const cLeagueData& Leagues() const { return Main::MetagameManager->m_LeagueData; }

    struct Step {
        PageState state;
        double at;  // seconds after the page was shown
    };
    // Shows the page for a move and runs frames of 1/60 s until it is still (NONE or PRIZE after
    // moving); the states it went through and when.
    std::vector<Step> ShowMove(int nOld, int nNew, bool firstPlace = false) {
        // The move and the trophy flag are set before the page is shown, so that it opens with
        // them in place.
        Page().SetupPlayerLeaguePosition(eIsland::RUKO, nOld, nNew);
        Page().m_b1stPlaceLeaderboardSequence = firstPlace;
        UI().ShowPage(cPage::LEADER_BOARD_SCREEN);
        RunFrames(1);
        // The state after the first frame counts as time 0, so the later times are measured from
        // there.
        std::vector<Step> steps{{Page().m_State, 0}};
        // The limit of 30 seconds keeps a page that never comes to rest from hanging the test; the
        // steps gathered so far are returned and the caller's checks fail on them.
        for (int frame = 1; frame < 60 * 30; ++frame) {
            // Only a change of state is recorded: one first seen at frame 120 gets the time 2.0.
            if (Page().m_State != steps.back().state) steps.push_back({Page().m_State, frame / 60.0});
            // NONE or PRIZE ends the run only after a change; the next line handles a page that
            // was still from the start, which gives a single step.
            if (steps.size() > 1 && (Page().m_State == PageState::NONE || Page().m_State == PageState::PRIZE)) break;
            if (steps.size() == 1 && Page().m_State == PageState::NONE) break;
            RunFrames(1);
        }
        return steps;
    }
    // Every panel: its position, shown and named by the league's row; top to bottom the positions
    // follow on from one another, each panel in its place once the page is still (NONE; the
    // trophy sequence leaves the column where it stopped).
    void ExpectSettledAt(int standing, bool placed = true) {
        cLeaderboardScreen& page = Page();
        EXPECT_EQ(page.PlayerPanel().LeaguePosition(), standing);
        std::vector<const cLeaderboardScreenBase::cPanel*> column;
        for (const auto& panel : page.m_Panels) column.push_back(&panel);
        // Sorted by height because the order in m_Panels need not be the order on screen once
        // panels have wrapped round.
        std::sort(column.begin(), column.end(), [](auto* a, auto* b) { return a->Y() > b->Y(); });
        const int size = Leagues().GetLeagueSize(eIsland::RUKO);
        for (size_t k = 0; k < column.size(); ++k) {
            const auto& panel = *column[k];
            EXPECT_EQ(panel.LeaguePosition(), column[0]->LeaguePosition() + static_cast<int>(k)) << k;
            if (placed) {
                // Better standings lie higher: with the player at 9, the panel for 7 sits two
                // spacings above the player's.
                EXPECT_NEAR(panel.Y(), page.PlayerPanel().Y() + static_cast<float>(standing - panel.LeaguePosition()) * page.m_fPanelSpacing, 0.01f);
            }
            const int p = panel.LeaguePosition();
            // Near either end of the league some panels fall outside 1 to size, such as position 0
            // above first place; these must be hidden.
            const bool shown = p >= 1 && p <= size;
            EXPECT_EQ(panel.m_RectTransform->gameObject().activeSelf(), shown) << p;
            if (shown && !panel.m_bIsPlayerPanel) {
                // The league's rows leave the player out, so panels below the player are one row
                // behind. With the player at 9, position 8 shows row 7 and position 10 shows row
                // 8.
                const int row = p <= standing ? p - 1 : p - 2;
                EXPECT_EQ(panel.m_NameText->text(), Leagues().GetPlayerName(eIsland::RUKO, row)) << p;
            }
        }
        // Checked first because the next line goes through the pointer. In a helper this ASSERT
        // leaves only the helper, and the calling test goes on.
        ASSERT_NE(Page().m_PlayerPanelAnimator.Get(Page().gameObject()), nullptr);
        // The player's panel was raised for the move and must have been let down again.
        EXPECT_FALSE(page.m_PlayerPanelAnimator.Get(page.gameObject())->GetBool(engine::Animator::StringToHash("Up")));
    }
};

// One move of the player's panel. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits; from and to are standings counted from 1.
struct MoveCase {
    const char* name;
    int from, to;
    Reaction reaction;
};

class LeaderboardMoves : public LeaderboardPages, public testing::WithParamInterface<MoveCase> {};

TEST_P(LeaderboardMoves, ThePanelsSettleOnTheNewStanding) {
    const MoveCase& c = GetParam();
    // Cleared so that the reaction read at the end comes from this move.
    Main::ResultsScreen->m_LastReaction = Reaction::NONE;
    const std::vector<Step> steps = ShowMove(c.from, c.to);
    // The states are read by index below, so the test stops here if the number is wrong.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].state, PageState::INITIAL_DELAY);
    EXPECT_EQ(steps[1].state, PageState::PLAYERPANEL_ANIMATING_UP);
    // Two seconds of delay, then half a second for the player's panel to rise, which puts the
    // start of the column's move at 2.5. The tolerance of 0.05 is three frames.
    EXPECT_NEAR(steps[1].at, 2.0, 0.05);
    EXPECT_EQ(steps[2].state, PageState::MOVING_PANELS);
    EXPECT_NEAR(steps[2].at, 2.5, 0.05);
    EXPECT_EQ(steps[3].state, PageState::NONE);
    ExpectSettledAt(c.to);
    EXPECT_EQ(Main::ResultsScreen->m_LastReaction, c.reaction);
    EXPECT_EQ(Page().m_TitleText.Get(Page().gameObject())->term(), "UI/RESULTS/RukosLeague");
}

// A smaller number is a better place: 12 to 9 is a climb and gives HAPPY, 5 to 8 is a drop and
// gives SAD. The lambda turns the case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Moves, LeaderboardMoves,
                         testing::Values(MoveCase{"UpThree", 12, 9, Reaction::HAPPY}, MoveCase{"DownThree", 5, 8, Reaction::SAD},
                                         MoveCase{"UpTenAcrossTheWrap", 30, 20, Reaction::HAPPY},
                                         MoveCase{"DownToTheBottom", 27, 30, Reaction::SAD},
                                         MoveCase{"UpToTheTop", 4, 2, Reaction::HAPPY}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaderboardPages, NoMoveStaysStill) {
    const std::vector<Step> steps = ShowMove(7, 7);
    // The participants and the panels of this page hold flag clusters, whatever the order of creation.
    ASSERT_TRUE(Main::CountryFlags);
    // A multiset compares the cluster sizes without regard to order: just one of three slots and
    // one or more of seven.
    std::multiset<int> counts;
    for (const auto& cluster : Main::CountryFlags->Clusters()) counts.insert(cluster.count);
    EXPECT_EQ(counts.count(3), 1u);
    EXPECT_GE(counts.count(7), 1u);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].state, PageState::NONE);
    ExpectSettledAt(7);
}

TEST_F(LeaderboardPages, FirstPlacePresentsTheTrophyAndATapOpensTheChest) {
    // The chest has to be in the slot before the tap, which otherwise opens nothing, as the next
    // test shows.
    Player().PutChestInSlot(eChestSlot::SLOT_LEADERBOARD, eChestType::PLATINUM, eIsland::RUKO);
    const std::vector<Step> steps = ShowMove(2, 1, true);
    EXPECT_EQ(steps.back().state, PageState::PRIZE);
    // The second argument leaves out the check of each panel's height; positions, names and
    // visibility are still compared.
    ExpectSettledAt(1, false);
    EXPECT_TRUE(Page().m_bPrizeAnimTriggered);
    // The page uses up the flag, so the sequence does not start again the next time it is shown.
    EXPECT_FALSE(Page().m_b1stPlaceLeaderboardSequence);
    // The clip presents the trophy, which moves to the centre, then enables the tap.
    cLeaderboardTapToContinue& tap = *Page().m_TapToContinue.Get(Page().gameObject());
    EXPECT_FALSE(tap.enabled());
    RunSeconds(2.5);
    // The trophy changes parent, from the prize panel's holder to the awarded one, and an anchored
    // position of zero puts it on that holder's anchor.
    EXPECT_EQ(Page().m_PrizeTrophy.Get(Page().gameObject())->transform().parent(), &Page().m_PrizeTrophyAwardedHolder.Get(Page().gameObject())->transform());
    EXPECT_NEAR(Page().m_PrizeTrophy.Get(Page().gameObject())->anchoredPosition().x, 0, 0.01f);
    EXPECT_NEAR(Page().m_PrizeTrophy.Get(Page().gameObject())->anchoredPosition().y, 0, 0.01f);
    ASSERT_TRUE(tap.enabled());
    engine::InputInjector::Tap({100, 100});
    RunFrames(2);
    EXPECT_FALSE(tap.enabled());
    // Two seconds for the leaderboard to give way to the celebration page.
    RunFrames(120);
    EXPECT_TRUE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::LEADER_BOARD_SCREEN));

    // Shown again, the trophy is back on the prize panel and first place held shows the marker.
    UI().HidePage(cPage::CELEBRATION_SCREEN);
    // From 1 to 1 without the trophy flag: no move and no new prize, so the collected trophy is
    // shown in place of the prize panel.
    ShowMove(1, 1);
    EXPECT_EQ(Page().m_PrizeTrophy.Get(Page().gameObject())->transform().parent(), &Page().m_PrizeTrophyHolder.Get(Page().gameObject())->transform());
    EXPECT_TRUE(Page().m_CollectedTrophyHolder.Get(Page().gameObject())->activeSelf());
    EXPECT_FALSE(Page().m_PrizePanel.Get(Page().gameObject())->activeSelf());
}

TEST_F(LeaderboardPages, ATapWithoutTheChestOnlyEndsTheTap) {
    // The same move as in the test before, but with the slot empty: the tap is counted and
    // switched off, and the leaderboard stays up.
    Player().RemoveChestFromSlot(eChestSlot::SLOT_LEADERBOARD);
    ShowMove(2, 1, true);
    RunSeconds(2.5);
    cLeaderboardTapToContinue& tap = *Page().m_TapToContinue.Get(Page().gameObject());
    ASSERT_TRUE(tap.enabled());
    engine::InputInjector::Tap({100, 100});
    RunFrames(30);
    EXPECT_FALSE(tap.enabled());
    EXPECT_EQ(tap.m_nTaps, 1);
    EXPECT_TRUE(UI().IsPageActive(cPage::LEADER_BOARD_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
}

TEST_F(LeaderboardPages, TheTitleNamesTheLeagueAndOtherValuesReadAsRukos) {
    // The first entry spells out std::pair so that the list's type can be deduced; the others can
    // then be bare braces.
    for (auto [league, term] : {std::pair{eIsland::SELVA, "UI/RESULTS/SelvasLeague"}, {eIsland::TAVI, "UI/RESULTS/TavisLeague"},
                                {eIsland::NONE, "UI/RESULTS/RukosLeague"}, {eIsland::RUKO, "UI/RESULTS/RukosLeague"}})
        EXPECT_STREQ(cLeaderboardScreen::TitleTerm(league), term);
}

// ---------------------------------------------------------------- the infinite page

TEST_F(LeaderboardPages, TheInfinitePageShowsScoresAndMarksTheBestDistance) {
    Main::TitleScreen->isInfiniteMode = true;
    cInfiniteLeaderboardScreen& page = *Main::InfiniteLeaderboardScreen;
    const auto& table = *cInfiniteLeagueJsonData::GetInstance().GetLeague(eIsland::RUKO);
    // A run just above row 5 (0-based): standing 6, or 5 when row 4 scores one more than row 5.
    const int distance = table.scores[5] + 1;
    // A tie ranks the run above the row it equals. With row 5 at 3000 the run is 3001: if row 4
    // also holds 3001 the run takes place 5, otherwise 6.
    const int standing = distance == table.scores[4] ? 5 : 6;
    Player().SetRaceDistance(distance);
    // Puts the old and new positions on the page, so it has to come after the distance is set and
    // before the page is shown.
    Main::MetagameManager->m_InfiniteLeagueData.RecalculateLeagueStanding(eIsland::RUKO);
    EXPECT_EQ(page.m_nNewLeaguePosition, standing);
    // The old position is drawn six to ten places below. This high in the league the cut at 100
    // cannot come into play, so the whole range is allowed.
    EXPECT_GE(page.m_nOldLeaguePosition, standing + 6);
    EXPECT_LE(page.m_nOldLeaguePosition, standing + 10);
    UI().ShowPage(cPage::INFINITE_LEADER_BOARD_SCREEN);
    // NONE also means a page at rest, so the first ten frames are run whatever the state;
    // otherwise the loop could end before the move has begun.
    for (int frame = 0; frame < 60 * 20 && (frame < 10 || page.m_State != PageState::NONE); ++frame) RunFrames(1);
    ASSERT_EQ(page.m_State, PageState::NONE);
    EXPECT_EQ(page.PlayerPanel().LeaguePosition(), standing);
    EXPECT_EQ(page.PlayerPanel().m_ScoreText->text(), std::to_string(distance));
    EXPECT_EQ(page.m_TitleText.Get(page.gameObject())->text(), "排行榜");
    for (const auto& panel : page.m_Panels) {
        const int p = panel.LeaguePosition();
        // The player's panel shows the run and not a table row, and positions below 1 have no row
        // to compare with.
        if (panel.m_bIsPlayerPanel || p < 1) continue;
        // The same shift as in ExpectSettledAt: with the player at 6, position 5 shows row 4 and
        // position 7 shows row 5.
        const int row = p <= standing ? p - 1 : p - 2;
        EXPECT_EQ(panel.m_ScoreText->text(), std::to_string(table.scores[static_cast<size_t>(row)])) << p;
        EXPECT_EQ(panel.m_NameText->text(), table.names[static_cast<size_t>(row)]) << p;
    }
    // The run is the island's best: the marker sits beside the player's position.
    engine::GameObject* marker = page.bestOfHistory.Get(page.gameObject());
    ASSERT_TRUE(marker->activeSelf());
    const engine::Transform& position = page.PlayerPanel().m_PositionText->transform();
    // Local positions can be compared only under the same parent, so this is checked before the
    // offsets of 145 across and 70 up.
    EXPECT_EQ(marker->transform().parent(), position.parent());
    EXPECT_FLOAT_EQ(marker->transform().localPosition().x, position.localPosition().x + 145);
    EXPECT_FLOAT_EQ(marker->transform().localPosition().y, position.localPosition().y + 70);
    UI().HidePage(cPage::INFINITE_LEADER_BOARD_SCREEN);
    RunFrames(60);
    EXPECT_FALSE(marker->activeSelf());
    Main::TitleScreen->isInfiniteMode = false;
}

TEST_F(LeaderboardPages, ARunOutsideTheTableShowsTheLastPlaceMarker) {
    cInfiniteLeaderboardScreen& page = *Main::InfiniteLeaderboardScreen;
    // Called directly, without showing the page: the switch swaps the player's position text for
    // the separate object and back again, so that one of the two is active at a time.
    page.SetPlayer100Test(true);
    EXPECT_TRUE(page.playerText100.Get(page.gameObject())->activeSelf());
    EXPECT_FALSE(page.PlayerPanel().m_PositionText->gameObject().activeSelf());
    page.SetPlayer100Test(false);
    EXPECT_FALSE(page.playerText100.Get(page.gameObject())->activeSelf());
    EXPECT_TRUE(page.PlayerPanel().m_PositionText->gameObject().activeSelf());
}

// ---------------------------------------------------------------- the introduction

TEST_F(LeaderboardPages, TheIntroductionTakesTwoTapsEachAfterASecondOfUnscaledTime) {
    // The HUD's infinite-mode counters, which the first infinite run makes.
    Main::GameplayScreen->score = engine::GameObject::Create("Score Counter");
    Main::GameplayScreen->timeRemain = engine::GameObject::Create("Time Remain");
    // Marked as not done so that the check at the end proves the second tap completed it.
    Player().SetFTUETypeComplete(Enums::eFTUETypes::INFINITE_MODE_INTRODUCTION, false);
    UI().ShowPage(cPage::INFINITE_MODE_INTRODUCTION_SCREEN);
    RunFrames(2);
    cPage* page = UI().TryGetPage(cPage::INFINITE_MODE_INTRODUCTION_SCREEN);
    ASSERT_NE(page, nullptr);
    cInfiniteModeIntroductionScreen* intro = page->GetComponentInChildren<cInfiniteModeIntroductionScreen>(true);
    ASSERT_NE(intro, nullptr);
    const engine::ui::Text& hint = *intro->description.get();
    EXPECT_EQ(hint.text(), "在时间结束前挑战更高的分数");
    ASSERT_TRUE(intro->timeCanvas && intro->scoreCanvas && intro->speedCanvas);
    // The element being explained is lifted by its canvas overriding the sorting: the time counter
    // for the first hint, score and speed for the second.
    EXPECT_TRUE(intro->timeCanvas->overrideSorting());
    EXPECT_EQ(intro->timeCanvas->sortingLayerName(), "UI_sorting");
    // Kept so that the last line can put it back.
    const float timeScale = engine::Time::timeScale();
    engine::Time::setTimeScale(0);  // the race is paused: the delay runs on unscaled time
    engine::InputInjector::Tap({100, 100});  // too early
    RunFrames(2);
    EXPECT_FALSE(intro->endTip);
    // Just over the one second, so that the next tap is accepted even with the time scale at zero.
    RunSeconds(1.1);
    engine::InputInjector::Tap({100, 100});
    RunFrames(2);
    // endTip is true only between the two accepted taps: the first sets it along with the second
    // hint, the second clears it and ends the introduction.
    EXPECT_TRUE(intro->endTip);
    EXPECT_EQ(hint.text(), "分数随距离增加保持极速行驶！");
    EXPECT_FALSE(intro->timeCanvas->overrideSorting());
    EXPECT_TRUE(intro->scoreCanvas->overrideSorting() && intro->speedCanvas->overrideSorting());
    // The delay starts over for the second hint, so the wait is repeated.
    RunSeconds(1.1);
    engine::InputInjector::Tap({100, 100});
    RunFrames(2);
    EXPECT_FALSE(intro->endTip);
    EXPECT_TRUE(Player().IsFTUETypeComplete(Enums::eFTUETypes::INFINITE_MODE_INTRODUCTION));
    // The introduction remembers the sorting it found and must give it back, or the counters would
    // stay raised during the race.
    EXPECT_EQ(intro->scoreCanvas->sortingOrder(), intro->originalScoreSortingOrder);
    EXPECT_EQ(intro->speedCanvas->overrideSorting(), intro->originalOverrideSorting);
    engine::Time::setTimeScale(timeScale);
}

}  // namespace
