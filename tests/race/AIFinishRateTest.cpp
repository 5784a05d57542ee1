// Whole seeded races on generated tracks with the autopilot and both opponents: a few of them
// here (the benchmark BM_AIFinishRate runs 200 and reports the rates), each the same twice.
#include <gtest/gtest.h>

#include "RaceSceneFixture.h"
#include "engine/device/Clock.h"
#include "engine/utilities/DateTime.h"
#include "support/SeededRaces.h"

namespace {

using namespace race_scene;
using testing_support::SeededRaces;

// The wall clock fixed, so every bag seeded from the date draws alike in every boot.
class AIFinishRate : public RaceSceneFixture {
protected:
    void SetUp() override {
        RaceSceneFixture::SetUp();
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 6, 1, 12)->Ticks(), 0);
    }
    void TearDown() override {
        RaceSceneFixture::TearDown();
        engine::Clock::UseSystem();
    }
};

TEST_F(AIFinishRate, TheAutopilotAndTheOpponentsFinishSeededRaces) {
    BootSettled();
    testing_support::sFinishRates rates;
    for (int seed = 1; seed <= 6; ++seed) {
        const testing_support::sSeededRace race = SeededRaces::Run(seed);
        EXPECT_GT(race.trackLength, 250) << "seed " << seed;
        rates.Add(race);
    }
    EXPECT_EQ(rates.races, 6);
    EXPECT_GE(rates.Autopilot(), 5.0 / 6.0);
    EXPECT_GE(rates.Opponents(), 10.0 / 12.0);
}

TEST_F(AIFinishRate, ASeedGivesTheSameRaceEveryTime) {
    BootSettled();
    const testing_support::sSeededRace first = SeededRaces::Run(3);
    TearDown();
    SetUp();
    BootSettled();
    const testing_support::sSeededRace second = SeededRaces::Run(3);
    EXPECT_EQ(first.finished, second.finished);
    EXPECT_EQ(first.crashed, second.crashed);
    EXPECT_EQ(first.finishTime, second.finishTime);
    EXPECT_GT(first.finishTime[0], 0);
}

}  // namespace
