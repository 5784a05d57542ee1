// A body carried by its own floor (Rigidbody::SetFloor): the contact the step solves directly
// gives the ride Bullet's pair gives, resting, landing, diving through and coming back up, and
// with the floor moved on under it; the pair gives no events, and rays still find the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace physics_test;

namespace {

class PhysicsFloor : public PhysicsFixture {
protected:
    struct Ride {
        std::vector<Vector3> positions;  // the racer's after each frame
        std::vector<bool> asleep;
    };

    // A racer (a capsule that cannot turn, driven along z) over its floor, run for `frames`
    // frames; `script` acts before each frame. The floor carries it directly or as Bullet's pair.
    Ride Run(bool direct, Vector3 start, int frames, const std::function<void(int, GameObject*, GameObject*)>& script) {
        GameObject* floor = Box("Floor", {0, -0.5f, 0}, {60, 1, 40}, "PlayerFloor");
        GameObject* racer = CapsuleBody("Racer", start, "Player");
        racer->AddComponent<ContactRecorder>();
        Rigidbody& body = BodyOf(racer);
        body.setConstraints(RigidbodyConstraints::FreezeRotation);
        Ride ride;
        for (int i = 0; i < frames; ++i) {
            if (direct) body.SetFloor(floor->GetComponent<BoxCollider>());
            if (script) script(i, racer, floor);
            Steps(1);
            ride.positions.push_back(racer->transform().position());
            ride.asleep.push_back(body.IsSleeping());
        }
        World::Get().Reset();
        return ride;
    }

    // The direct contact rides as Bullet's pair does, frame by frame.
    void ExpectSameRide(Vector3 start, int frames, const std::function<void(int, GameObject*, GameObject*)>& script) {
        const Ride bullet = Run(false, start, frames, script);
        Events().clear();
        const Ride direct = Run(true, start, frames, script);
        ASSERT_EQ(bullet.positions.size(), direct.positions.size());
        for (size_t i = 0; i < bullet.positions.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(direct.positions[i].x, bullet.positions[i].x, 1e-4f);
            EXPECT_NEAR(direct.positions[i].y, bullet.positions[i].y, 2e-3f);
            EXPECT_NEAR(direct.positions[i].z, bullet.positions[i].z, 1e-3f);
        }
        EXPECT_EQ(direct.asleep, bullet.asleep);
        // The floor's contacts are not reported for the direct path; the others are.
        for (const std::string& e : Events()) EXPECT_EQ(e.find("Floor"), std::string::npos) << e;
    }
};

TEST_F(PhysicsFloor, ARacerDroppedOnItsFloorSettlesOnItAndFallsAsleepAsWithBulletsPair) {
    ExpectSameRide({0, 1.3f, 0}, 200, nullptr);
    const Ride direct = Run(true, {0, 1.3f, 0}, 200, nullptr);
    EXPECT_NEAR(direct.positions.back().y, 1.0f, 0.02f);
    EXPECT_TRUE(direct.asleep.back());
}

TEST_F(PhysicsFloor, ARacerJumpingOffItsFloorLandsOnItAndRidesOn) {
    auto jump = [](int frame, GameObject* racer, GameObject*) {
        Rigidbody& body = BodyOf(racer);
        body.setVelocity({0, frame == 10 ? 6.0f : body.velocity().y, 10});
    };
    ExpectSameRide({0, 1, -15}, 120, jump);
    const Ride direct = Run(true, {0, 1, -15}, 120, jump);
    float highest = 0;
    for (const Vector3& p : direct.positions) highest = std::max(highest, p.y);
    EXPECT_GT(highest, 2.5f);  // it flew
    EXPECT_NEAR(direct.positions.back().y, 1.0f, 0.02f);  // and rides again
}

TEST_F(PhysicsFloor, ARacerJumpingFromARampLandsOnItsFloor) {
    // A ramp rising 15 degrees towards +z, about 2.6 high at its upper end (z 0); the ramp's
    // contacts stay Bullet's.
    auto drive = [](int frame, GameObject* racer, GameObject*) {
        if (frame == 0) {
            GameObject* ramp = Box("Ramp", {0, 1.05f, -5}, {6, 0.5f, 10}, "Environment");
            ramp->transform().setLocalEulerAngles({-15, 0, 0});
        }
        Rigidbody& body = BodyOf(racer);
        body.setVelocity({0, body.velocity().y, 10});
    };
    ExpectSameRide({0, 1, -19}, 150, drive);
    EXPECT_NE(std::find(Events().begin(), Events().end(), "Racer.CollisionEnter(Ramp)"), Events().end());
    const Ride direct = Run(true, {0, 1, -19}, 150, drive);
    float highest = 0;
    for (const Vector3& p : direct.positions) highest = std::max(highest, p.y);
    EXPECT_GT(highest, 3.0f);                             // up the ramp and off it
    EXPECT_NEAR(direct.positions.back().y, 1.0f, 0.02f);  // and down on the floor
}

TEST_F(PhysicsFloor, ARacerDivingThroughItsFloorComesBackUpOntoIt) {
    // Under water the racer's layer passes the floor; it turns back up and meets it again from
    // below its top, from where the contact pushes it out.
    auto dive = [](int frame, GameObject* racer, GameObject*) {
        Rigidbody& body = BodyOf(racer);
        if (frame == 5) {
            racer->setLayer(World::Get().NameToLayer("UnderWater"));
            body.setUseGravity(false);
            body.setVelocity({0, -3, 10});
        } else if (frame == 25) {
            body.setVelocity({0, 3, 10});
        } else if (frame == 40) {
            racer->setLayer(World::Get().NameToLayer("Player"));
            body.setUseGravity(true);
        }
    };
    ExpectSameRide({0, 1, -15}, 120, dive);
    const Ride direct = Run(true, {0, 1, -15}, 120, dive);
    EXPECT_LT(direct.positions[24].y, 0.0f);  // it went under the top
    EXPECT_NEAR(direct.positions.back().y, 1.0f, 0.02f);
}

TEST_F(PhysicsFloor, ARacerStaysOnItsFloorWhileTheFloorIsMovedOnUnderIt) {
    auto follow = [](int, GameObject* racer, GameObject* floor) {
        Rigidbody& body = BodyOf(racer);
        body.setVelocity({0, body.velocity().y, 20});
        const float z = racer->transform().position().z;
        if (std::fabs(z - floor->transform().position().z) > 10) floor->transform().setPosition({0, -0.5f, z});
    };
    ExpectSameRide({0, 1, 0}, 150, follow);  // 60 further on: the floor moved six times
    const Ride direct = Run(true, {0, 1, 0}, 150, follow);
    EXPECT_GT(direct.positions.back().z, 55.0f);
    for (const Vector3& p : direct.positions) EXPECT_NEAR(p.y, 1.0f, 0.02f);
}

TEST_F(PhysicsFloor, ARacerWhoseCapsuleGrowsIsCaughtFromTheFartherReachOfItsNewSize) {
    // A small capsule keeps points only very near the floor; grown, from much farther. Dropped
    // fast onto the floor, the grown one is caught before it sinks in, as with Bullet's new pair.
    auto grow = [](int frame, GameObject* racer, GameObject*) {
        auto* capsule = racer->GetComponent<CapsuleCollider>();
        Rigidbody& body = BodyOf(racer);
        if (frame == 0) {
            capsule->setRadius(0.1f);
            capsule->setHeight(0.3f);
        } else if (frame == 30) {
            capsule->setRadius(2);
            capsule->setHeight(8);
            racer->transform().setPosition({0, 4.6f, 0});
            body.setVelocity({0, -6, 0});
        }
    };
    ExpectSameRide({0, 0.15f, 0}, 60, grow);
    const Ride direct = Run(true, {0, 0.15f, 0}, 60, grow);
    for (size_t i = 31; i < direct.positions.size(); ++i) EXPECT_GT(direct.positions[i].y, 3.99f) << i;
}

TEST_F(PhysicsFloor, TheFloorStaysFoundByRaysAndGoesBackToBulletWhenTaken) {
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {60, 1, 40}, "PlayerFloor");
    GameObject* racer = CapsuleBody("Racer", {0, 1, 0}, "Player");
    racer->AddComponent<ContactRecorder>();
    Rigidbody& body = BodyOf(racer);
    body.setConstraints(RigidbodyConstraints::FreezeRotation);
    body.SetFloor(floor->GetComponent<BoxCollider>());
    Steps(5);
    EXPECT_TRUE(Events().empty());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1 << floor->layer()));
    EXPECT_EQ(&hit.collider->gameObject(), floor);
    // Given back, the pair is Bullet's again, with its events, and still carries the racer.
    body.SetFloor(nullptr);
    Steps(5);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().front(), "Racer.CollisionEnter(Floor)");
    EXPECT_NEAR(racer->transform().position().y, 1.0f, 0.02f);
    // A racer that may turn is never carried directly.
    body.SetFloor(floor->GetComponent<BoxCollider>());
    body.setConstraints(RigidbodyConstraints::None);
    Events().clear();
    Steps(5);
    EXPECT_TRUE(Events().empty());  // the pair goes on touching: no new enter, no exit
    EXPECT_NEAR(racer->transform().position().y, 1.0f, 0.02f);
}

}  // namespace
