// A race won from second place in the game scene: the completion puts the PLATINUM chest in the
// leaderboard slot, the results hand over to the leaderboard, whose column moves into first place
// and presents the trophy; a tap opens the chest, and the game goes on to the title.
#include <gtest/gtest.h>

#include "engine/input/InputInjector.h"
#include "progression/chests/cCelebrationScreen.h"
#include "social/leagues/cLeaderboardScreen.h"
#include "social/leagues/cLeaderboardTapToContinue.h"
#include "tests/race/RaceSceneFixture.h"

namespace race_scene {
namespace {

using Enums::eChestSlot;
using Enums::eChestType;
using Enums::eIsland;

class FirstPlaceRace : public FixedClockRaceScene {};

TEST_F(FirstPlaceRace, TheTrophyLeadsOnToTheLeaderboardChest) {
    BootSettled([](Record& r) {
        Veteran(r);
        r.SetIslandSelected(eIsland::RUKO);
        r.SetLeagueStanding(eIsland::RUKO, 2);
        r.RemoveChestFromSlot(eChestSlot::SLOT_LEADERBOARD);
    });
    std::vector<cCelebrationScreen::sOpenedChest> opened;
    const engine::Subscription watch =
        cCelebrationScreen::OnChestOpened.Scoped([&](const cCelebrationScreen::sOpenedChest& c) { opened.push_back(c); });

    ASSERT_TRUE(WinRaceAlone());
    ASSERT_EQ(Human().GetFinishPosition(), 1);
    EXPECT_EQ(Player().GetLeagueStanding(eIsland::RUKO), 1);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_LEADERBOARD), eChestType::PLATINUM);
    cLeaderboardScreen& page = *Main::LeaderboardScreen;
    EXPECT_TRUE(page.m_b1stPlaceLeaderboardSequence);

    // Past the race's own chest to the results, which hand over to the leaderboard.
    if (FindButton(cPage::CHEST_REWARD_SCREEN, cButton::CHEST_REWARD_CLOSE))
        PressWhenShown(cPage::CHEST_REWARD_SCREEN, cButton::CHEST_REWARD_CLOSE, 5);
    for (double t = 0; t < 30 && page.m_State != cLeaderboardScreenBase::eLeaderboardStates::PRIZE; t += 1.0 / 60.0) RunFrames(1);
    ASSERT_EQ(page.m_State, cLeaderboardScreenBase::eLeaderboardStates::PRIZE);
    EXPECT_EQ(page.PlayerPanel().LeaguePosition(), 1);
    RunSeconds(2);
    ASSERT_TRUE(page.m_TapToContinue.Get(page.gameObject())->enabled());
    engine::InputInjector::Tap(At(0.5f));
    for (int frame = 0; frame < 60 * 20 && State() != cGameManager::TITLE_SCREEN; ++frame) {
        if (frame > 30 && frame % 3 == 0) engine::InputInjector::Tap(At(0.5f));
        RunFrames(1);
    }
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened[0].type, eChestType::PLATINUM);
    EXPECT_EQ(opened[0].slot, eChestSlot::SLOT_LEADERBOARD);
    EXPECT_EQ(opened[0].source, Enums::eChestSource::FREE);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_LEADERBOARD), eChestType::NOT_SET);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
}

}  // namespace
}  // namespace race_scene
