#pragma once
// The base of the collision shapes. A collider belongs to the nearest Rigidbody on its own
// object or a parent (its attached body); without one it is static. A trigger takes part in
// no contact response and reports trigger enter and exit; a solid collider reports collision
// enter and exit. The collider's object's layer decides what it meets (the layer matrix of
// Physics). Disabling the collider, or deactivating its object, takes it out of the physics
// at once: its current contacts end without an exit, and the next activation starts afresh.
#include <cstdint>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Bounds.h"
#include "engine/utilities/Math.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule };

    ~Collider() override;

    Shape shape() const { return m_Shape; }
    // The shape's centre in the object's local space.
    Vector3 center() const { return m_Center; }
    void setCenter(Vector3 center);

    bool isTrigger() const { return m_IsTrigger; }
    void setIsTrigger(bool trigger);

    // The world box around the shape as the transforms place it now (position, rotation and
    // scale), whether the collider is enabled or not. Kept while neither the transforms nor the
    // shape's values change.
    Bounds bounds() const;
    // A number that changes with every change of the shape's own values (centre, size, radius,
    // trigger ...), for caches of what is derived from them. Each change (and the collider's
    // destruction) also stamps its transform's changedBelowEpoch.
    uint32_t shapeVersion() const { return m_ShapeVersion; }
    // The body this collider belongs to, or null (static).
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(Shape shape) : m_Shape(shape) {}
    // A change of the shape's own values (centre, size, radius ...): rebuilt at the next step.
    void ShapeChanged();
    template <class T>
    static void DeclareColliderFields(FieldTable<T>& f) {
        f.Custom("isTrigger", [](T& c, const nlohmann::json& j, std::string& err) {
            bool v = false;
            if (!JsonField<bool>::Read(j, v, err)) return false;
            c.setIsTrigger(v);
            return true;
        });
        f.Add("center", &T::m_Center);
    }

    Vector3 m_Center;

private:
    friend class PhysicsWorld;
    const Shape m_Shape;
    bool m_IsTrigger = false;
    int m_Slot = -1;  // the physics world's entry while registered
    uint32_t m_ShapeVersion = 1;
    // bounds() as of the transform's and the shape's versions it was computed at (0: never), and
    // the world rotation and scale its extents were measured at.
    mutable Bounds m_Bounds;
    mutable uint32_t m_BoundsTransformVersion = 0, m_BoundsShapeVersion = 0;
    mutable Quaternion m_BoundsRotation;
    mutable Vector3 m_BoundsScale;
};

}  // namespace engine
