/*
 * Holds a body's state between physics steps and tells the PhysicsWorld singleton when it changes.
 * Setters of stored state return early on an unchanged value, so a repeated write does not wake a
 * sleeping body. Position and rotation are not kept here but pass to the transform. Enabling
 * registers the body and disabling unregisters it; while m_Slot is negative, changes are stored
 * without notifying the world.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/utilities/Log.h"

JETRACE_COMPONENT_NAMED(engine::Rigidbody, "Rigidbody")

namespace engine {

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
std::string Text(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

// The world must drop the body even when it is freed without OnDisable.
Rigidbody::~Rigidbody() { PhysicsWorld::Get().Forget(*this); }

void Rigidbody::OnEnable() { PhysicsWorld::Get().Register(*this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().Unregister(*this); }

// True means the value was refused and logged, and the caller must return before touching any
// state.
bool Rigidbody::Refuse(const char* what, Vector3 value) const {
    if (Finite(value)) return false;
    Log::Error(std::string("Rigidbody of ") + transform().Path() + ": refused the non-finite " + what + " " +
               Text(value) + "; the velocity stays " + Text(m_Velocity));
    return true;
}

void Rigidbody::setVelocity(Vector3 velocity) {
    if (Refuse("velocity", velocity)) return;
    if (velocity == m_Velocity) return;
    m_Velocity = velocity;
    Wake();
}

void Rigidbody::setAngularVelocity(Vector3 velocity) {
    if (Refuse("angular velocity", velocity)) return;
    if (velocity == m_AngularVelocity) return;
    m_AngularVelocity = velocity;
    Wake();
}

void Rigidbody::setUseGravity(bool use) {
    if (use == m_UseGravity) return;
    m_UseGravity = use;
    Wake();
}

bool Rigidbody::IsSleeping() const { return PhysicsWorld::Get().IsSleeping(*this); }

void Rigidbody::SetFloor(Collider* floor) { PhysicsWorld::Get().SetFloor(*this, floor); }

void Rigidbody::WakeUp() { Wake(); }

// Without a slot the world has no entry for the body, so there is nothing to wake.
void Rigidbody::Wake() {
    if (m_Slot >= 0) PhysicsWorld::Get().WakeBody(*this);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (m_IsKinematic == kinematic) return;
    m_IsKinematic = kinematic;
    Changed();
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    if (m_Constraints == constraints) return;
    m_Constraints = constraints;
    // Before registration the flags are only stored; afterwards the world is told of them and the
    // body is woken.
    if (m_Slot < 0) return;
    PhysicsWorld::Get().ConstraintsChanged(*this);
    Wake();
}

void Rigidbody::setMass(float mass) {
    // Written as !(mass > 0) so that NaN, which fails every ordered comparison, is refused along
    // with zero and negatives; isfinite then stops infinity. AddForce divides by the mass and
    // relies on this.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error("Rigidbody of " + transform().Path() + ": refused the mass " + std::to_string(mass) +
                   "; it stays " + std::to_string(m_Mass));
        return;
    }
    if (mass == m_Mass) return;
    m_Mass = mass;
    Changed();
}

void Rigidbody::Changed() {
    if (m_Slot >= 0) PhysicsWorld::Get().BodyChanged(*this);
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::setPosition(Vector3 position) {
    if (!Finite(position)) {
        Log::Error("Rigidbody of " + transform().Path() + ": refused the non-finite position " + Text(position));
        return;
    }
    transform().setPosition(position);
}

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::setRotation(Quaternion rotation) {
    if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) || !std::isfinite(rotation.w)) {
        Log::Error("Rigidbody of " + transform().Path() + ": refused a non-finite rotation");
        return;
    }
    transform().setRotation(rotation);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (Refuse(mode == ForceMode::Force || mode == ForceMode::Acceleration ? "force" : "impulse", force)) return;
    // Kinematic bodies ignore forces, but a non-finite one is still logged because that check
    // comes first.
    if (m_IsKinematic) return;
    // A zero force changes nothing, so it leaves a sleeping body asleep.
    if (!(force == Vector3{})) Wake();
    // The first two modes gather in m_Force for the next step, the others change the velocity now.
    // With mass 2, an acceleration of 3 adds 6 to m_Force, while an impulse of 6 adds 3 to the
    // velocity.
    switch (mode) {
        case ForceMode::Force: m_Force += force; break;
        case ForceMode::Acceleration: m_Force += force * m_Mass; break;
        case ForceMode::Impulse: m_Velocity += force / m_Mass; break;
        case ForceMode::VelocityChange: m_Velocity += force; break;
    }
}

void Rigidbody::DeclareFields(FieldTable<Rigidbody>& f) {
    f.Custom("mass", [](Rigidbody& r, const nlohmann::json& j, std::string& err) {
        float m = 0;
        if (!JsonField<float>::Read(j, m, err)) return false;
        // Checked here as well as in setMass, so that a bad value fails the read with a reason.
        if (!(m > 0)) {
            err = "must be positive";
            return false;
        }
        r.setMass(m);
        return true;
    });
    f.Custom("isKinematic", [](Rigidbody& r, const nlohmann::json& j, std::string& err) {
        bool k = false;
        if (!JsonField<bool>::Read(j, k, err)) return false;
        r.setIsKinematic(k);
        return true;
    });
    // These two are written straight into the members, without the wake or notification that their
    // setters give.
    f.Add("useGravity", &Rigidbody::m_UseGravity);
    f.Add("constraints", &Rigidbody::m_Constraints);
}

}  // namespace engine
