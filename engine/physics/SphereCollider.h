#pragma once
// A sphere: centre and radius in the object's local space; the radius scales by the largest
// axis of the transform's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}

    float radius() const { return m_Radius; }
    void setRadius(float radius);

    static void DeclareFields(FieldTable<SphereCollider>& f);

private:
    float m_Radius = 0.5f;
};

}  // namespace engine
