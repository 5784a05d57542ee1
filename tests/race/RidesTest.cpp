// Rides and bouncers: the shipped pinball bumper carrying all three racer slots, a waterslide's
// clip speed, a ride without an end event, trampoline landing heights on scaled objects and the
// jellyfish's bob.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "race/cJellyfish.h"
#include "race/cPinballBumper.h"
#include "race/cSpawnableObject.h"
#include "race/cTrampoline.h"
#include "race/cWaterslide.h"
#include "tests/race/TrackObjectsFixture.h"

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
    // Each clip ends with its event: every racer leaves with the exit jump.
    RunSeconds(1.3);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(Racer(slot).m_bOnPinballBumper);
        EXPECT_EQ(Racer(slot).m_fPinballJumpSpeed, 18);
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
    auto* body = Racer(1).gameObject().AddComponent<engine::Rigidbody>();
    body->setIsKinematic(true);
    body->setVelocity({0, 0, 30});
    Racer(1).m_bOnWaterslide = true;
    ASSERT_NE(slide.AttachPlayer(&Racer(1)), nullptr);
    cWaterslideAnimation& ride = *slide.Ride(1);
    const engine::AnimationState* state = ride.m_Animation->GetState(ride.m_AnimationName);
    ASSERT_NE(state, nullptr);
    EXPECT_NEAR(state->speed, 8.5f, 1e-4f);
    // The clip has no end event: reaching its end still ends the ride.
    engine::AnimationClip silent = *ride.m_Animation->GetClip(ride.m_AnimationName);
    silent.events.clear();
    ride.m_Animation->AddClip(silent);
    RunSeconds(state->length / 8.5f + 0.1f);
    EXPECT_FALSE(Racer(1).m_bOnWaterslide);
    EXPECT_FALSE(slide.m_bOnRide[1]);
}

TEST_F(Rides, ATrampolineLandsRacersOnTheTopOfItsSphereAsTheObjectIsScaled) {
    engine::GameObject* g = Make(R"({"name": "Trampoline", "components": [{"type": "SphereCollider",
      "fields": {"isTrigger": true, "center": [0, 1, 0], "radius": 2}}, {"type": "cTrampoline"}]})");
    cTrampoline& trampoline = *g->GetComponent<cTrampoline>();
    EXPECT_FLOAT_EQ(trampoline.GetLandHeight(), 3);
    g->transform().setLocalScale({2, 2, 2});
    EXPECT_FLOAT_EQ(trampoline.GetLandHeight(), 6);
    g->transform().setLocalPosition({0, -1, 0});
    g->transform().setLocalScale({1, 0.5f, 1});
    EXPECT_FLOAT_EQ(trampoline.GetLandHeight(), 1.5f);
    // The shipped trampoline and jellyfish tell the top of their own spheres.
    EXPECT_FLOAT_EQ(Place(T::TRAMPOLINE_01, {0, 0, 30}).GetComponent<cTrampoline>()->GetLandHeight(), 0.5f);
    EXPECT_NE(Place(T::JELLY_FISH_01, {0, 0, 30}).GetComponent<cJellyfish>()->m_SphereCollider.get(), nullptr);
}

TEST_F(Rides, AJellyfishBobsOncePerWobbleTimeAndNeverWithoutAPeriod) {
    cJellyfish& jelly = *Place(T::JELLY_FISH_01).GetComponent<cJellyfish>();
    EXPECT_GT(jelly.m_fMovementTime, 0);
    EXPECT_GE(jelly.m_fWobbleTime, 1.2f);  // the authored range
    EXPECT_LE(jelly.m_fWobbleTime, 2.0f);
    jelly.m_WobbleTimeRange = {1, 1};
    jelly.m_fWobbleTime = 1;
    jelly.m_fWobbleTimer = 0;
    engine::Transform& body = jelly.m_Jellyfish.Get(jelly.gameObject())->transform();
    RunSeconds(0.25);
    const float y = body.localPosition().y;
    RunSeconds(1);
    EXPECT_NEAR(body.localPosition().y, y, 1e-3f);
    EXPECT_NEAR(jelly.m_fWobbleTime, 1, 1e-6f);
    // A range of zero is held at the shortest wobble: the bob stays finite.
    jelly.m_WobbleTimeRange = {0, 0};
    RunSeconds(2);
    EXPECT_GE(jelly.m_fWobbleTime, cJellyfish::MIN_WOBBLE_TIME);
    EXPECT_TRUE(std::isfinite(body.localPosition().y));
}
