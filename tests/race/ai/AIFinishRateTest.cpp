// Whole seeded races on generated tracks with the autopilot and both opponents: a few of them
// here, to keep the harness working (the benchmark BM_AIFinishRate runs 200 and reports the finish
// rates, which depend on the track content), and one seed twice.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/race/RaceSceneFixture.h"
#include "tests/support/SeededRaces.h"

namespace {

using namespace race_scene;
using testing_support::SeededRaces;

class AIFinishRate : public FixedClockRaceScene {};

TEST_F(AIFinishRate, EachSeededRaceEndsWithEveryRacerFinishedCrashedOrStoppedByThePlayersCrash) {
    BootSettled();
    testing_support::sFinishRates rates;
    for (int seed = 1; seed <= 4; ++seed) {
        const testing_support::sSeededRace race = SeededRaces::Run(seed);
        EXPECT_GT(race.trackLength, 250) << "seed " << seed;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(race.finished[i] + race.crashed[i] + race.stopped[i], 1) << "seed " << seed << " racer " << i;
            // Only the player's racer's death stops the others.
            if (race.stopped[i]) {
                EXPECT_NE(i, 0u) << "seed " << seed;
                EXPECT_TRUE(race.crashed[0]) << "seed " << seed;
            }
            if (race.finished[i]) {
                EXPECT_GT(race.finishTime[i], 0) << "seed " << seed << " racer " << i;
            }
        }
        rates.Add(race);
        // Back at the title, ready for the next race.
        EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    }
    EXPECT_EQ(rates.races, 4);
    EXPECT_EQ(rates.opponentRaces, 8);
}

TEST_F(AIFinishRate, ASeedGivesTheSameRaceEveryTime) {
    BootSettled();
    const testing_support::sSeededRace first = SeededRaces::Run(3);
    TearDown();
    // The second run starts from the same new player: the saves of the first are removed.
    std::filesystem::remove_all(m_Dir.Path() / "files");
    SetUp();
    BootSettled();
    const testing_support::sSeededRace second = SeededRaces::Run(3);
    EXPECT_EQ(first.finished, second.finished);
    EXPECT_EQ(first.crashed, second.crashed);
    EXPECT_EQ(first.finishTime, second.finishTime);
    EXPECT_GT(first.finishTime[0], 0);
}

}  // namespace
