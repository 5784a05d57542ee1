/*
 * Changing the size through setSize makes cached bounds stale; the field table binds m_Size
 * itself, without that call.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::BoxCollider, "BoxCollider")

namespace engine {

void BoxCollider::setSize(Vector3 size) {
    m_Size = size;
    ShapeChanged();
}

void BoxCollider::DeclareFields(FieldTable<BoxCollider>& f) {
    DeclareColliderFields(f);
    f.Add("size", &BoxCollider::m_Size);
}

}  // namespace engine
