#pragma once
// A capsule: centre, radius, total height (caps included) and the local axis it lies along
// (0 x, 1 y, 2 z). The height scales by that axis of the transform's scale, the radius by the
// larger of the other two; a height below twice the radius makes a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}

    float radius() const { return m_Radius; }
    void setRadius(float radius);
    float height() const { return m_Height; }
    void setHeight(float height);
    int direction() const { return m_Direction; }
    void setDirection(int axis);  // 0, 1 or 2; other values are refused with an error line

    static void DeclareFields(FieldTable<CapsuleCollider>& f);

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};

}  // namespace engine
