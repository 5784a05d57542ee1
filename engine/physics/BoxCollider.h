#pragma once
// A box: centre and size in the object's local space (scaled by the transform).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}

    Vector3 size() const { return m_Size; }
    void setSize(Vector3 size);  // negative components count as their magnitude

    static void DeclareFields(FieldTable<BoxCollider>& f);

private:
    Vector3 m_Size = Vector3::one();
};

}  // namespace engine
