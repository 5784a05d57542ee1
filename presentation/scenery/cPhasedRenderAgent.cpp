/*
 * Adds m_Travel to each live object's z before culling and writes the stored z back after
 * rendering, matching objects to stored values by list index.
 */
#include "presentation/scenery/cPhasedRenderAgent.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/Transform.h"
#include "race/track/cSpawnableObject.h"

void cPhasedRenderAgent::OnPreCull() {
    m_SavedZCoordinates.clear();
    for (const auto& ref : m_ObjectsToDisplace) {
        cSpawnableObject* o = ref.get();
        engine::Vector3 p = o ? o->transform().localPosition() : engine::Vector3{};
        // A dead reference stores 0 too, so index i means the same object in both lists.
        m_SavedZCoordinates.push_back(p.z);
        if (o) o->transform().setLocalPosition({p.x, p.y, p.z + m_Travel});
    }
}

void cPhasedRenderAgent::OnPostRender() {
    for (size_t i = 0; i < m_ObjectsToDisplace.size() && i < m_SavedZCoordinates.size(); ++i)
        if (cSpawnableObject* o = m_ObjectsToDisplace[i].get()) {
            engine::Vector3 p = o->transform().localPosition();
            o->transform().setLocalPosition({p.x, p.y, m_SavedZCoordinates[i]});
        }
    m_SavedZCoordinates.clear();
}

JETRACE_COMPONENT(cPhasedRenderAgent)
