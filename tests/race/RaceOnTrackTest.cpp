// A whole race on a short hand-built track: the game scene's three racers, each on its own water
// floor, race to a finish trigger. Their movement values are the test's own (flat curves), so the
// finish times follow from the data: the test integrates the speed model finely and expects the
// physics-step race to finish within a step or two of it, in the stated order, and the same
// seed to give the same race twice. The ground ray tells the air, the water and a ramp apart.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "tests/race/RaceSceneFixture.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/objects/World.h"
#include "engine/physics/Physics.h"
#include "engine/utilities/Random.h"
#include "race/track/cTrackManager.h"

namespace {

using namespace race_scene;

constexpr float kTrackLength = 150;
constexpr float kStartSpeed = 10;

// What a racer is given for the race.
struct sRacerData {
    eAIPlayers who;
    float maximumSpeed;
    float acceleration;
};
// Fastest first: the stated finishing order.
constexpr std::array<sRacerData, 3> kRacers = {{
    {eAIPlayers::NOT_SET, 20, 5},
    {eAIPlayers::AI_1, 18, 6},
    {eAIPlayers::AI_2, 16, 8},
}};

sJetskiMovement FlatMovement(const sRacerData& data) {
    return race_scene::FlatMovement(kStartSpeed, data.maximumSpeed, data.acceleration);
}

// Seconds until a racer of this data covers `distance`, from the start speed with a start boost
// of `boost` lasting `boostTime` (forward velocity = min(speed + boost, maximum)), integrated in
// steps far finer than the physics step.
double ExpectedTime(const sRacerData& data, float boost, float boostTime, float distance) {
    constexpr double dt = 1e-5;
    double t = 0, z = 0, speed = kStartSpeed;
    while (z < distance) {
        speed = std::min<double>(speed + data.acceleration * dt, data.maximumSpeed);
        z += std::min<double>(speed + (t < boostTime ? boost : 0.0), data.maximumSpeed) * dt;
        t += dt;
    }
    return t;
}

struct sRaceResult {
    std::array<eAIPlayers, 3> order{};
    std::array<float, 3> times{};
    std::array<float, 3> boosts{};  // the start boost each racer was given
};

class RaceOnTrack : public RaceSceneFixture {
protected:
    // A finish trigger across the track with its near face at z `length`.
    static void PlaceFinishLine(float length) {
        if (cTrackManager* track = Main::TrackManager.get()) track->ClearTrack();
        Race().m_nTrackLength = static_cast<int>(length);
        engine::GameObject* finish = engine::GameObject::Create("FinishLine");
        finish->setTag("Collision_FinishLine");
        finish->transform().setPosition({0, 1, length + 0.5f});
        engine::BoxCollider* volume = finish->AddComponent<engine::BoxCollider>();
        volume->setIsTrigger(true);
        volume->setSize({40, 6, 1});
    }
    // Frames until every racer has finished (at most `seconds` of game time).
    void RunUntilAllFinished(double seconds) {
        for (double t = 0; t < seconds && Race().m_FinalRacePositions[2] == cRaceManager::FREE_FINISH_SLOT; t += 1.0 / 60.0)
            RunFrames(1);
    }

    // One race: prepared by the game, the track replaced by a finish trigger at kTrackLength, the
    // racers given the data, the player pressing in the countdown's great window and steering
    // right once racing; run until every racer has finished.
    sRaceResult RunRace(int seed) {
        PrepareRace();
        engine::Random::InitState(seed);
        PlaceFinishLine(kTrackLength);

        // Both opponents get a good start from the AI's draw.
        cAIManager& ai = *Main::AIManager;
        ai.m_SpeedStartShuffleBag.Clear();
        ai.m_SpeedStartShuffleBag.Add(cAIManager::GOOD_START, 2);
        for (const sRacerData& data : kRacers) {
            cPlayerController& racer = data.who == eAIPlayers::NOT_SET ? Human() : Opponent(data.who);
            racer.m_JetskiAbility = Enums::eJetskiAbilities::NONE;
            racer.ResolveAbilities();
            racer.m_JetskiMovement = FlatMovement(data);
            racer.m_fSpeed = kStartSpeed;
            racer.m_SpeedBoostMultiplierCurve = engine::AnimationCurve::Constant(0, 1, 1);
            racer.m_fRubberbandingAccelerationIncrease = 0;
            racer.m_AILimitLeadCurve = {};
        }

        for (int i = 0; i < 600 && CountdownTime() < 3.5f; ++i) RunFrames(1);
        engine::InputInjector::TouchDown(0, At(0.5f));
        EXPECT_TRUE(RunUntilRacing());
        RunFrames(30);
        engine::InputInjector::TouchMove(0, At(0.75f));

        sRaceResult result;
        for (size_t i = 0; i < kRacers.size(); ++i) {
            const cPlayerController& racer = kRacers[i].who == eAIPlayers::NOT_SET ? Human() : Opponent(kRacers[i].who);
            result.boosts[i] = racer.m_fSpeedBoosts.empty() ? 0.0f : racer.m_fSpeedBoosts.front();
        }
        RunUntilAllFinished(30);
        engine::InputInjector::TouchUp(0);
        for (size_t i = 0; i < kRacers.size(); ++i) {
            result.order[i] = Race().m_FinalRacePositions[i];
            result.times[i] = Race().GetFinalRaceTime(kRacers[i].who);
        }
        return result;
    }
};

TEST_F(RaceOnTrack, ThreeRacersFinishInTheOrderAndTimesTheirDataGive) {
    const sRaceResult race = RunRace(7);

    EXPECT_EQ(race.order, (std::array<eAIPlayers, 3>{eAIPlayers::NOT_SET, eAIPlayers::AI_1, eAIPlayers::AI_2}));
    EXPECT_EQ(race.boosts, (std::array<float, 3>{10, 3, 3}));  // the great press and the AI's good starts
    const cPlayerController& human = Human();
    EXPECT_EQ(human.GetFinishPosition(), 1);
    EXPECT_GT(human.transform().localPosition().x, 1.0f);  // it steered right
    EXPECT_EQ(Opponent(eAIPlayers::AI_2).GetFinishPosition(), 3);

    // The body's front reaches the trigger when the racer's origin is half the capsule short of it.
    const float distance = kTrackLength - 0.5f * human.m_CapsuleCollider->height();
    const float boostTime = human.m_fDefaultSpeedBoostDuration;
    for (size_t i = 0; i < kRacers.size(); ++i) {
        const double expected = ExpectedTime(kRacers[i], race.boosts[i], boostTime, distance);
        // A physics step of 0.02 s and the frame in which each racer is settled.
        EXPECT_NEAR(race.times[i], expected, 0.05) << engine::EnumToString(kRacers[i].who);
    }
    // The human's finish completed the race with success.
    EXPECT_NE(Race().m_RaceState, RaceState::RACING);
}

TEST_F(RaceOnTrack, TheSameSeedGivesTheSameRaceTwice) {
    const sRaceResult first = RunRace(11);
    TearDown();
    SetUp();
    const sRaceResult second = RunRace(11);
    EXPECT_EQ(first.order, second.order);
    EXPECT_EQ(first.times, second.times);  // to the bit
}

// The authored content: the default jetskis on a track of the tuning's target length finish in
// 35 to 50 s, whoever starts how.
TEST_F(RaceOnTrack, ARaceOfTheDefaultLengthTakesThirtyFiveToFiftySeconds) {
    PrepareRace();
    PlaceFinishLine(static_cast<float>(Main::TweakablesManager->m_nTargetTrackLength));
    ASSERT_TRUE(RunUntilRacing());
    RunUntilAllFinished(90);
    for (eAIPlayers who : {eAIPlayers::NOT_SET, eAIPlayers::AI_1, eAIPlayers::AI_2}) {
        const float time = Race().GetFinalRaceTime(who);
        EXPECT_GE(time, 35.0f) << engine::EnumToString(who);
        EXPECT_LE(time, 50.0f) << engine::EnumToString(who);
    }
}

// The ground ray: lifted off its floor a racer is in the air (keeping the layer it last stood
// on), it lands on its own water floor, and a solid track surface under it is a ramp.
TEST_F(RaceOnTrack, TheGroundRayTellsAirWaterAndRamp) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    RunFrames(10);
    cPlayerController& human = Human();
    ASSERT_TRUE(human.IsOnWater());
    EXPECT_FALSE(human.IsOnRamp());

    const engine::Vector3 p = human.transform().position();
    human.transform().setPosition({p.x, 3, p.z});
    RunFrames(1);
    EXPECT_TRUE(human.IsInAir());
    EXPECT_FALSE(human.IsOnWater());
    EXPECT_EQ(human.m_HitLayer, human.m_FloorLayerMask);
    for (int i = 0; i < 120 && human.IsInAir(); ++i) RunFrames(1);
    EXPECT_TRUE(human.IsOnWater());

    // A ramp surface a little above the water, under the racer and ahead of it.
    engine::GameObject* ramp = engine::GameObject::Create("Ramp");
    ramp->setLayer(engine::LayerMask::NameToLayer("Environment"));
    const engine::Vector3 q = human.transform().position();
    ramp->transform().setPosition({q.x, 0.25f, q.z + 30});
    ramp->AddComponent<engine::BoxCollider>()->setSize({20, 0.5f, 80});
    human.transform().setPosition({q.x, 2, q.z + 5});
    for (int i = 0; i < 120 && !human.IsOnRamp(); ++i) RunFrames(1);
    EXPECT_TRUE(human.IsOnRamp());
    EXPECT_FALSE(human.IsOnWater());
}

// Whether the racer's own floor is under the place its ground ray starts from, at any height.
bool FloorUnderGroundRay(const cPlayerController& racer) {
    const engine::Vector3 p = racer.transform().position();
    return engine::Physics::Raycast({p.x, 50, p.z + 1}, {0, -1, 0}, 100, racer.m_FloorLayerMask);
}

// Each racer's water floor follows it in steps, far fewer than the frames, and always reaches
// well before and behind it; a racer put far ahead finds its floor under it at the next frame.
TEST_F(RaceOnTrack, EachRacersFloorFollowsItInStepsAndStaysUnderIt) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    cPlayerController& human = Human();
    engine::GameObject* floor = human.m_FloorCollider.get();
    ASSERT_NE(floor, nullptr);
    int frames = 0, moves = 0;
    float last = floor->transform().position().z;
    for (; frames < 300 && human.m_bRacing; ++frames) {
        RunFrames(1);
        const float z = floor->transform().position().z;
        if (z != last) ++moves;
        last = z;
        ASSERT_LE(std::fabs(human.transform().position().z - z), cPlayerController::kFloorSlack + 1) << frames;
        ASSERT_TRUE(FloorUnderGroundRay(human)) << frames;
    }
    EXPECT_GT(frames, 200);
    EXPECT_GT(moves, 2);
    EXPECT_LT(moves * 10, frames);

    const engine::Vector3 p = human.transform().position();
    human.transform().setPosition({p.x, p.y, p.z + 100});
    RunFrames(1);
    EXPECT_LE(std::fabs(human.transform().position().z - floor->transform().position().z), cPlayerController::kFloorSlack + 1);
    EXPECT_TRUE(FloorUnderGroundRay(human));
    // A long frame (the longest the physics takes, many steps) leaves the racer over its floor.
    for (int i = 0; i < 5; ++i) {
        engine::World::Get().Tick(1.0f);
        EXPECT_TRUE(FloorUnderGroundRay(human)) << i;
    }
}

}  // namespace
