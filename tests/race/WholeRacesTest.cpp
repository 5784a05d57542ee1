// Whole races back to back through the game scene, from race preparation through the results
// back to the title: the record's totals are the sums of what each race booked, nothing is
// booked twice, and the object pools are whole at the end.
#include <gtest/gtest.h>

#include <string>

#include "core/ui/cButton.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/ui/Button.h"
#include "engine/utilities/Random.h"
#include "tests/race/RaceSceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SeededRaces.h"
#include "race/track/cObjectPool.h"
#include "race/track/cObjectPooling.h"
#include "presentation/results/cResultsScreen.h"

namespace race_scene {
namespace {

using Enums::eChestSlot;
using Enums::eChestType;

// On the fixed clock, so the seeded races are the same on every run.
class WholeRaces : public FixedClockRaceScene {
protected:
    static int WaitingChests() {
        int n = 0;
        for (eChestSlot slot : {eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3})
            n += Player().GetChestTypeFromSlot(slot) != eChestType::NOT_SET;
        return n;
    }
};

TEST_F(WholeRaces, FiftySeededRacesBookEachRaceOnce) {
    BootSettled();
    // Short tracks keep fifty races quick.
    Main::TweakablesManager->m_nTargetTrackLength = 250;
    const int coins0 = Player().Coins(), races0 = Player().NumberOfRaces(), successes0 = Player().NumberOfRaceSuccess();
    long bookedCoins = 0;
    int wins = 0, chests = 0, flagRaces = 0, specialRaces = 0;
    for (int n = 0; n < 50; ++n) {
        SCOPED_TRACE("race " + std::to_string(n + 1));
        // Between races the player opens what it won: the waiting slots are emptied every few
        // races, and the race chest's flags are spent once it is full.
        if (n % 4 == 0)
            for (eChestSlot slot : {eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3}) Player().RemoveChestFromSlot(slot);
        if (n % 3 == 0) Player().PutChestInSlot(eChestSlot::SLOT_RACE_1, eChestType::RACE, Enums::eIsland::RUKO);
        else Player().RemoveChestFromSlot(eChestSlot::SLOT_RACE_1);
        if (Player().Flags() >= 12) Player().SetFlags(0);
        Player().SetVitalitys(Player().MaxVitalitys());
        // The title offers special race types once the player has won enough. A survival race
        // ends only with both opponents' deaths, which may not come: it is swapped for a long
        // race here (its end has tests of its own).
        if (Player().NextRaceType() == Enums::eRaceTypes::SURVIVAL_RACE) Player().SetNextRaceType(Enums::eRaceTypes::MARATHON_MODE);
        engine::Random::InitState(1000 + n);

        const int coinsBefore = Player().Coins(), flagsBefore = Player().Flags(), waitingBefore = WaitingChests();
        const int racesBefore = Player().NumberOfRaces();
        Game().StartState(cGameManager::PREPARING_RACE);
        // A press in the countdown's great window on every other race.
        bool pressed = false;
        for (double t = 0; t < 8 && !Race().IsRacing(); t += 1.0 / 60.0) {
            if (n % 2 == 0 && !pressed && Human().m_CurrentSpeedStartState == Enums::eSpeedStartStates::GREAT) {
                engine::InputInjector::TouchDown(0, At(0.5f));
                pressed = true;
            }
            RunFrames(1);
        }
        if (pressed) engine::InputInjector::TouchUp(0);
        ASSERT_TRUE(Race().IsRacing());
        // The player drives straight on, invincible, so it wins often enough to be offered the
        // special race types; its opponents meet the hazards as they come.
        Human().m_bPerpetualInvincibility = true;
        for (double t = 0; t < 240 && Race().m_RaceState != RaceState::FINISHED; t += 1.0 / 60.0) RunFrames(1);
        ASSERT_EQ(Race().m_RaceState, RaceState::FINISHED);
        const cRaceManager::sRaceBooking booked = Race().m_LastBooking;
        ASSERT_TRUE(booked.booked);
        const int place = Human().GetFinishPosition();
        specialRaces += Race().m_RaceType != Enums::eRaceTypes::NORMAL;

        if (booked.chest != eChestType::NOT_SET) {
            ASSERT_TRUE(PressWhenShown(cPage::CHEST_REWARD_SCREEN, cButton::CHEST_REWARD_CLOSE));
        }
        // The results count the race up and hand over to the league leaderboard; then the way
        // home is Continue after a boss beaten, Close otherwise.
        for (double t = 0; t < 10 && !UI().IsPageActive(cPage::LEADER_BOARD_SCREEN); t += 1.0 / 60.0) RunFrames(1);
        EXPECT_TRUE(UI().IsPageActive(cPage::LEADER_BOARD_SCREEN));
        EXPECT_EQ(Main::ResultsScreen->m_nCoinsShown, booked.coins);
        const bool bossBeaten = booked.bossBeaten;
        ASSERT_TRUE(PressWhenShown(cPage::RESULTS_SCREEN, bossBeaten ? cButton::RESULTS_CONTINUE : cButton::RESULTS_CLOSE));
        ASSERT_TRUE(RunUntilState(cGameManager::TITLE_SCREEN, 5));
        RunFrames(30);

        // What the race booked reached the record once, and nothing else did.
        EXPECT_EQ(Player().Coins() - coinsBefore, booked.coins);
        EXPECT_EQ(Player().Flags() - flagsBefore, booked.flags);
        EXPECT_EQ(WaitingChests() - waitingBefore, booked.chest == eChestType::NOT_SET ? 0 : 1);
        EXPECT_EQ(Player().NumberOfRaces(), racesBefore + 1);
        EXPECT_EQ(Race().m_RaceState, RaceState::NONE);
        bookedCoins += booked.coins;
        wins += place == 1;
        chests += booked.chest != eChestType::NOT_SET;
        flagRaces += booked.flags > 0;
    }
    EXPECT_EQ(Player().Coins() - coins0, bookedCoins);
    EXPECT_EQ(Player().NumberOfRaces() - races0, 50);
    EXPECT_GT(Player().NumberOfRaceSuccess() - successes0, 0);
    EXPECT_GT(chests, 0);
    EXPECT_GT(flagRaces, 0);
    EXPECT_GE(wins, chests);
    EXPECT_GT(specialRaces, 0);
    for (const auto& pool : Main::ObjectPooling->m_IslandObjectPools)
        EXPECT_EQ(pool->ParkedCount(), pool->m_nPoolCount) << pool->m_PrefabPath;
}

// In the competitive tutorial races the player leaves the tutorial's opponents far behind, and a
// passed coin stays out until the rearmost racer has passed it too: these races hold the most
// coins at once, and they still run on the coins the pool made up front. (200 races of every
// kind: the benchmark BM_ObjectPoolsAfterRaces.)
TEST_F(WholeRaces, TheCompetitiveTutorialRacesRunOnThePoolsMadeUpFront) {
    BootSettled();
    testing_support::LogCapture log;
    auto coinsOut = [] {
        const cObjectPool* coins = Main::ObjectPooling->GetPool(eObjectTypes::PICKUP_GOLD_COIN_01, false);
        return coins ? coins->LentCount() : 0;
    };
    int most = 0;
    for (const Enums::eFTUETypes race : {Enums::eFTUETypes::COMPETITIVE_RACING_01, Enums::eFTUETypes::COMPETITIVE_RACING_02}) {
        for (int seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(engine::EnumToString(race) + " seed " + std::to_string(seed));
            testing_support::SeededRaces::Run(seed, {race, Enums::eRaceTypes::NORMAL}, [&] { most = std::max(most, coinsOut()); });
            EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
            for (const auto& pool : Main::ObjectPooling->m_IslandObjectPools) {
                EXPECT_EQ(pool->ParkedCount(), pool->m_nPoolCount) << pool->m_PrefabPath;
                EXPECT_EQ(pool->LentCount(), 0) << pool->m_PrefabPath;
            }
        }
    }
    // More than a pool of 64 would have made.
    EXPECT_GT(most, 64);
    EXPECT_EQ(log.Count("ran dry"), 0);
}

}  // namespace
}  // namespace race_scene
