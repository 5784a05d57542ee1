// The racer's physics-step model on its own: rubber-banding by place, boosts that decay and
// end, the vertical cap after a bounce, the finger-up steering and the AI's lead limit.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/race/BareRace.h"
#include "engine/objects/Time.h"

namespace {

using race_scene::BareRace;
using engine::AnimationCurve;
using Enums::eAIPlayers;

// Calls PhysicsStep by hand instead of letting the physics run it, so that a test can look at the
// racer between two steps. The curves are flat to take them out of the sums: what a step should
// give then follows from the speed limits, the acceleration and the step time alone.
class RacerMovement : public BareRace {
protected:
    void SetUp() override {
        BareRace::SetUp();
        RunFrames(1);  // a frame of 1/60 s: the step time the model reads outside the physics step
        for (cPlayerController* racer : racers) {
            sJetskiMovement& m = racer->m_JetskiMovement;
            // A constant 1 gives the full sideways speed however near the target is, so the
            // steering test can expect exactly 8, the maximum below.
            m.m_SimpleVelocityCurve = AnimationCurve::Constant(0, 1, 1);
            m.m_fMaxHorizontalSpeed = 8;
            m.m_fMinimumSpeed = 10;
            m.m_fMaximumSpeed = 30;
            m.m_fAcceleration = 6;
            m.m_AccelerationCurve = AnimationCurve::Constant(0, 1, 1);
            m.m_SteeringMaxSpeedLossCurve = AnimationCurve::Constant(0, 1, 0);
            m.m_SteeringSpeedLossZSpeedMultiplier = AnimationCurve::Constant(0, 1, 0);
            m.m_SteeringMinNormalisedAccCurve = AnimationCurve::Constant(0, 1, 1);
            m.m_StartLineMovementDampening = AnimationCurve::Constant(0, 1, 1);
            racer->m_SpeedBoostMultiplierCurve = AnimationCurve::Constant(0, 1, 1);
            racer->m_fSpeed = 10;
            racer->m_bRacing = racer->m_bSpeedStartBoostApplied = true;
        }
    }
    static float Dt() { return engine::Time::deltaTime(); }
};

TEST_F(RacerMovement, RubberBandingGivesSecondPlaceHalfAndThirdPlaceAllOfTheIncrease) {
    cPlayerController& ai1 = *racers[1];
    ai1.m_fRubberbandingAccelerationIncrease = 2;
    // Each row puts AI_1 one place further back, so the row's index is its place less one. NOT_SET
    // holds the place of the racer that is neither AI.
    const std::array<std::array<eAIPlayers, 3>, 3> orders = {{
        {eAIPlayers::AI_1, eAIPlayers::NOT_SET, eAIPlayers::AI_2},
        {eAIPlayers::NOT_SET, eAIPlayers::AI_1, eAIPlayers::AI_2},
        {eAIPlayers::NOT_SET, eAIPlayers::AI_2, eAIPlayers::AI_1},
    }};
    // The shares of the increase of 2 set above: nothing in the lead, half in second place, all of
    // it in third.
    const float expected[] = {0, 1, 2};
    for (size_t place = 0; place < 3; ++place) {
        race->m_PlayerPositions = orders[place];
        // Every place starts again from 10, otherwise the gain of the place before would be
        // counted too. At 1/60 s a step the speeds come to 10 + 6/60, 10 + 7/60 and 10 + 8/60.
        ai1.m_fSpeed = 10;
        ASSERT_TRUE(ai1.PhysicsStep());
        EXPECT_FLOAT_EQ(ai1.m_fAppliedRubberbandingAccelerationIncrease, expected[place]) << "place " << place + 1;
        EXPECT_FLOAT_EQ(ai1.m_fSpeed, 10 + Dt() * (6 + expected[place]));
    }
}

TEST_F(RacerMovement, BoostsAddUpDecayAlongTheirTimeAndAreThenRemoved) {
    cPlayerController& human = *racers[0];
    human.AddSpeedBoost(0, 1.0f, cPlayerController::eSpeedBoostDecayCurves::STANDARD);  // ignored
    // 0.05 s is three steps of 1/60 s. The test runs four before it expects the boost gone, so
    // rounding in the added step times cannot decide the result.
    human.AddSpeedBoost(4, 0.05f, cPlayerController::eSpeedBoostDecayCurves::STANDARD);
    human.AddSpeedBoost(3, 1.0f, cPlayerController::eSpeedBoostDecayCurves::STANDARD);
    ASSERT_EQ(human.m_fSpeedBoosts.size(), 2u);
    human.PhysicsStep();
    EXPECT_FLOAT_EQ(human.m_fCurrentTotalSpeedBoost, 7);
    // The boosts are added to the velocity only and m_fSpeed stays free of them: about 10.1 + 7
    // here, well below the maximum of 30.
    EXPECT_FLOAT_EQ(human.m_RigidbodyVelocity.z, human.m_fSpeed + 7);
    for (int i = 0; i < 3; ++i) human.PhysicsStep();  // the short boost's time runs out
    EXPECT_EQ(human.m_fSpeedBoosts, std::vector<float>{3});
    EXPECT_FLOAT_EQ(human.m_fCurrentTotalSpeedBoost, 3);
    // The forward velocity never passes the maximum speed, boosts included.
    human.m_fSpeed = 29;
    // 29 plus a step's gain of 0.1 and the remaining boost of 3 would be 32.1, which is cut to 30.
    human.PhysicsStep();
    EXPECT_FLOAT_EQ(human.m_RigidbodyVelocity.z, 30);
}

TEST_F(RacerMovement, ABounceIsCappedAtTheVerticalMaximum) {
    cPlayerController& human = *racers[0];
    human.m_bTriggerTrampoline = true;
    human.m_fTrampolineBounceHeight = 50;
    // The step uses up the trampoline flag, so one trigger gives one bounce. The height of 50 is
    // far above the cap, so the 20 can only come from the cap.
    ASSERT_TRUE(human.PhysicsStep());
    EXPECT_FLOAT_EQ(human.m_RigidbodyVelocity.y, 20);  // the tuning's default m_VerticalMaxSpeed
    EXPECT_FALSE(human.m_bTriggerTrampoline);
}

TEST_F(RacerMovement, ThePlayerWithTheFingerUpSteersAtHalfTheSidewaysSpeed) {
    cPlayerController& human = *racers[0];
    human.m_TargetPosition.x = 3;
    human.m_bTouchDown = true;
    human.PhysicsStep();
    const float down = human.m_RigidbodyVelocity.x;
    human.m_bTouchDown = false;
    human.PhysicsStep();
    EXPECT_FLOAT_EQ(down, 8);
    EXPECT_FLOAT_EQ(human.m_RigidbodyVelocity.x, 4);
    // An AI racer always steers actively.
    racers[1]->m_TargetPosition.x = -3;
    racers[1]->PhysicsStep();
    EXPECT_FLOAT_EQ(racers[1]->m_RigidbodyVelocity.x, -8);
}

TEST_F(RacerMovement, AnAIFarAheadOfTheRacingHumanIsHeldBackByItsLeadCurve) {
    cPlayerController& opponent = *racers[1];
    opponent.m_AILimitLeadCurve = AnimationCurve::Linear(0, 1, 1, 0.5f);
    // Exactly the maximum distance ahead reads the end of the curve, 0.5.
    opponent.transform().setLocalPosition({0, 0, ai->m_fMaxDistanceAheadOfHuman});
    opponent.PhysicsStep();
    EXPECT_FLOAT_EQ(opponent.m_fAILimitLeadEvaluation, 0.5f);
    // The limit scales the forward velocity and leaves m_fSpeed alone: at a speed of 10 the racer
    // would move at 5, and it has its full pace back as soon as the limit is lifted.
    EXPECT_FLOAT_EQ(opponent.m_RigidbodyVelocity.z, 0.5f * opponent.m_fSpeed);
    // With the human no longer racing the limit does not apply.
    racers[0]->m_bRacing = false;
    opponent.PhysicsStep();
    EXPECT_FLOAT_EQ(opponent.m_RigidbodyVelocity.z, opponent.m_fSpeed);
}

}  // namespace
