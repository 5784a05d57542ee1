#pragma once
// The physics behind Rigidbody, the colliders and Physics (engine-internal). It owns the
// Bullet world: no other file of the project includes a Bullet header.
//
// Colliders and bodies register while they are active and enabled. What they change (their
// values, their transforms, which are watched, their layers) only marks them; the next step or
// query applies the marks, so a frame that moves nothing costs nothing.
#include <memory>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Forget(Collider& collider);  // a collider freed without OnDisable (program exit)
    void ShapeChanged(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Forget(Rigidbody& body);
    void BodyChanged(Rigidbody& body);  // kinematic switch or mass
    void ConstraintsChanged(Rigidbody& body);
    void WakeBody(Rigidbody& body);  // a write to the body
    bool IsSleeping(const Rigidbody& body) const;
    // The static box `floor` carries `body` (a racer on its water floor) by a contact the step
    // solves directly, outside Bullet's pairs, while the body is one capsule that cannot turn,
    // without friction; the pair then gives no collision events. Rays find the box as before.
    // Null: the pair is Bullet's again.
    void SetFloor(Rigidbody& body, Collider* floor);

    // The registered body on the transform or its nearest ancestor that has one.
    Rigidbody* BodyAbove(const Transform& transform) const;

    const PhysicsSettings& settings() const;
    void SetSettings(const PhysicsSettings& settings);
    void SetGravity(Vector3 gravity);
    void SetQueriesHitTriggers(bool hit);
    void SetMeets(int layer1, int layer2, bool meet);

    void Sync();
    void Step(float seconds);
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);

    struct Impl;

private:
    PhysicsWorld();
    ~PhysicsWorld();
    void Reset();
    std::unique_ptr<Impl> m;
};

}  // namespace engine
