/*
 * Both accessors dereference the other collider, whose pointer is null until PhysicsWorld fills it
 * in.
 */
#include "engine/physics/Collision.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

GameObject& Collision::gameObject() const { return m_Other->gameObject(); }
Transform& Collision::transform() const { return m_Other->transform(); }

}  // namespace engine
