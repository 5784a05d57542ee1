#include "progression/chests/cChestInstance.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

JETRACE_COMPONENT(cChestInstance)

void cChestInstance::Reset(engine::Transform* parent, bool active, bool chestAnimations) {
    engine::Transform& t = transform();
    t.SetParent(parent, false);
    t.setLocalPosition(engine::Vector3::zero());
    t.setLocalRotation(engine::Quaternion::identity());
    t.setLocalScale(engine::Vector3::one());
    m_bChestAnimations = chestAnimations;
    gameObject().SetActive(active);
}
