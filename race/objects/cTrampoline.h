#pragma once
// A trampoline object: tells a racer in the air the height it lands at, the top of the object's
// sphere collider as the object's scale makes it.
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class SphereCollider;
}

class cTrampoline : public engine::Component {
public:
    engine::ObjectRef<engine::SphereCollider> m_SphereCollider;

    void Awake() override { SetUp(); }
    // The top of the sphere collider in world space (0 without one).
    float GetLandHeight() const;

protected:
    // The set-up at creation: the sphere collider of this object.
    virtual void SetUp();
};
