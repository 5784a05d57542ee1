/*
 * Places its object from the pose it was created with plus the display offset of the current
 * jetski, starting from that captured pose each time so that repeated calls do not add up.
 */
#include "progression/chests/cCelebrationJetskiOffset.h"

#include "core/Main.h"
#include "data/catalogue/cJetskiOffset.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Transform.h"
#include "progression/cMetagameManager.h"

JETRACE_COMPONENT(cCelebrationJetskiOffset)

void cCelebrationJetskiOffset::Awake() {
    // Captures once only; a second capture would take an already shifted pose as the base.
    if (m_bCaptured) return;
    m_bCaptured = true;
    const engine::Transform& t = transform();
    m_BasePosition = t.localPosition();
    m_BaseRotation = t.localEulerAngles();
    m_BaseScale = t.localScale();
}

void cCelebrationJetskiOffset::Refresh() {
    Awake();
    const cMetagameManager* metagame = Main::MetagameManager.get();
    const cJetskiOffset::sOffset offset = metagame ? metagame->GetJetskiOffset().GetOffset(m_Type) : cJetskiOffset::sOffset{};
    engine::Transform& t = transform();
    t.setLocalPosition(m_BasePosition + offset.position);
    t.setLocalEulerAngles(m_BaseRotation + offset.rotation);
    t.setLocalScale(m_BaseScale + engine::Vector3{offset.scale, offset.scale, offset.scale});
}
