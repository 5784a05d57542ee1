/*
 * Registers the component and its mesh field; cPhasedRender reads the mesh when it substitutes
 * parts.
 */
#include "presentation/scenery/cEnvironmentSwapRender.h"

#include "engine/objects/ComponentType.h"

void cEnvironmentSwapRender::DeclareFields(engine::FieldTable<cEnvironmentSwapRender>& f) {
    f.Add("m_FastMesh", &cEnvironmentSwapRender::m_FastMesh);
}

JETRACE_COMPONENT(cEnvironmentSwapRender)
