// Races in the game scene on the track it generates from the shipped content: the finish line's
// trigger ends the race, and in infinite mode the racer's step takes the island's speed table.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/race/RaceSceneFixture.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/GameObject.h"
#include "progression/title/cTitleScreen.h"
#include "race/track/TestInfiniteData.h"
#include "race/track/cTrackManager.h"

namespace {

using namespace race_scene;

class RaceOnGeneratedTrack : public RaceSceneFixture {
protected:
    // Races until the human's speed start has settled: only then does its physics step move it.
    void RunUntilMoving() {
        ASSERT_TRUE(RunUntilRacing());
        for (double t = 0; t < 6 && !Human().m_bSpeedStartBoostApplied; t += 1.0 / 60.0) RunFrames(1);
        ASSERT_TRUE(Human().m_bSpeedStartBoostApplied);
    }

    // One physics step of the human at `z`, without boosts; the speed factor the step applied.
    static float StepAt(float z) {
        cPlayerController& human = Human();
        const engine::Vector3 p = human.transform().localPosition();
        human.transform().setLocalPosition({p.x, p.y, z});
        human.m_fSpeedBoosts.clear();
        EXPECT_TRUE(human.PhysicsStep());
        EXPECT_FLOAT_EQ(human.m_fCurrentTotalSpeedBoost, 0);
        return human.m_RigidbodyVelocity.z / human.m_fSpeed;
    }
};

TEST_F(RaceOnGeneratedTrack, TheFinishLineEndsTheRace) {
    PrepareRace();
    const cTrackManager& track = *Main::TrackManager;
    ASSERT_FALSE(track.m_TrackSets.empty());
    ASSERT_TRUE(track.IsFinishLineSet(track.m_TrackSets.back().m_nSetIndex));
    ASSERT_TRUE(RunUntilRacing());

    // The human drives straight on: invincible, so no hazard on its lane ends its race first.
    cPlayerController& human = Human();
    human.m_bPerpetualInvincibility = true;
    for (double t = 0; t < 90 && !human.m_bCrossedFinishLine; t += 1.0 / 60.0) RunFrames(1);
    ASSERT_TRUE(human.m_bCrossedFinishLine);

    // It was the streamed finish line's trigger, near the end of the generated track.
    const std::vector<engine::GameObject*> lines = engine::GameObject::FindGameObjectsWithTag("Collision_FinishLine");
    ASSERT_EQ(lines.size(), 1u);
    const float finishZ = lines.front()->transform().position().z;
    EXPECT_NEAR(human.transform().position().z, finishZ, 3.0f);
    EXPECT_GT(finishZ, 0.5f * static_cast<float>(Race().m_nTrackLength));
    EXPECT_LE(finishZ, static_cast<float>(Race().m_nTrackLength));

    // The human's finish completes the race, which then moves on to its end.
    EXPECT_GE(human.GetFinishPosition(), 1);
    EXPECT_EQ(Race().m_RaceState, RaceState::COMPLETING);
    EXPECT_NE(Race().GetFinalRaceTime(eAIPlayers::NOT_SET), 0);
    for (double t = 0; t < 10 && Race().m_RaceState == RaceState::COMPLETING; t += 1.0 / 60.0) RunFrames(1);
    EXPECT_EQ(Race().m_RaceState, RaceState::FINISHED);
}

// The speed factor of a distance holds from the step that passes it (BORUN: 1.1 from 250, 1.2
// from 600, 1.35 from 1100, 1.5 from 1800); a step that passes several takes the last.
TEST_F(RaceOnGeneratedTrack, InfiniteModeStepsTakeTheIslandsSpeedTable) {
    PrepareRace([](Record& record) {
        Veteran(record);
        record.SetIslandSelected(Enums::eIsland::BORUN);
    });
    RunUntilMoving();
    ASSERT_TRUE(TestInfiniteData::Instance);
    Main::TitleScreen->isInfiniteMode = true;

    struct sCase {
        float z;
        float factor;
    };
    const sCase cases[] = {{200, 1.0f}, {260, 1.1f}, {590, 1.1f}, {650, 1.2f}, {2000, 1.5f}, {2100, 1.5f}};
    for (const sCase& c : cases) EXPECT_NEAR(StepAt(c.z), c.factor, 1e-5f) << "z " << c.z;
}

// Without the infinite-mode data the step runs at its own speed.
TEST_F(RaceOnGeneratedTrack, InfiniteModeWithoutItsDataKeepsTheSpeed) {
    PrepareRace();
    RunUntilMoving();
    ASSERT_TRUE(TestInfiniteData::Instance);
    engine::DestroyImmediate(&TestInfiniteData::Instance->gameObject());
    ASSERT_FALSE(TestInfiniteData::Instance);
    Main::TitleScreen->isInfiniteMode = true;

    EXPECT_NEAR(StepAt(700), 1.0f, 1e-5f);
}

}  // namespace
