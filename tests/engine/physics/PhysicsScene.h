#pragma once
// Small scenes built in code for the physics tests: boxes, spheres, capsule bodies, a
// component that records contact events, and a driver that writes a body's velocity every
// physics step, as the racer does.
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

namespace physics_test {

using namespace engine;

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Writes "<receiver object>.<event>(<other collider's object>)" for every contact callback.
class ContactRecorder : public Component {
public:
    std::function<void(Collider& other, bool enter)> onTrigger;  // runs after the line is written
    std::function<void(const Collision&, bool enter)> onCollision;
    std::vector<Collision> collisions;  // copies of the enter events (valid while the objects live)
    void OnTriggerEnter(Collider& other) override {
        Events().push_back(gameObject().name() + ".TriggerEnter(" + other.gameObject().name() + ")");
        if (onTrigger) onTrigger(other, true);
    }
    void OnTriggerExit(Collider& other) override {
        Events().push_back(gameObject().name() + ".TriggerExit(" + other.gameObject().name() + ")");
        if (onTrigger) onTrigger(other, false);
    }
    void OnCollisionEnter(const Collision& c) override {
        Events().push_back(gameObject().name() + ".CollisionEnter(" + c.gameObject().name() + ")");
        collisions.push_back(c);
        if (onCollision) onCollision(c, true);
    }
    void OnCollisionExit(const Collision& c) override {
        Events().push_back(gameObject().name() + ".CollisionExit(" + c.gameObject().name() + ")");
        if (onCollision) onCollision(c, false);
    }
};

// Sets the body's x and z velocity every physics step and keeps what the physics made of y.
class Driver : public Component {
public:
    float vx = 0, vz = 0;
    void FixedUpdate() override {
        Rigidbody* body = GetComponent<Rigidbody>();
        Vector3 v = body->velocity();
        body->setVelocity({vx, v.y, vz});
    }
};

inline GameObject* Node(const std::string& name, Vector3 position, const std::string& layer = "Default",
                          Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().setLocalPosition(position);
    g->setLayer(World::Get().NameToLayer(layer));
    return g;
}

inline GameObject* Box(const std::string& name, Vector3 position, Vector3 size, const std::string& layer = "Default",
                       bool trigger = false, Transform* parent = nullptr) {
    GameObject* g = Node(name, position, layer, parent);
    auto* box = g->AddComponent<BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(trigger);
    return g;
}

// A capsule body standing on its lower end: radius 0.5, height 2, centre at `position`.
inline GameObject* CapsuleBody(const std::string& name, Vector3 position, const std::string& layer = "Default") {
    GameObject* g = Node(name, position, layer);
    g->AddComponent<CapsuleCollider>();
    g->AddComponent<Rigidbody>();
    return g;
}

inline Rigidbody& BodyOf(GameObject* g) { return *g->GetComponent<Rigidbody>(); }

class PhysicsFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // One fixed step per frame: each frame is FixedUpdate, one physics step, Update.
        World::Get().SetDeterministic(true, 0.02f);
        Events().clear();
    }
    void TearDown() override {
        Events().clear();
        WorldFixture::TearDown();
    }
    void Steps(int n) { World::Get().RunFrames(n); }
};

}  // namespace physics_test
