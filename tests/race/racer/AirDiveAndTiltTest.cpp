// The racer in the air: the landing-time prediction against its closed form (and finite where
// there is none), a dive down a dive ramp to -6 and back up, the corkscrew's full roll before the
// landing, and the tilt with the motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/race/racer/RacerEventsFixture.h"
#include "race/objects/cFurnitureEffects.h"

namespace {

using namespace race_scene;
using Dive = Enums::eJetskiDiveState;
using Corkscrew = Enums::eJetskiCorkscrewState;

class AirDiveAndTilt : public RacerEvents {
protected:
    void SetUp() override {
        RacerEvents::SetUp();
        StartOnEmptySea();
    }
    static float Roll(const cPlayerController& r) { return r.m_CharacterEulerAngles.z; }
    // A dive ramp 10 long centred at z, its volume's floor at -1.
    static engine::GameObject* DiveRamp(float z) {
        engine::GameObject* ramp = engine::GameObject::Create("DiveRamp");
        ramp->transform().setPosition({0, 0, z});
        ramp->AddComponent<cFurnitureEffects>()->m_fFurnitureCollisionStrength = 0;
        Volume("Collision_DiveRamp", {0, 0, z}, {4, 2, 10}, ramp);
        return ramp;
    }
};

// ---------------------------------------------------------------- landing time

struct LandingCase {
    const char* name;
    float y, v, height, balloon;
    double expected;
};

class LandingTime : public AirDiveAndTilt, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTime, IsTheLaterCrossingOfTheHeightOrAFiniteStandIn) {
    const LandingCase& c = GetParam();
    cPlayerController& r = Human();
    r.StopRacing();  // the body keeps what the test gives it
    const engine::Vector3 p = r.transform().position();
    r.transform().setPosition({p.x, c.y, p.z});
    r.m_Rigidbody->setVelocity({0, c.v, 0});
    r.m_fBalloon_Modifier = c.balloon;
    const float t = r.GetTimeUntilLanding(c.height);
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_NEAR(t, c.expected, 1e-3);
}

constexpr double g = 9.81;
INSTANTIATE_TEST_SUITE_P(
    Table, LandingTime,
    ::testing::Values(LandingCase{"FallingFromRest", 5, 0, 0, 0, std::sqrt(2 * 5 / g)},
                      LandingCase{"UpAndBackDown", 0, 10, 0, 0, 2 * 10 / g},
                      LandingCase{"RisingThroughTheHeightLandsOnTheWayDown", 0, 10, 1,
                                  0, (10 + std::sqrt(100 - 2 * g * 1)) / g},
                      LandingCase{"HalfTheGravityWithTheBalloon", 5, 0, 0, 0.5f, std::sqrt(4 * 5 / g)},
                      LandingCase{"NeverReachedIsTheHighestPoint", 0, 4, 2, 0, 4 / g},
                      LandingCase{"NoGravityFallingIsAStraightLine", 4, -2, 0, 1, 2},
                      LandingCase{"NoGravityRisingIsNow", 4, 2, 0, 1, 0},
                      LandingCase{"ABalloonPullingUpIsNow", 4, 0, 0, 1.5f, 0}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the dive

TEST_F(AirDiveAndTilt, ADiveRampTakesTheRacerDownToItsDepthAndItSurfacesAgain) {
    cPlayerController& r = Human();
    const int layer = r.gameObject().layer();
    DiveRamp(Z(r) + 12);

    ASSERT_TRUE(RunUntil([&] { return r.m_DiveState == Dive::RAMP; }, 2));
    EXPECT_EQ(r.gameObject().layer(), 20);
    EXPECT_FALSE(r.m_Rigidbody->useGravity());
    float deepest = 0, highestOnRamp = -10;
    bool dived = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (r.m_DiveState == Dive::RAMP) highestOnRamp = std::max(highestOnRamp, Y(r));
            if (r.m_DiveState != Dive::RAMP) dived = true;
            deepest = std::min(deepest, Y(r));
            return r.m_DiveState == Dive::INACTIVE;
        },
        5));
    EXPECT_TRUE(dived);
    EXPECT_NEAR(highestOnRamp, -1 + 2.5f, 0.2f);  // the ramp's curve over the volume's floor
    EXPECT_NEAR(deepest, -6, 0.05f);
    EXPECT_GE(Y(r), 1.0f);
    EXPECT_EQ(r.gameObject().layer(), layer);
    EXPECT_TRUE(r.m_Rigidbody->useGravity());
    EXPECT_LE(r.m_Rigidbody->velocity().y, 20.0f);
    ASSERT_TRUE(RunUntil([&] { return r.IsOnWater(); }, 4));
}

// The low end of a solid ramp just under the surface, where the racer comes up, pushes it down
// and back; the racer still rises from there, never sinks below the dive's depth, and then meets
// the finish line (which it would pass under, sinking on).
TEST_F(AirDiveAndTilt, ASurfacingRacerPushedDownBySomethingSolidStillRisesAndFinishes) {
    cPlayerController& r = Human();
    r.m_bPerpetualInvincibility = true;
    const float z0 = Z(r);
    DiveRamp(z0 + 12);
    // At race speed the dive ends at z0 + 17 and the racer, rising from -6, comes up under the
    // low end of a solid ramp some 25 further on.
    r.m_JetskiMovement = FlatMovement(25, 25, 0);
    r.m_fSpeed = 25;
    engine::GameObject* solid = engine::GameObject::Create("Ramp");
    solid->setLayer(engine::World::Get().NameToLayer("Environment"));
    solid->transform().setPosition({0, 0, z0 + 46});
    solid->transform().setEulerAngles({-14, 0, 0});
    solid->AddComponent<engine::BoxCollider>()->setSize({3, 1, 4});
    Volume("Collision_FinishLine", {0, 0, z0 + 120}, {14, 60, 1});

    float deepest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            deepest = std::min(deepest, Y(r));
            return r.m_bCrossedFinishLine;
        },
        10));
    EXPECT_GT(deepest, -6.5f);
}

TEST_F(AirDiveAndTilt, ADiveRampDestroyedUnderTheRacerEndsTheRampAndTheRacerSurfaces) {
    cPlayerController& r = Human();
    const int layer = r.gameObject().layer();
    engine::GameObject* ramp = DiveRamp(Z(r) + 12);
    ASSERT_TRUE(RunUntil([&] { return r.m_DiveState == Dive::RAMP; }, 2));
    engine::Destroy(ramp);
    ASSERT_TRUE(RunUntil([&] { return r.m_DiveState == Dive::INACTIVE; }, 5));
    EXPECT_EQ(r.gameObject().layer(), layer);
    EXPECT_TRUE(r.m_Rigidbody->useGravity());
}

TEST_F(AirDiveAndTilt, StoppingEndsADiveAtOnce) {
    cPlayerController& r = Human();
    r.m_DiveState = Dive::SURFACING;
    r.StopRacing();
    EXPECT_EQ(r.m_DiveState, Dive::INACTIVE);
    EXPECT_NEAR(Y(r), 0, 1e-4f);
    EXPECT_TRUE(r.m_Rigidbody->useGravity());
}

// ---------------------------------------------------------------- the corkscrew

struct CorkscrewCase {
    const char* name;
    bool left;
    float rampAngle;  // where the ramp phase leaves the roll
    float airEnd;     // where the air phase takes it
};

class CorkscrewRoll : public AirDiveAndTilt, public ::testing::WithParamInterface<CorkscrewCase> {};

TEST_P(CorkscrewRoll, RollsToTheRampsAngleAndCompletesTheRollJustBeforeLanding) {
    const CorkscrewCase& c = GetParam();
    cPlayerController& r = Human();
    const engine::Vector3 p = r.transform().position();
    r.transform().setPosition({p.x, 1, p.z});
    r.m_Rigidbody->setVelocity({0, 9, kSpeed});
    r.m_CorkscrewState = Corkscrew::RAMP;
    r.StartCorkscrew(c.left);
    float rampExtreme = 0, airExtreme = c.left ? 0 : 360;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (r.m_CorkscrewState == Corkscrew::RAMP)
                rampExtreme = c.left ? std::max(rampExtreme, Roll(r)) : std::min(rampExtreme, Roll(r));
            if (r.m_CorkscrewState == Corkscrew::AIR)
                airExtreme = c.left ? std::max(airExtreme, Roll(r)) : std::min(airExtreme, Roll(r));
            return !r.IsCorkscrewing();
        },
        4));
    EXPECT_NEAR(rampExtreme, c.rampAngle, 1.0f);
    EXPECT_NEAR(airExtreme, c.airEnd, 25.0f);  // within a step's turn of the full roll
    EXPECT_EQ(Roll(r), 0);
    // The roll is done on the way down, before the jetski touches the water.
    EXPECT_GT(Y(r), 0.05f);
    EXPECT_LT(r.m_Rigidbody->velocity().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CorkscrewRoll,
                         ::testing::Values(CorkscrewCase{"Left", true, 45, 360}, CorkscrewCase{"Right", false, -45, 0}),
                         [](const ::testing::TestParamInfo<CorkscrewCase>& info) { return std::string(info.param.name); });

TEST_F(AirDiveAndTilt, ACorkscrewThatLandsAtOnceStillRollsAtAFiniteSpeed) {
    cPlayerController& r = Human();
    r.m_CorkscrewState = Corkscrew::RAMP;
    r.m_Rigidbody->setVelocity({0, 0, 0});
    r.StartCorkscrew(true);
    EXPECT_TRUE(std::isfinite(r.m_fCorkscrewAngleSpeed));
    ASSERT_TRUE(RunUntil([&] { return r.m_CorkscrewState == Corkscrew::AIR; }, 6));
    EXPECT_GE(r.m_fCorkscrewTimer, cPlayerController::MIN_CORKSCREW_TIME - 0.03f);
    EXPECT_TRUE(std::isfinite(r.m_fCorkscrewAngleSpeed));
}

// ---------------------------------------------------------------- tilt

TEST_F(AirDiveAndTilt, SteeringRollsTheRiderButNeverWithDodgem) {
    cPlayerController& r = Human();
    for (bool dodgem : {false, true}) {
        r.m_JetskiAbility = dodgem ? Enums::eJetskiAbilities::DODGEM : Enums::eJetskiAbilities::NONE;
        r.m_CharacterEulerAngles = {};
        engine::InputInjector::TouchDown(0, At(dodgem ? 0.1f : 0.9f));
        RunSteps(10);
        const float roll = Roll(r);
        engine::InputInjector::TouchUp(0);
        RunSteps(30);
        if (dodgem) EXPECT_EQ(roll, 0);
        else EXPECT_GT(std::fabs(engine::Mathf::Repeat(roll + 180, 360) - 180), 5.0f);
    }
}

}  // namespace
