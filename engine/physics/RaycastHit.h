#pragma once
// The result of a ray cast. The hit collider is a weak handle: it reads as null once the
// collider is destroyed, so a hit may be kept across frames.
#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    ObjectRef<Collider> collider;
    Vector3 point;     // world position where the ray meets the surface
    Vector3 normal;    // unit surface normal there
    float distance = 0;  // from the ray's origin

    Transform* transform() const;   // the hit collider's transform, or null
    Rigidbody* rigidbody() const;   // the hit collider's body, or null
};

}  // namespace engine
