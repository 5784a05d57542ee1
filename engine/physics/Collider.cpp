/*
 * Keeps a collider's cached world box and its physics registration in step with its shape and
 * transform. ShapeChanged and OnEnable raise m_ShapeVersion, and bounds() recomputes when that or
 * the transform's world version differs from the pair it last stored.
 */
#include "engine/physics/Collider.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() { PhysicsWorld::Get().Forget(*this); }

void Collider::OnDestroy() { transform().MarkChangedBelow(); }  // a collider the subtree had goes

void Collider::OnEnable() {
    ++m_ShapeVersion;  // values read from scene data since creation
    transform().MarkChangedBelow();
    PhysicsWorld::Get().Register(*this);
}
void Collider::OnDisable() { PhysicsWorld::Get().Unregister(*this); }

void Collider::setIsTrigger(bool trigger) {
    if (m_IsTrigger == trigger) return;
    m_IsTrigger = trigger;
    ShapeChanged();
}

void Collider::setCenter(Vector3 center) {
    m_Center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    ++m_ShapeVersion;
    transform().MarkChangedBelow();
    // A slot of -1 means not registered: there is no entry to update, and OnEnable will register
    // the current values.
    if (m_Slot >= 0) PhysicsWorld::Get().ShapeChanged(*this);
}

Bounds Collider::bounds() const {
    const uint32_t pose = transform().worldVersion();
    if (pose != m_BoundsTransformVersion || m_ShapeVersion != m_BoundsShapeVersion) {
        const Transform& t = transform();
        // m_BoundsShapeVersion starts at 0 and m_ShapeVersion at 1, so the first call takes the
        // full path and fills the rotation and scale compared here.
        if (m_ShapeVersion == m_BoundsShapeVersion && ColliderGeometry::SameTurnAndScale(t, m_BoundsRotation, m_BoundsScale)) {
            m_Bounds.center = t.TransformPoint(m_Center);  // only moved: the same extents
        } else {
            const ColliderGeometry g = ColliderGeometry::Of(*this);
            m_Bounds = g.bounds();
            m_BoundsRotation = g.rotation;
            m_BoundsScale = t.lossyScale();
        }
        m_BoundsTransformVersion = pose;
        m_BoundsShapeVersion = m_ShapeVersion;
    }
    return m_Bounds;
}

Rigidbody* Collider::attachedRigidbody() const { return PhysicsWorld::Get().BodyAbove(transform()); }

}  // namespace engine
