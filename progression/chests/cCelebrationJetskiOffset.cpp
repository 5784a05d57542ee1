#include "progression/chests/cCelebrationJetskiOffset.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/Transform.h"

JETRACE_COMPONENT(cCelebrationJetskiOffset)

void cCelebrationJetskiOffset::Awake() {
    if (m_bCaptured) return;
    m_bCaptured = true;
    const engine::Transform& t = transform();
    m_BasePosition = t.localPosition();
    m_BaseRotation = t.localEulerAngles();
    m_BaseScale = t.localScale();
    m_JetskiOffsets = cJetskiOffset::Load();
}

void cCelebrationJetskiOffset::Refresh() {
    Awake();
    const cJetskiOffset::sOffset offset = m_JetskiOffsets.GetOffset(m_Type);
    engine::Transform& t = transform();
    t.setLocalPosition(m_BasePosition + offset.position);
    t.setLocalEulerAngles(m_BaseRotation + offset.rotation);
    t.setLocalScale(m_BaseScale + engine::Vector3{offset.scale, offset.scale, offset.scale});
}
