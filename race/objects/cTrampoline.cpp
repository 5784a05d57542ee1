#include "race/objects/cTrampoline.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/SphereCollider.h"

void cTrampoline::SetUp() { m_SphereCollider = GetComponent<engine::SphereCollider>(); }

float cTrampoline::GetLandHeight() const {
    const engine::SphereCollider* sphere = m_SphereCollider.get();
    if (!sphere) return transform().position().y;
    // The sphere grows with the largest axis of its object's scale, and its centre moves with it.
    const engine::Transform& t = sphere->transform();
    const engine::Vector3 s = t.lossyScale();
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return t.TransformPoint(sphere->center()).y + sphere->radius() * scale;
}

JETRACE_COMPONENT(cTrampoline)
