// Rides and bouncers: the shipped pinball bumper carrying all three racer slots, a waterslide's
// clip speed, a ride without an end event, and the shipped trampoline and jellyfish.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "race/objects/cJellyfish.h"
#include "race/objects/cPinballBumper.h"
#include "race/track/cSpawnableObject.h"
#include "race/objects/cTrampoline.h"
#include "race/objects/cWaterslide.h"
#include "tests/race/objects/TrackObjectsFixture.h"

using namespace track_test;
using T = eObjectTypes;

namespace {

class Rides : public TrackObjectsFixture {
protected:
    void SetUp() override {
        TrackObjectsFixture::SetUp();
        BuildObjects();
        PlaceRacers(0);
    }
    static cSpawnableObject& Place(T type, engine::Vector3 at = {0, 0, 40}) { return *Track().SpawnFurniturePiece(type, at); }
    // The racer's side of a bumper contact (the racer is held until the bumper lets it go).
    static engine::Transform* Board(cPinballBumper& bumper, cPlayerController& racer) {
        racer.m_bOnPinballBumper = true;
        racer.m_fPinballJumpSpeed = 0;
        return bumper.AttachPlayer(&racer);
    }
};

}  // namespace

TEST_F(Rides, ThreeRacersRideOneBumperEachOnTheirOwnAnimation) {
    cPinballBumper& bumper = *Place(T::PINBALL_BUMPER_01).m_PinballBumpers.at(0);
    engine::Transform* targets[3];
    for (int slot = 0; slot < 3; ++slot) targets[slot] = Board(bumper, Racer(slot));
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_NE(targets[slot], nullptr);
        EXPECT_EQ(targets[slot], &bumper.Ride(slot)->m_PlayerTarget->transform());
        EXPECT_EQ(bumper.Ride(slot)->m_Player.get(), &Racer(slot));
        EXPECT_TRUE(bumper.m_bOnRide[static_cast<size_t>(slot)]);
    }
    // Each clip ends with its event: every racer leaves with the exit jump and speed boost.
    RunSeconds(1.3);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(Racer(slot).m_bOnPinballBumper);
        EXPECT_EQ(Racer(slot).m_fPinballJumpSpeed, 18);
        EXPECT_EQ(Racer(slot).m_fSpeedBoosts, std::vector<float>{6});
        EXPECT_FALSE(bumper.m_bOnRide[static_cast<size_t>(slot)]);
        EXPECT_FALSE(bumper.Ride(slot)->m_Animation->enabled());
    }
    // The human on autopilot rides the human's animation.
    Racer(0).m_AIPlayer = Enums::eAIPlayers::AI_3;
    EXPECT_EQ(Board(bumper, Racer(0)), targets[0]);
}

TEST_F(Rides, DespawningABumperReleasesEveryRacerStillOnIt) {
    cSpawnableObject& obj = Place(T::PINBALL_BUMPER_03);
    cPinballBumper& bumper = *obj.m_PinballBumpers.at(0);
    for (int slot = 0; slot < 3; ++slot) Board(bumper, Racer(slot));
    RunSeconds(0.5);
    obj.Despawn();
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(Racer(slot).m_bOnPinballBumper);
        EXPECT_EQ(Racer(slot).m_fPinballJumpSpeed, 18);
        EXPECT_EQ(bumper.Ride(slot)->m_Player.get(), nullptr);
    }
    // Destroyed with a racer on it, a ride still lets the racer go.
    Board(bumper, Racer(1));
    engine::Destroy(&obj.gameObject());
    RunFrames(1);
    EXPECT_FALSE(Racer(1).m_bOnPinballBumper);
}

TEST_F(Rides, AWaterslideCarriesTheRacerAtItsOwnSpeedAndEndsWithoutAnEndEvent) {
    cWaterslide& slide = *Place(T::WATERSLIDE_02).m_Waterslides.at(0);
    // One physics step of the racer at its speed gives the speed the slide carries it at.
    cPlayerController& racer = Racer(1);
    racer.m_bSpeedStartBoostApplied = true;
    racer.m_JetskiMovement.m_fMinimumSpeed = racer.m_JetskiMovement.m_fMaximumSpeed = racer.m_fSpeed = 30;
    racer.m_RigidbodyVelocity = {};
    racer.PhysicsStep();
    const float speed = racer.GetSpeedForWaterslide();
    ASSERT_GT(speed, 0);
    racer.m_bOnWaterslide = true;
    ASSERT_NE(slide.AttachPlayer(&racer), nullptr);
    cWaterslideAnimation& ride = *slide.Ride(1);
    const engine::AnimationState* state = ride.m_Animation->GetState(ride.m_AnimationName);
    ASSERT_NE(state, nullptr);
    EXPECT_NEAR(state->speed, speed * 17 / 60, 1e-4f);
    // The clip has no end event: reaching its end still ends the ride.
    engine::AnimationClip silent = *ride.m_Animation->GetClip(ride.m_AnimationName);
    silent.events.clear();
    ride.m_Animation->AddClip(silent);
    RunSeconds(state->length / state->speed + 0.1f);
    EXPECT_FALSE(Racer(1).m_bOnWaterslide);
    EXPECT_FALSE(slide.m_bOnRide[1]);
}

TEST_F(Rides, TheShippedTrampolineLandsOnItsSphereAndTheJellyfishJumpsWhenLandedOn) {
    EXPECT_FLOAT_EQ(Place(T::TRAMPOLINE_01, {0, 0, 30}).GetComponent<cTrampoline>()->GetLandHeight(), 1.5f);
    cJellyfish& jelly = *Place(T::JELLY_FISH_01, {0, 0, 30}).GetComponent<cJellyfish>();
    ASSERT_NE(jelly.m_SphereCollider.get(), nullptr);
    engine::Animator* animator = jelly.m_Animator.get();
    ASSERT_NE(animator, nullptr);
    RunSeconds(0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    jelly.OnPlayerLand();
    RunSeconds(0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Jump"));
    RunSeconds(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}
