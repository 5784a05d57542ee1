#pragma once
// What a solid contact event tells its receiver. Valid during the callback only.
#include <array>

#include "engine/utilities/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;       // world position, on the other collider's surface
    Vector3 normal;      // unit, pointing from the other collider towards the receiver's
    float separation = 0;  // negative while the shapes overlap
};

class Collision {
public:
    static constexpr int kMaxContacts = 4;

    Collider& collider() const { return *m_Other; }           // the other collider
    Collider& thisCollider() const { return *m_This; }        // the receiver's side
    Rigidbody* rigidbody() const { return m_OtherBody; }      // the other collider's body, or null
    GameObject& gameObject() const;                           // the other collider's object
    Transform& transform() const;

    // Enter events carry the contact points of the step (the deepest first); exits carry none.
    int contactCount() const { return m_ContactCount; }
    const ContactPoint& GetContact(int index) const { return m_Contacts[static_cast<size_t>(index)]; }
    Vector3 point() const { return m_ContactCount ? m_Contacts[0].point : Vector3{}; }
    Vector3 normal() const { return m_ContactCount ? m_Contacts[0].normal : Vector3{}; }

private:
    friend class PhysicsWorld;
    Collider* m_Other = nullptr;
    Collider* m_This = nullptr;
    Rigidbody* m_OtherBody = nullptr;
    int m_ContactCount = 0;
    std::array<ContactPoint, kMaxContacts> m_Contacts{};
};

}  // namespace engine
