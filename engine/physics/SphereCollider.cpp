/*
 * Stores the sphere's radius and reports each write as a shape change, even when the value is the
 * same.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::SphereCollider, "SphereCollider")

namespace engine {

void SphereCollider::setRadius(float radius) {
    m_Radius = radius;
    ShapeChanged();
}

void SphereCollider::DeclareFields(FieldTable<SphereCollider>& f) {
    DeclareColliderFields(f);
    f.Add("radius", &SphereCollider::m_Radius);
}

}  // namespace engine
