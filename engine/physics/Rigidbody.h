#pragma once
// A body moved by the physics step. Dynamic bodies integrate gravity, forces and contact
// response; kinematic bodies follow their transform and push dynamic ones. The body's shape is
// every solid collider on its object and its children (down to a child that has a body of its
// own).
//
// A dynamic body slower than 0.02 (units, radians) a second for two seconds sleeps: the step
// leaves it where it is, at velocity 0, until something wakes it: a write that changes it (its
// velocity, a force, gravity on or off, its constraints, kinematic or mass, its transform), a
// moving body meeting it, a kinematic body moving against it, a static collider moved, added,
// changed or removed where it lies, or a change of the world's gravity.
//
// The body's state is read and written between steps: velocity() after a step is the velocity
// that step produced; a written velocity is what the next step starts from. position() and
// rotation() are the transform's; setting them moves the body there at the next step (a
// teleport: velocity is kept).
#include <cstdint>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"

namespace engine {

class Collider;

// Axes the step may not move or turn the body about (world axes). The numbers are the flag
// words of scene data: 112 freezes rotation, 122 also the x and z position.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) { return (set & flags) == flags; }

enum class ForceMode {
    Force,           // mass × acceleration, over the next step
    Acceleration,    // over the next step, whatever the mass
    Impulse,         // mass × velocity change, at once
    VelocityChange,  // at once, whatever the mass
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    Vector3 velocity() const { return m_Velocity; }
    // A non-finite velocity is refused with an error line; the body keeps its last good one.
    void setVelocity(Vector3 velocity);
    Vector3 angularVelocity() const { return m_AngularVelocity; }  // radians per second
    void setAngularVelocity(Vector3 velocity);

    bool isKinematic() const { return m_IsKinematic; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return m_UseGravity; }
    void setUseGravity(bool use);
    RigidbodyConstraints constraints() const { return m_Constraints; }
    void setConstraints(RigidbodyConstraints constraints);
    float mass() const { return m_Mass; }
    void setMass(float mass);  // refused unless positive and finite

    Vector3 position() const;
    void setPosition(Vector3 position);  // refused unless finite
    Quaternion rotation() const;
    void setRotation(Quaternion rotation);

    // Forces and accelerations act over the next step; impulses and velocity changes at once.
    // Non-finite values are refused with an error line.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    // The static box that carries this body, solved directly rather than as one of the
    // physics' general pairs (see PhysicsWorld::SetFloor); null: none. Given again after each
    // enable.
    void SetFloor(Collider* floor);
    void WakeUp();

    static void DeclareFields(FieldTable<Rigidbody>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool Refuse(const char* what, Vector3 value) const;
    void Changed();
    void Wake();

    Vector3 m_Velocity;
    Vector3 m_AngularVelocity;
    Vector3 m_Force;  // this step's force, accelerations already multiplied by the mass
    float m_Mass = 1.0f;
    bool m_IsKinematic = false;
    bool m_UseGravity = true;
    RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;
    int m_Slot = -1;  // the physics world's entry while registered
};

}  // namespace engine
