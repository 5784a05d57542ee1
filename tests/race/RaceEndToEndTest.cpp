// One race end to end through the game scene and its buttons: the title's play button, the
// countdown, the race, the finish, the chest reward when a chest is won, the results with their
// count, the league leaderboard, and back to the title; then the game is launched again on the
// same files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/cButton.h"
#include "engine/ui/Button.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/FakeUserStateService.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/results/cResultsScreen.h"
#include "tests/race/RaceSceneFixture.h"
#include "social/leagues/cLeaderboardScreen.h"

namespace race_scene {
namespace {

using Enums::eChestSlot;
using Enums::eChestType;

// On the fixed clock, so the race is the same on every run.
class RaceEndToEnd : public FixedClockRaceScene {
protected:
    void SetUp() override {
        FixedClockRaceScene::SetUp();
        // The maker's user-state back end, scripted to accept the cloud saves.
        FakeUserStateService::Install();
    }
    static long Sent(const std::string& eid) { return static_cast<long>(FakeMakerSdk::Events(eid).size()); }
};

TEST_F(RaceEndToEnd, ARaceFromTheTitleThroughItsResultsBackToTheTitle) {
    BootSettled([](Record& r) {
        Veteran(r);
        // A race chest waits, so the race's flags count towards it.
        r.PutChestInSlot(eChestSlot::SLOT_RACE_1, eChestType::RACE, Enums::eIsland::RUKO);
        // Twelfth in the league of a bare island (target: last place).
        r.SetIslandSelected(Enums::eIsland::RUKO);
        r.SetLeagueStanding(Enums::eIsland::RUKO, 12);
    });
    FakeUserStateService::SetDefaultAnswer(FakeUserStateService::Answer::Accept);
    ASSERT_EQ(State(), cGameManager::TITLE_SCREEN);
    const int coins = Player().Coins(), flags = Player().Flags(), races = Player().NumberOfRaces();
    const size_t cloudRequests = FakeUserStateService::Requests().size();
    FakeMakerSdk::ClearJournal();

    ASSERT_TRUE(PressWhenShown(cPage::TITLE_SCREEN, cButton::TITLE_SCREEN_PLAY));
    ASSERT_TRUE(RunUntilRacing(10));
    // Invincible, so no hazard on the way ends the race before the line.
    Human().m_bPerpetualInvincibility = true;
    for (double t = 0; t < 240 && Race().m_RaceState != RaceState::FINISHED; t += 1.0 / 60.0) RunFrames(1);
    ASSERT_EQ(Race().m_RaceState, RaceState::FINISHED);
    const cRaceManager::sRaceBooking booked = Race().m_LastBooking;
    const int place = Human().GetFinishPosition();
    ASSERT_GE(place, 1);
    EXPECT_EQ(booked.chest != eChestType::NOT_SET, place == 1);

    if (booked.chest != eChestType::NOT_SET) {
        ASSERT_TRUE(PressWhenShown(cPage::CHEST_REWARD_SCREEN, cButton::CHEST_REWARD_CLOSE));
    }
    // The results count the race up, fly the chest won, and hand over to the leaderboard.
    for (double t = 0; t < 10 && !UI().IsPageActive(cPage::LEADER_BOARD_SCREEN); t += 1.0 / 60.0) RunFrames(1);
    ASSERT_TRUE(UI().IsPageActive(cPage::LEADER_BOARD_SCREEN));
    const cResultsScreen& results = *Main::ResultsScreen;
    EXPECT_TRUE(results.CountsDone());
    EXPECT_EQ(results.m_nCoinsShown, booked.coins);
    EXPECT_EQ(results.m_ChestFlown, booked.chest);
    EXPECT_EQ(results.m_nCurrentFlags, flags + booked.flags);
    ASSERT_TRUE(PressWhenShown(cPage::RESULTS_SCREEN, cButton::RESULTS_CLOSE));
    ASSERT_TRUE(RunUntilState(cGameManager::TITLE_SCREEN, 5));
    RunFrames(30);

    // The record holds the race once; its league standing was booked from the place and handed
    // to the leaderboard.
    EXPECT_EQ(Player().Coins(), coins + booked.coins);
    EXPECT_EQ(Player().Flags(), flags + booked.flags);
    EXPECT_EQ(Player().NumberOfRaces(), races + 1);
    // First place one up; second place stays; third place or no finish falls, pulled toward last
    // place (18 places down: +5.94 + 0.5, or + 1).
    const int standing = place == 1 ? 11 : place == 2 ? 12 : 18;
    EXPECT_EQ(Player().GetLeagueStanding(Enums::eIsland::RUKO), standing);
    EXPECT_EQ(Main::LeaderboardScreen->m_nOldLeaguePosition, 12);
    EXPECT_EQ(Main::LeaderboardScreen->m_nNewLeaguePosition, standing);
    // The analytics texts went out once, and the cloud save ("uSSR" 1 without a configuration).
    EXPECT_EQ(Sent("race-bonuses"), 1);
    EXPECT_EQ(Sent("race"), 2);
    EXPECT_EQ(Sent("finish"), 1);
    EXPECT_EQ(FakeUserStateService::Requests().size(), cloudRequests + 1);

    // Launched again on the same files, the game reads the race back.
    int waiting = 0;
    for (eChestSlot slot : {eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3})
        waiting += Player().GetChestTypeFromSlot(slot) == booked.chest && booked.chest != eChestType::NOT_SET;
    const int coinsAfter = Player().Coins(), flagsAfter = Player().Flags();
    engine::World::Get().Reset();
    FakeUserStateService::Install();
    Boot();
    RunFrames(10);
    EXPECT_EQ(Player().Coins(), coinsAfter);
    EXPECT_EQ(Player().Flags(), flagsAfter);
    EXPECT_EQ(Player().NumberOfRaces(), races + 1);
    EXPECT_EQ(Player().GetLeagueStanding(Enums::eIsland::RUKO), standing);
    int waitingAgain = 0;
    for (eChestSlot slot : {eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3})
        waitingAgain += Player().GetChestTypeFromSlot(slot) == booked.chest && booked.chest != eChestType::NOT_SET;
    EXPECT_EQ(waitingAgain, waiting);
    EXPECT_EQ(waiting > 0, booked.chest != eChestType::NOT_SET);
}

}  // namespace
}  // namespace race_scene
