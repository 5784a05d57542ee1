/*
 * Holds the capsule's measures and passes each accepted setter change to ShapeChanged, which makes
 * the cached bounds stale. Fields read from data skip the setters, so they rely on the version
 * bump in Collider::OnEnable.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"

JETRACE_COMPONENT_NAMED(engine::CapsuleCollider, "CapsuleCollider")

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    m_Radius = radius;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    m_Height = height;
    ShapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // Checked before anything is stored, so 3 leaves the old axis and the shape version as they
    // were.
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider of " + transform().Path() + ": refused the direction " + std::to_string(axis) +
                   " (0 x, 1 y, 2 z)");
        return;
    }
    m_Direction = axis;
    ShapeChanged();
}

void CapsuleCollider::DeclareFields(FieldTable<CapsuleCollider>& f) {
    DeclareColliderFields(f);
    f.Add("radius", &CapsuleCollider::m_Radius);
    f.Add("height", &CapsuleCollider::m_Height);
    // Custom, not Add, for the range check: 3 fails, and so does 1.0, which JSON holds as a float.
    f.Custom("direction", [](CapsuleCollider& c, const nlohmann::json& j, std::string& err) {
        if (!j.is_number_integer() || j.get<int>() < 0 || j.get<int>() > 2) {
            err = "expected 0 (x), 1 (y) or 2 (z)";
            return false;
        }
        c.m_Direction = j.get<int>();
        return true;
    });
}

}  // namespace engine
