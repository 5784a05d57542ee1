// A race in the game scene on the track it generates from the shipped content: the finish
// line's trigger ends the race.
#include <gtest/gtest.h>

#include <vector>

#include "RaceSceneFixture.h"
#include "engine/objects/GameObject.h"
#include "race/cTrackManager.h"

namespace {

using namespace race_scene;

class RaceOnGeneratedTrack : public RaceSceneFixture {};

TEST_F(RaceOnGeneratedTrack, TheFinishLineEndsTheRace) {
    PrepareRace();
    const cTrackManager& track = *Main::TrackManager;
    ASSERT_FALSE(track.m_TrackSets.empty());
    ASSERT_TRUE(track.IsFinishLineSet(track.m_TrackSets.back().m_nSetIndex));
    ASSERT_TRUE(RunUntilRacing());

    cPlayerController& human = Human();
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

}  // namespace
