/*
 * Queues spawned scenery in two separate lists, from which each despawn drops the front entry. The
 * entries match the placed objects only while objects of a kind leave in the order they came.
 */
#include "presentation/cPhasedRender.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cPhasedRender::Awake() {
    Main::PhasedRender = this;
    Main::ClassInitialised(this);
}

void cPhasedRender::OnSpawnEnvironment(cSpawnableObject* piece, bool useBossPool) {
    m_EnvironmentQueue.push_back({piece, useBossPool});
}

void cPhasedRender::OnSpawnFurniture(cSpawnableObject* furniture, bool useBossPool) {
    m_FurnitureQueue.push_back({furniture, useBossPool});
}

void cPhasedRender::OnDespawnEnvironment(cSpawnableObject*) {
    // Calling pop_front on an empty deque is undefined, so an extra despawn is ignored.
    if (!m_EnvironmentQueue.empty()) m_EnvironmentQueue.pop_front();
}

void cPhasedRender::OnDespawnFurniture(cSpawnableObject*) {
    if (!m_FurnitureQueue.empty()) m_FurnitureQueue.pop_front();
}

JETRACE_COMPONENT(cPhasedRender)
