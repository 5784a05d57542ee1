/*
 * Resolves a hit's transform and body through its weak collider handle, giving null once the
 * collider is gone.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
